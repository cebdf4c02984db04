// An on-screen stick: its handle is the content of a scroll view, held within `radius` of the middle, and each drag
// reports the handle's offset as a direction of length at most 1.
//
//   stick->onJoystickMove += [avatar = Weak(avatar)](Vec3 direction) { avatar->Walk(direction); };

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/ui/controls/scroll_view.h"

namespace ZR::Framework {

class VirtualJoystick : public engine::ScrollView {
public:
    using OnJoystickMove = Delegate<void(Vec3)>;
    using OnJoystickEnd = Delegate<void()>;

    /// A position of the desktop's cursor.
    struct POINT {
        int32_t X = 0;
        int32_t Y = 0;

        std::string ToString() const;
    };

    void OnStart() override {}
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;

    /// Keeps the handle within the radius, and answers with its direction.
    Vec3 GetDirNormal(Ref<engine::PointerEvent> event);
    /// For the desktop: the handle turns towards the pointer and stays on the rim, and the cursor is brought back onto
    /// it whenever the pointer leaves the circle.
    Vec3 GetDirSteam(Ref<engine::PointerEvent> event);

    // The desktop's cursor, in its own coordinates from the top left; both fail where there is none.
    static bool GetCursorPos(POINT& point);
    static int32_t SetCursorPos(int32_t x, int32_t y);

    OnJoystickMove onJoystickMove;
    OnJoystickEnd onJoystickEnd;
    /// In the viewport's units.
    AUTHORED float radius = 100;
    Vec3 moveDir;
    /// The offset between the desktop cursor's coordinates and the engine's pointer coordinates.
    Vec2 delta;

private:
    Vec3 HandleDirection() const;
};

}  // namespace ZR::Framework

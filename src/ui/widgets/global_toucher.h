// Watches the primary pointer over the whole screen, whatever lies under it, and reports its presses and drags.
//
//   toucher->onDrag += [camera = Weak(camera)](Vec3 back) { camera->Pan(back); };

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Canvas;
}

namespace ZR::Framework {

class GlobalToucher : public engine::Component {
public:
    using OnCkickDown = Delegate<void()>;
    using OnClickUp = Delegate<void()>;
    using OnBeginDrag = Delegate<void()>;
    using OnEndDrag = Delegate<void()>;
    /// With the previous position minus the current one.
    using OnDrag = Delegate<void(Vec3)>;

    void OnStart() override;
    void OnUpdate() override;

    OnCkickDown onClickDown;
    OnClickUp onClickUp;
    OnBeginDrag onBeginDrag;
    OnEndDrag onEndDrag;
    OnDrag onDrag;

    Vec3 lastPos;
    bool isDown = false;
    bool isDrag = false;
    bool isBeginDrag = false;
    bool isEndDrag = false;
    AUTHORED Ref<engine::Canvas> canvas;
};

}  // namespace ZR::Framework

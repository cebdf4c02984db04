// Turns a model about its vertical axis while it is dragged, and turns it back when the drag ends.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace ZR::Framework {

class UIModelRotate : public Component,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
public:
    enum class RotateDirection { Horizontal = 0, Vertical = 1 };

    /// Without `needRotate` it switches itself off.
    void OnStart() override;
    void OnBeginDrag(Ref<engine::PointerEvent> eventData) override;
    void OnDrag(Ref<engine::PointerEvent> eventData) override;
    void OnEndDrag(Ref<engine::PointerEvent> eventData) override;

    Ref<Transform> Target() const { return target; }
    /// Remembers the target's rotation as the one to return to.
    void SetTarget(Ref<Transform> value);

    /// Pointer pixels for each degree.
    AUTHORED float speed = 1;
    /// Seconds of the turn back.
    AUTHORED float backSpeed = 1;
    AUTHORED RotateDirection direction = RotateDirection::Horizontal;
    AUTHORED bool needRotate = true;
    Vec3 startPos;
    Quat originRotate;
    bool isBack = false;

private:
    Ref<Transform> target;
};

}  // namespace ZR::Framework

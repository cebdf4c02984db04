/*
 * Spins the target as a pointer drags, then tweens it back to the rotation it had when SetTarget
 * received it. The drag handlers share isBack, which goes up when a drag ends and comes down when
 * the tween completes; while it is up, they ignore the pointer.
 */
#include "ui/widgets/ui_model_rotate.h"

#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/events/ui_event.h"

namespace ZR::Framework {

void UIModelRotate::OnStart() {
    if (!needRotate) SetEnabled(false);
}

void UIModelRotate::SetTarget(Ref<Transform> value) {
    target = std::move(value);
    originRotate = target ? target->LocalRotation() : Quat::Identity();
}

void UIModelRotate::OnBeginDrag(Ref<engine::PointerEvent> eventData) {
    if (isBack) return;
    startPos = {eventData->position.x, eventData->position.y, 0};
}

void UIModelRotate::OnDrag(Ref<engine::PointerEvent> eventData) {
    if (isBack) return;
    const Vec3 at{eventData->position.x, eventData->position.y, 0};
    if (at == startPos) return;
    // Vertical drags tilt nothing.
    if (direction == RotateDirection::Horizontal && target && speed != 0)
        target->Rotate({0, -(at.x - startPos.x) / speed, 0}, engine::Axes::Own);
    // Moving the start along makes each event turn the model only by the latest step: at speed 2,
    // 10 pixels to the right turn it by -5 degrees.
    startPos = at;
}

void UIModelRotate::OnEndDrag(Ref<engine::PointerEvent> /*eventData*/) {
    if (isBack) return;
    startPos = {};
    if (!target) return;
    isBack = true;
    const Ref<engine::Tween> back = engine::TransformTweens::RotateLocalTo(target, originRotate, backSpeed);
    // The weak reference lets the component go away while the tween is still running.
    back->onComplete = [self = Weak<UIModelRotate>(this)] {
        if (const Ref<UIModelRotate> rotate = self.Lock()) rotate->isBack = false;
    };
}

}  // namespace ZR::Framework

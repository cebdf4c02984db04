/*
 * Gives events their link to the event system and pointer events their cameras, reset and text.
 * The system is held weakly, so GetEventSystem may answer null. Cameras are not stored but asked
 * of the ray caster in the hit, at each call.
 */
#include "engine/ui/events/ui_event.h"

#include "engine/object/format.h"
#include "engine/render/camera.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/events/ui_event_system.h"

namespace engine {
namespace {

Ref<Camera> CameraOf(const PointerHit& hit) {
    return hit.raycaster ? hit.raycaster->EventCamera() : nullptr;
}

std::string PathOf(const Ref<SceneObject>& object) {
    return object ? object->Path() : "none";
}

}  // namespace

UiEvent::UiEvent(Ref<UiEventSystem> eventSystem) : eventSystem(eventSystem) {}

Ref<UiEventSystem> UiEvent::GetEventSystem() const {
    return eventSystem.Lock();
}

Ref<Camera> PointerEvent::EnterCamera() const {
    return CameraOf(currentHit);
}

Ref<Camera> PointerEvent::PressCamera() const {
    return CameraOf(pressHit);
}

// No exit, release or end of drag is sent, so those must come first if receivers need them. The
// event system stays the same.
void PointerEvent::Clear() {
    pointerId = kLeftMouseId;
    button = MouseButton::Left;
    position = delta = pressPosition = scrollDelta = Vec2::Zero();
    currentHit = pressHit = {};
    enterTarget = pressTarget = rawPressTarget = previousPressTarget = dragTarget = nullptr;
    hovered.clear();
    used = eligibleForClick = dragging = false;
    useDragThreshold = true;
    clickTime = 0;
    clickCount = 0;
}

std::string PointerEvent::ToString() const {
    // dragTarget is set from the press on, so it is shown only once the drag has begun.
    return Format("Pointer {0} at {1}: over {2}, pressing {3}, dragging {4}", pointerId, position.ToString(),
                  PathOf(currentHit.object), PathOf(pressTarget), PathOf(dragging ? dragTarget : nullptr));
}

}  // namespace engine

/*
 * Does the geometry and key handling for controls whose value lies along a track. Derived classes
 * turn a pointer into a fraction with `FractionAt` and lay out their parts with `Span`; both
 * mirror the fraction for reversed directions, so derived code can think from start to end.
 * Changes to the set-up, enabling included, lead to the derived `ShowValue`.
 */
#include "engine/ui/controls/track_control.h"

#include "engine/render/camera.h"

namespace engine {

void TrackControl::SetHandle(Ref<UiTransform> rect) {
    if (Change(handle, std::move(rect))) ShowValue();
}

void TrackControl::SetDirection(TrackDirection way) {
    if (Change(direction, way)) ShowValue();
}

int32_t TrackControl::Axis() const {
    return direction == TrackDirection::LeftToRight || direction == TrackDirection::RightToLeft ? 0 : 1;
}

bool TrackControl::IsReversed() const {
    return direction == TrackDirection::RightToLeft || direction == TrackDirection::TopToBottom;
}

std::optional<float> TrackControl::FractionAt(const PointerEvent& event, const Ref<UiTransform>& part) const {
    const Ref<UiTransform> track = part ? Cast<UiTransform>(part->Parent()) : nullptr;
    const int32_t axis = Axis();
    // A track without length would make the division below meaningless.
    if (!track || !(track->Size()[axis] > 0)) return std::nullopt;
    const std::optional<Vec2> point = track->ScreenToLocal(event.position, event.PressCamera());
    if (!point) return std::nullopt;
    // On a track 200 long whose minimum is -100, a point at 50 gives 150 / 200 = 0.75, or 0.25
    // when reversed. It is not clamped: a pointer past the ends gives less than 0 or more than 1.
    const float fraction = (*point - track->GetRect().Min())[axis] / track->Size()[axis];
    return IsReversed() ? 1 - fraction : fraction;
}

void TrackControl::Span(const Ref<UiTransform>& part, float from, float to) {
    if (!part) return;
    Vec2 min = Vec2::Zero();
    Vec2 max = Vec2::One();
    // Reversing also swaps the ends, which keeps min below max: 0.2 to 0.5 becomes 0.5 to 0.8.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    part->SetAnchors(min, max);
}

bool TrackControl::IsOnHandle(const PointerEvent& event) const {
    return handle && handle->ContainsScreenPoint(event.position, event.PressCamera());
}

void TrackControl::OnInitializePotentialDrag(Ref<PointerEvent> event) {
    event->useDragThreshold = false;
}

void TrackControl::OnMove(Ref<MoveEvent> event) {
    const MoveDirection forward = Axis() == 0 ? MoveDirection::Right : MoveDirection::Up;
    const MoveDirection backward = Axis() == 0 ? MoveDirection::Left : MoveDirection::Down;
    if (!IsUsable() || (event->direction != forward && event->direction != backward)) return Control::OnMove(event);
    // With `RightToLeft`, the right key gives -1 and the left key +1.
    Step((event->direction == forward) != IsReversed() ? 1 : -1);
}

void TrackControl::OnEnable() {
    Control::OnEnable();
    ShowValue();
}

void TrackControl::OnDestroy() {
    onValueChanged = nullptr;
}

void TrackControl::OnFieldsChanged() {
    Control::OnFieldsChanged();
    ShowValue();
}

}  // namespace engine

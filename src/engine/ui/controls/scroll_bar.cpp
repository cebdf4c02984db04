/*
 * Turns presses, drags and key steps on a track into a value, and shows it as a handle. The value
 * is a share of the handle's free way, 1 - handleSize, so HandleStart multiplies by that and
 * OnDrag divides by it. A press beside the handle sets a paging target, toward which OnUpdate
 * pages until release, a drag or disabling clears it.
 */
#include "engine/ui/controls/scroll_bar.h"

#include <cmath>

#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr float kKeyStep = 0.1f;
// A press on the track moves one page, waits, and then repeats.
constexpr float kPageRepeatDelay = 0.3f;
constexpr float kPageRepeatInterval = 0.05f;

}  // namespace

void ScrollBar::SetValue(float fraction) {
    const float before = value;
    SetValueSilently(fraction);
    if (value != before) onValueChanged(value);
}

void ScrollBar::SetValueSilently(float fraction) {
    // NaN is turned away because it differs even from itself, so each call would count as a
    // change.
    if (!std::isnan(fraction) && Change(value, fraction)) ShowValue();
}

void ScrollBar::SetHandleSize(float fraction) {
    if (!std::isnan(fraction) && Change(handleSize, Math::Clamp01(fraction))) ShowValue();
}

float ScrollBar::HandleStart() const {
    return Math::Clamp01(value) * (1 - handleSize);
}

void ScrollBar::ShowValue() {
    Span(Handle(), HandleStart(), HandleStart() + handleSize);
}

void ScrollBar::Step(float sign) {
    SetValue(Math::Clamp01(value + sign * kKeyStep));
}

void ScrollBar::PageToward(float fraction) {
    const float start = HandleStart();
    if (handleSize >= 1 || (fraction >= start && fraction <= start + handleSize)) return;
    // A handle of 0.2 moves the value by 0.2 / 0.8 = 0.25, which shifts the handle by 0.25 * 0.8 =
    // 0.2, its own length.
    SetValue(Math::Clamp01(value + Math::Sign(fraction - start) * handleSize / (1 - handleSize)));
}

void ScrollBar::OnPointerDown(Ref<PointerEvent> event) {
    if (!Accepts(event)) return;
    TrackControl::OnPointerDown(event);
    const std::optional<float> fraction = FractionAt(*event, Handle());
    if (!fraction) return;
    if (IsOnHandle(*event)) {
        grabOffset = *fraction - HandleStart();
        return;
    }
    // A drag that follows holds the handle by its middle.
    grabOffset = handleSize / 2;
    pagingTarget = fraction;
    nextPageTime = Clock::UnscaledTime() + kPageRepeatDelay;
    PageToward(*fraction);
}

void ScrollBar::OnPointerUp(Ref<PointerEvent> event) {
    TrackControl::OnPointerUp(event);
    pagingTarget.reset();
}

void ScrollBar::OnDrag(Ref<PointerEvent> event) {
    if (!Accepts(event) || handleSize >= 1) return;
    pagingTarget.reset();
    if (const auto fraction = FractionAt(*event, Handle())) {
        SetValue(Math::Clamp01((*fraction - grabOffset) / (1 - handleSize)));
    }
}

void ScrollBar::OnUpdate() {
    if (!pagingTarget || Clock::UnscaledTime() < nextPageTime) return;
    nextPageTime = Clock::UnscaledTime() + kPageRepeatInterval;
    PageToward(*pagingTarget);
}

void ScrollBar::OnDisable() {
    pagingTarget.reset();
    TrackControl::OnDisable();
}

}  // namespace engine

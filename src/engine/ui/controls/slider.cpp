/*
 * Turns presses, drags, key steps and setter calls into one number held within a range, and shows
 * it. They meet in SetValue, which corrects, shows and then announces the number; pointer input
 * first becomes a fraction of the track.
 */
#include "engine/ui/controls/slider.h"

#include <cmath>

#include "engine/ui/graphics/image.h"

namespace engine {
namespace {

/// How much of the range one press of a key covers.
constexpr float kKeyStep = 0.1f;

}  // namespace

float Slider::Allowed(float number) const {
    // Clamping can't be relied on to bring a NaN into the range, so it goes to the low end first.
    if (std::isnan(number)) return minValue;
    number = Math::Clamp(number, minValue, maxValue);
    return wholeNumbers ? Math::Round(number) : number;
}

void Slider::SetValue(float number) {
    const float before = value;
    SetValueSilently(number);
    // Compared after clamping: setting 5 on a 0 to 1 slider that already stands at 1 calls nobody.
    if (value != before) onValueChanged(value);
}

void Slider::SetValueSilently(float number) {
    value = Allowed(number);
    ShowValue();
}

float Slider::NormalizedValue() const {
    return Math::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Math::Lerp(minValue, maxValue, fraction));
}

void Slider::SetMinValue(float number) {
    if (Change(minValue, number)) SetValue(value);
}

void Slider::SetMaxValue(float number) {
    if (Change(maxValue, number)) SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
    if (Change(wholeNumbers, whole)) SetValue(value);
}

void Slider::SetFill(Ref<UiTransform> rect) {
    if (Change(fill, std::move(rect))) ShowValue();
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    Span(Handle(), fraction, fraction);
    if (!fill) return;
    const Ref<Image> image = fill->GetComponent<Image>();
    const bool fillsItself = image && image->DrawType() == ImageType::Filled;
    if (fillsItself) image->SetFillAmount(fraction);
    // A filled image cuts itself off, so its rectangle keeps the full length. Shortening both
    // would show 0.5 as a quarter.
    Span(fill, 0, fillsItself ? 1 : fraction);
}

void Slider::Step(float sign) {
    SetValue(value + sign * (wholeNumbers ? 1 : (maxValue - minValue) * kKeyStep));
}

void Slider::OnPointerDown(Ref<PointerEvent> event) {
    if (!Accepts(event)) return;
    TrackControl::OnPointerDown(event);
    const std::optional<float> grabbed = IsOnHandle(*event) ? FractionAt(*event, Handle()) : std::nullopt;
    // Keeps the handle from jumping: grabbed at 0.52 with the value at 0.5, a drag to 0.72 gives
    // 0.7.
    grabOffset = grabbed ? *grabbed - NormalizedValue() : 0;
    if (!grabbed) OnDrag(event);
}

void Slider::OnDrag(Ref<PointerEvent> event) {
    if (!Accepts(event)) return;
    if (const auto fraction = FractionAt(*event, Handle() ? Handle() : fill))
        SetNormalizedValue(*fraction - grabOffset);
}

void Slider::OnEnable() {
    value = Allowed(value);
    TrackControl::OnEnable();
}

}  // namespace engine

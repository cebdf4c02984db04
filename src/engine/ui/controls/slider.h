#pragma once

#include "engine/ui/controls/track_control.h"

namespace engine {

/// A number within a range, shown by a handle, a fill or both.
class Slider : public TrackControl {
public:
    float Value() const { return value; }
    /// Clamped to the range, and rounded if it takes whole numbers.
    void SetValue(float number);
    void SetValueSilently(float number);
    /// From 0 to 1 across the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return minValue; }
    void SetMinValue(float number);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float number);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);

    /// Stretched along its parent up to the value; a filled image on it gets the value as its fill amount instead.
    Ref<UiTransform> Fill() const { return fill; }
    void SetFill(Ref<UiTransform> rect);

    void OnPointerDown(Ref<PointerEvent> event) override;
    void OnDrag(Ref<PointerEvent> event) override;
    void OnEnable() override;

protected:
    void ShowValue() override;
    void Step(float sign) override;

private:
    float Allowed(float number) const;

    AUTHORED Ref<UiTransform> fill;
    AUTHORED float minValue = 0;
    AUTHORED float maxValue = 1;
    AUTHORED bool wholeNumbers = false;
    AUTHORED float value = 0;

    /// How far from the value the handle was grabbed, as a fraction of the track.
    float grabOffset = 0;
};

}  // namespace engine

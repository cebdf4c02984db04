#pragma once

#include "engine/ui/controls/track_control.h"

namespace engine {

/// A handle as long as the part of something that is in view. Pressing beside it moves a page at a time.
class ScrollBar : public TrackControl {
public:
    /// From 0 to 1; beyond that only while a scroll view overshoots.
    float Value() const { return value; }
    void SetValue(float fraction);
    void SetValueSilently(float fraction);
    /// The handle's share of the track.
    float HandleSize() const { return handleSize; }
    void SetHandleSize(float fraction);

    void OnPointerDown(Ref<PointerEvent> event) override;
    void OnPointerUp(Ref<PointerEvent> event) override;
    void OnDrag(Ref<PointerEvent> event) override;
    void OnUpdate() override;
    void OnDisable() override;

protected:
    void ShowValue() override;
    void Step(float sign) override;

private:
    float HandleStart() const;
    void PageToward(float fraction);

    AUTHORED float value = 0;
    AUTHORED float handleSize = 0.2f;

    /// How far from its start the handle was grabbed, as a fraction of the track.
    float grabOffset = 0;
    /// Where the track is held down, beside the handle.
    std::optional<float> pagingTarget;
    float nextPageTime = 0;
};

}  // namespace engine

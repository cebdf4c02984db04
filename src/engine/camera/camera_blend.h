#pragma once

#include <optional>

#include "engine/camera/viewpoint.h"
#include "engine/math/curve.h"

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear, Custom };

/// How the view moves from one viewpoint to the next.
struct CameraBlend {
    AUTHORED CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    /// In seconds.
    AUTHORED float time = 1;
    /// For the custom style: from (0, 0) to (1, 1). Without keys it is linear.
    AUTHORED Curve curve;

    bool operator==(const CameraBlend& other) const = default;

    bool IsOverAfter(float seconds) const;
    /// The share of the next viewpoint, from 0 to 1.
    float WeightAfter(float seconds) const;
};

/// The view of one viewpoint after another. Both ends of a blend go on moving, and one that is destroyed stays where it
/// last was. A blend that interrupts another starts from where that had got to.
class NO_SCRIPT CameraBlender {
public:
    /// Cuts if nothing has been shown yet.
    void BlendTo(Ref<Viewpoint> next, const CameraBlend& how);
    void Advance(float seconds);

    /// The one that it shows or is on its way to.
    const Weak<Viewpoint>& Target() const { return to; }
    bool IsBlending() const { return fromPose.has_value(); }
    /// None until it has had a viewpoint.
    std::optional<CameraPose> Pose() const;

private:
    Weak<Viewpoint> from;
    Weak<Viewpoint> to;
    // As last seen.
    std::optional<CameraPose> fromPose;
    std::optional<CameraPose> toPose;
    CameraBlend blend;
    float elapsed = 0;
};

}  // namespace engine

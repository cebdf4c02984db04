/*
 * Works out how far a blend has come and mixes the poses of two viewpoints accordingly. `BlendTo`
 * sets the two ends, `Advance` moves the time on and stores the latest poses, and `Pose` mixes
 * them. A stored start pose is what marks a blend as running.
 */
#include "engine/camera/camera_blend.h"

#include "engine/math/easing.h"

namespace engine {

bool CameraBlend::IsOverAfter(float seconds) const {
    // Written as a negation so that a time that is zero, negative or not a number ends the blend
    // at once, which also keeps `WeightAfter` from dividing by it.
    return style == CameraBlendStyle::Cut || !(time > 0 && seconds < time);
}

float CameraBlend::WeightAfter(float seconds) const {
    if (IsOverAfter(seconds)) return 1;
    const float progress = Math::Clamp01(seconds / time);
    switch (style) {
        case CameraBlendStyle::EaseInOut: return Eased(Ease::InOutSine, progress);
        case CameraBlendStyle::EaseIn: return Eased(Ease::InSine, progress);
        case CameraBlendStyle::EaseOut: return Eased(Ease::OutSine, progress);
        case CameraBlendStyle::Custom: return curve.IsEmpty() ? progress : Math::Clamp01(curve.Evaluate(progress));
        default: return progress;
    }
}

void CameraBlender::BlendTo(Ref<Viewpoint> next, const CameraBlend& how) {
    const bool interrupts = IsBlending();
    // Taken before `to` and `blend` change, since it depends on both. Without a pose so far it is
    // empty, which makes this a cut.
    fromPose = Pose();
    // An interrupted blend leaves no single viewpoint to follow, so its mixed pose stays fixed as
    // the start.
    from = interrupts ? nullptr : to;
    to = next;
    blend = how;
    elapsed = 0;
    Advance(0);
}

void CameraBlender::Advance(float seconds) {
    elapsed += seconds;
    if (to) toPose = to->Pose();
    if (!fromPose || blend.IsOverAfter(elapsed)) {
        fromPose.reset();
    } else if (from) {
        fromPose = from->Pose();
    }
}

std::optional<CameraPose> CameraBlender::Pose() const {
    if (!toPose) return std::nullopt;
    const CameraPose end = to ? to->Pose() : *toPose;
    return fromPose ? CameraPose::Lerp(*fromPose, end, blend.WeightAfter(elapsed)) : end;
}

}  // namespace engine

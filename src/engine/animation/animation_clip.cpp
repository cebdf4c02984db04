/*
 * Turns playing time into laps and laps into a time on the clip, and leaves the posing to a Poser
 * made for the one call.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/internal/poser.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, std::shared_ptr<const ClipContent> content)
    : Asset(std::move(name)), content(std::move(content)) {}

Ref<AnimationClip> AnimationClip::Renamed(std::string name) const {
    return Make<AnimationClip>(std::move(name), content);
}

void AnimationClip::Sample(Ref<SceneObject> root, float time) const {
    if (root) detail::Poser(root).Sample(*this, time);
}

double AnimationClip::LapsIn(double seconds, float length) {
    if (!std::isfinite(seconds)) return 0;
    return length > 0 ? seconds / length : (seconds > 0) - (seconds < 0);
}

float AnimationClip::TimeAfter(double laps, ClipWrap wrap) const {
    // In a loop, 2.25 laps become 0.25, but 2 become 1 and not 0. Ping-pong folds 1.25 back to
    // 0.75. The other wraps rely on the clamp below.
    if (laps < 0 || laps > 1) {
        if (wrap == ClipWrap::Loop) laps -= std::ceil(laps) - 1;
        if (wrap == ClipWrap::PingPong) laps = std::abs(std::remainder(laps, 2));
    }
    return static_cast<float>(std::clamp(laps, 0.0, 1.0) * Length());
}

}  // namespace engine

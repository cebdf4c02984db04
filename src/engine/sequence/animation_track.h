#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/sequence/clip_sequence.h"

namespace engine {

/// An animation clip on an animation track. The game may derive from it to add settings or a behaviour.
class AnimationClipAsset : public ClipAsset {
public:
    AUTHORED Ref<AnimationClip> clip;

    double Duration() const override;
};

/// Plays clips over whatever the bound animator plays itself, blended by their fades, and delivers their events. A
/// bound object that has no animator is given one.
class AnimationTrack final : public SequenceTrack {
public:
    /// Between clips the last pose stays, and before the first clip its first pose shows, each as far as its fade lets
    /// it. Without this, the animator's own pose shows there.
    AUTHORED bool holdPoses = true;

    NO_SCRIPT bool Accepts(const Ref<ClipAsset>& asset) const override;
    NO_SCRIPT Ref<TrackPlayer> CreatePlayer() override;
};

}  // namespace engine

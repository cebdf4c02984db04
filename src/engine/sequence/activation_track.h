#pragma once

#include "engine/sequence/clip_sequence.h"

namespace engine {

/// What an activation track leaves its object as when the run ends.
enum class ActivationEnd { AsItIs, AsItWas, Active, Inactive };

/// Keeps the bound object active during its clips, which have no assets, and inactive between them. It switches only at
/// their edges, so an object that has switched itself off stays off until the next clip.
class ActivationTrack final : public SequenceTrack {
public:
    AUTHORED ActivationEnd afterwards = ActivationEnd::AsItIs;

    NO_SCRIPT bool Accepts(const Ref<ClipAsset>& asset) const override;
    NO_SCRIPT Ref<TrackPlayer> CreatePlayer() override;
};

}  // namespace engine

#pragma once

#include "engine/sequence/clip_sequence.h"

namespace engine {

/// A viewpoint on a camera track.
class CameraClipAsset final : public ClipAsset {
public:
    AUTHORED ExposedReference camera;
};

/// Has the bound `CameraBrain` show the viewpoints of its clips, whatever their priorities, blended by the clips'
/// fades. Between clips, and after the run, the brain chooses for itself.
class CameraTrack final : public SequenceTrack {
public:
    NO_SCRIPT bool Accepts(const Ref<ClipAsset>& asset) const override;
    NO_SCRIPT Ref<TrackPlayer> CreatePlayer() override;
};

}  // namespace engine

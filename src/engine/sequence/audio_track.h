#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/sequence/clip_sequence.h"

namespace engine {

/// A sound on an audio track. It follows pauses, seeks and the clip's fades, but keeps its own pace whatever the speed.
class AudioClipAsset : public ClipAsset {
public:
    AUTHORED Ref<AudioClip> clip;
    AUTHORED float volume = 1;
    /// Repeats to fill a clip that is longer than the sound.
    AUTHORED bool loop = false;

    Ref<ClipBehaviour> CreateBehaviour(Ref<SequenceGraph> graph, Ref<SceneObject> owner) override;
    double Duration() const override;
};

/// Plays sounds through the audio source of the bound object, or else of the director's. One that has none is given
/// one.
class AudioTrack final : public SequenceTrack {
public:
    NO_SCRIPT bool Accepts(const Ref<ClipAsset>& asset) const override;
};

}  // namespace engine

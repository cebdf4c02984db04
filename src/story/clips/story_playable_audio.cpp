/*
 * Defines an audio clip whose start, frame step and factory hold the UNBUILT marker, while GetPart
 * hands out the asset's part.
 */
#include "story/clips/story_playable_audio.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableAudioBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableAudioBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableAudio::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableAudio::GetPart() {
    return part;
}

}  // namespace ZR::Framework

/*
 * Plays one sound effect when its clip first starts; the behaviour takes its part from the asset
 * and has no work to do per frame.
 */
#include "story/clips/sound/story_playable_audio.h"

#include "assets/sound/qv_audio_mgr.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/story_clip_owner.h"

namespace ZR::Framework {

void StoryPlayableAudioBehaviour::OnClipStart() {
    // Starting the same behaviour again stays silent. A missing part still uses up the first
    // start.
    if (!isFirst) return;
    if (part) QVClient::QVAudioMgr::PlayCommonSFX(part->audioPath, false);
    isFirst = false;
}

void StoryPlayableAudioBehaviour::OnProcessFrame(float /*deltaTime*/) {}

Ref<engine::ClipBehaviour> StoryPlayableAudio::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    const Ref<StoryPlayableAudioBehaviour> behaviour = Make<StoryPlayableAudioBehaviour>();
    behaviour->part = part;
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableAudio::GetPart() {
    return part;
}

}  // namespace ZR::Framework

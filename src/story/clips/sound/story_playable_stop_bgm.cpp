/*
 * Stops all background music, with the part deciding whether that happens at once. The request is
 * made on the first start and again when the clip is ended early.
 */
#include "story/clips/sound/story_playable_stop_bgm.h"

#include "assets/sound/qv_audio_mgr.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/story_clip_owner.h"

namespace ZR::Framework {

void StoryPlayableStopBGMBehaviour::OnClipStart() {
    if (!isFirst) return;
    if (part) QVClient::QVAudioMgr::StopAllBGMWithFade(part->immediatelyStop);
    isFirst = false;
}

void StoryPlayableStopBGMBehaviour::OnProcessFrame(float /*deltaTime*/) {}

// Does not look at isFirst, so a clip that is skipped before it started still stops the music.
void StoryPlayableStopBGMBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    if (part) QVClient::QVAudioMgr::StopAllBGMWithFade(part->immediatelyStop);
}

Ref<engine::ClipBehaviour> StoryPlayableStopBGM::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> /*owner*/) {
    const Ref<StoryPlayableStopBGMBehaviour> behaviour = Make<StoryPlayableStopBGMBehaviour>();
    behaviour->part = part;
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableStopBGM::GetPart() {
    return part;
}

}  // namespace ZR::Framework

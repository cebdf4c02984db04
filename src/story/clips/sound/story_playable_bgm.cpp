/*
 * Switches the background music when its clip first starts. The music belongs to the audio
 * manager, so the behaviour keeps no handle to it and does nothing per frame.
 */
#include "story/clips/sound/story_playable_bgm.h"

#include "assets/sound/qv_audio_mgr.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/story_clip_owner.h"

namespace ZR::Framework {

void StoryPlayableBGMBehaviour::OnClipStart() {
    // Without this check, a second start of the same behaviour would request the music again.
    if (!isFirst) return;
    // The music that was playing gives way at once.
    if (part) QVClient::QVAudioMgr::PlayBGM(part->BGMPath, true, 0);
    isFirst = false;
}

void StoryPlayableBGMBehaviour::OnProcessFrame(float /*deltaTime*/) {}

Ref<engine::ClipBehaviour> StoryPlayableBGM::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                             Ref<SceneObject> /*owner*/) {
    const Ref<StoryPlayableBGMBehaviour> behaviour = Make<StoryPlayableBGMBehaviour>();
    behaviour->part = part;
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableBGM::GetPart() {
    return part;
}

}  // namespace ZR::Framework

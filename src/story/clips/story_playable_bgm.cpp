/*
 * Hands out the part held by a BGM clip asset. Both behaviour hooks consist of one UNBUILT() call,
 * and CreateBehaviour's result is an empty Ref whatever the arguments.
 */
#include "story/clips/story_playable_bgm.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableBGMBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableBGMBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableBGM::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                             Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableBGM::GetPart() {
    return part;
}

}  // namespace ZR::Framework

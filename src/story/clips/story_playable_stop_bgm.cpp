/*
 * Hands out the part held by a stop-BGM clip asset. The behaviour's three hooks each consist of
 * one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_stop_bgm.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableStopBGMBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableStopBGMBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableStopBGMBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableStopBGM::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableStopBGM::GetPart() {
    return part;
}

}  // namespace ZR::Framework

/*
 * Hands out the part held by a movie clip asset. The behaviour's two clip hooks and EndPlay each
 * consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_play_mov.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayablePlayMovBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayablePlayMovBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayablePlayMovBehaviour::EndPlay() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayablePlayMov::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayablePlayMov::GetPart() {
    return part;
}

}  // namespace ZR::Framework

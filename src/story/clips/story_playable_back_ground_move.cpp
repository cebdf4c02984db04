/*
 * Hands out the part that a background-move clip asset holds. The behaviour's hooks each consist
 * of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_back_ground_move.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableBackGroundMoveBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableBackGroundMoveBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableBackGroundMoveBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableBackGroundMove::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                        Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Returns the Ref that the asset holds, not a fresh part.
Ref<TimeLineStep::Part> StoryPlayableBackGroundMove::GetPart() {
    return part;
}

}  // namespace ZR::Framework

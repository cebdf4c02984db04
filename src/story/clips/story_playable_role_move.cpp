/*
 * Hands out the part held by a role-move clip asset. The behaviour's methods, ModelMove among
 * them, each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_role_move.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableRoleMoveBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableRoleMoveBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableRoleMoveBehaviour::ModelMove() {
    UNBUILT();
}

void StoryPlayableRoleMoveBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableRoleMove::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                  Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableRoleMove::GetPart() {
    return part;
}

}  // namespace ZR::Framework

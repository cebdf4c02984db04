/*
 * Hands out the part held by a role-exit clip asset. The behaviour's methods, ModelOut among them,
 * each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_role_out.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableRoleOutBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableRoleOutBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableRoleOutBehaviour::ModelOut() {
    UNBUILT();
}

void StoryPlayableRoleOutBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableRoleOut::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableRoleOut::GetPart() {
    return part;
}

}  // namespace ZR::Framework

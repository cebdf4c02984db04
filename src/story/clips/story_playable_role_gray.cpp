/*
 * Hands out the part held by a role-gray clip asset. The behaviour's two clip hooks and SetGray
 * each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_role_gray.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableRoleGrayBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableRoleGrayBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableRoleGrayBehaviour::SetGray() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableRoleGray::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                  Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableRoleGray::GetPart() {
    return part;
}

}  // namespace ZR::Framework

/*
 * Hands out the part held by a role-animation clip asset. The behaviour's methods do no more than
 * call UNBUILT(), with CheckMouthTime answering false, and CreateBehaviour's result is an empty
 * Ref.
 */
#include "story/clips/story_playable_role_animation.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableRoleAnimationBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableRoleAnimationBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableRoleAnimationBehaviour::StartAnim() {
    UNBUILT();
}

bool StoryPlayableRoleAnimationBehaviour::CheckMouthTime(float /*elaspedTime*/, float /*deltaTime*/,
                                                         float& /*duration*/) {
    UNBUILT();
    // The duration passed by reference is not written, so the caller still has the value it put
    // in.
    return false;
}

void StoryPlayableRoleAnimationBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableRoleAnimation::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                       Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableRoleAnimation::GetPart() {
    return part;
}

}  // namespace ZR::Framework

/*
 * Hands out the part held by a role-entry clip asset. The behaviour's model-loading methods, load
 * callbacks and clip hooks do no more than call UNBUILT(), its two bool methods answer false, and
 * CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_role_in.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "tables/rows/battles.h"
#include "ui/widgets/effects/lerp_fade.h"

namespace ZR::Framework {

void StoryPlayableRoleInBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableRoleInBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableRoleInBehaviour::LoadModel() {
    UNBUILT();
}

void StoryPlayableRoleInBehaviour::Load2DModel() {
    UNBUILT();
}

void StoryPlayableRoleInBehaviour::AfterModelLoad(Ref<SceneObject> /*model*/) {
    UNBUILT();
}

void StoryPlayableRoleInBehaviour::ZRLoadModelCallback(std::string /*assetPath*/, Ref<SceneObject> /*sceneNode*/,
                                                       int32_t /*loadRequestId*/) {
    UNBUILT();
}

bool StoryPlayableRoleInBehaviour::CheckMouthTime(float /*elaspedTime*/, float /*deltaTime*/, float& /*duration*/) {
    UNBUILT();
    // False comes with an untouched duration: the reference parameter is not written here.
    return false;
}

void StoryPlayableRoleInBehaviour::DoEnd() {
    UNBUILT();
}

bool StoryPlayableRoleInBehaviour::DoPreProcessEnd() {
    UNBUILT();
    return false;
}

Ref<engine::ClipBehaviour> StoryPlayableRoleIn::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Returns the Ref that the asset holds, so a part that was not set reaches the caller as null.
Ref<TimeLineStep::Part> StoryPlayableRoleIn::GetPart() {
    return part;
}

}  // namespace ZR::Framework

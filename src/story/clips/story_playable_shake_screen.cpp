/*
 * Hands out the part held by a screen-shake clip asset. The behaviour's hooks consist of one
 * UNBUILT() call each, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_shake_screen.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableShakeScreenBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableShakeScreenBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

// This test and the two after it answer false without reading the part, so none of them depends on
// the clip's data.
bool StoryPlayableShakeScreenBehaviour::IsBgShake() {
    UNBUILT();
    return false;
}

bool StoryPlayableShakeScreenBehaviour::IsModelShake() {
    UNBUILT();
    return false;
}

bool StoryPlayableShakeScreenBehaviour::IsUIShake() {
    UNBUILT();
    return false;
}

void StoryPlayableShakeScreenBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableShakeScreen::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                     Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableShakeScreen::GetPart() {
    return part;
}

}  // namespace ZR::Framework

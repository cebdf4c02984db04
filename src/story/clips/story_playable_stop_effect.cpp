/*
 * Hands out the part held by a stop-effect clip asset. The behaviour's methods, DestroyEffect
 * among them, each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_stop_effect.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableStopEffectBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableStopEffectBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableStopEffectBehaviour::DestroyEffect() {
    UNBUILT();
}

void StoryPlayableStopEffectBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableStopEffect::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                    Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableStopEffect::GetPart() {
    return part;
}

}  // namespace ZR::Framework

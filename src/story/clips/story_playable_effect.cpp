/*
 * Hands out the part held by an effect clip asset. The behaviour's loading, sorting and clean-up
 * methods, like its clip hooks, each consist of one UNBUILT() call, and CreateBehaviour's result
 * is an empty Ref.
 */
#include "story/clips/story_playable_effect.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableEffectBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableEffectBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableEffectBehaviour::LoadEffect() {
    UNBUILT();
}

void StoryPlayableEffectBehaviour::OnAutoDestroy(Ref<SceneObject> /*holder*/) {
    UNBUILT();
}

void StoryPlayableEffectBehaviour::ResetSortingOrder() {
    UNBUILT();
}

void StoryPlayableEffectBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableEffect::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Returns the asset's own Ref, without a check that it is set.
Ref<TimeLineStep::Part> StoryPlayableEffect::GetPart() {
    return part;
}

}  // namespace ZR::Framework

/*
 * Hands out the part held by a fade clip asset. The behaviour's methods, StartFade among them,
 * each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_fade.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"
#include "ui/widgets/effects/lerp_fade.h"

namespace ZR::Framework {

void StoryPlayableFadeBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableFadeBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableFadeBehaviour::StartFade() {
    UNBUILT();
}

void StoryPlayableFadeBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableFade::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                              Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Returns the asset's own Ref, null included.
Ref<TimeLineStep::Part> StoryPlayableFade::GetPart() {
    return part;
}

}  // namespace ZR::Framework

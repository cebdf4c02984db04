/*
 * Hands out the part held by a depth clip asset. The behaviour's methods each consist of one
 * UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_depth.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableDepthBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableDepthBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableDepthBehaviour::SetDepth() {
    UNBUILT();
}

void StoryPlayableDepthBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableDepth::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// The Ref is returned as it stands, without a null check.
Ref<TimeLineStep::Part> StoryPlayableDepth::GetPart() {
    return part;
}

}  // namespace ZR::Framework

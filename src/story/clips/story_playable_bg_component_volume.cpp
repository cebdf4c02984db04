/*
 * Hands out the part held by a volume clip asset. The behaviour's start, frame, SetVolume and end
 * methods each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_bg_component_volume.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableBGComponentVolumeBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableBGComponentVolumeBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableBGComponentVolumeBehaviour::SetVolume() {
    UNBUILT();
}

void StoryPlayableBGComponentVolumeBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableBGComponentVolume::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                           Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Returns the asset's own Ref; no part is built on demand.
Ref<TimeLineStep::Part> StoryPlayableBGComponentVolume::GetPart() {
    return part;
}

}  // namespace ZR::Framework

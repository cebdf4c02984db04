/*
 * Defines the animation clip's start and its behaviour factory; both hold the UNBUILT marker, and
 * the factory is written to return an empty reference.
 */
#include "story/clips/story_playable_animation.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableAnimationBehaviour::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableAnimationAsset::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                        Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR::Framework

/*
 * Leaves the playing to the engine's animation clip asset and fills a side object that is dropped
 * on return.
 */
#include "story/clips/roles/story_playable_animation.h"

#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

Ref<engine::ClipBehaviour> StoryPlayableAnimationAsset::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                                        Ref<SceneObject> owner) {
    const Ref<StoryPlayableAnimationBehaviour> sideCar = Make<StoryPlayableAnimationBehaviour>();
    sideCar->rolePosition = rolePosition;
    sideCar->owner = owner;
    sideCar->animName = animName;
    // Must stay last: it moves `owner` away, which the side object has copied above.
    return engine::AnimationClipAsset::CreateBehaviour(std::move(graph), std::move(owner));
}

}  // namespace ZR::Framework

/*
 * Carries an early end from a clip's asset to its behaviour through two delegates, so the asset
 * needs no reference to the behaviour itself.
 */
#include "story/clips/story_playable_asset.h"

#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableAssetBehaviour::DoEnd() {
    isEnd = true;
}

bool StoryPlayableAssetBehaviour::DoPreProcessEnd() {
    return true;
}

Ref<engine::ClipBehaviour> StoryPlayableAsset::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    // Binds no hooks, so on a plain asset DoEnd has no effect and PreProcessEnd answers true.
    return Make<StoryPlayableAssetBehaviour>();
}

Ref<TimeLineStep::Part> StoryPlayableAsset::GetPart() {
    return {};
}

void StoryPlayableAsset::DoEnd() {
    if (onEnd) onEnd();
}

bool StoryPlayableAsset::PreProcessEnd() {
    return onPreProcessEnd ? onPreProcessEnd() : true;
}

}  // namespace ZR::Framework

// What every concrete story clip does when it is instantiated: choose the object it acts on, and hand the asset's end
// hooks to the behaviour it has just made.
//
//   Ref<StoryPlayableAudioBehaviour> behaviour = Make<StoryPlayableAudioBehaviour>();
//   BindEndHooks(*this, behaviour);

#pragma once

#include "core/runtime/prelude.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

/// The main dialogue's object for a clip of a branch while there is one, else the object that plays the sequence.
Ref<SceneObject> StoryClipOwner(const StoryPlayableAsset& asset, const Ref<SceneObject>& sequenceOwner);

/// The director of the clip's own sequence, which a clip that waits pauses and resumes.
Ref<engine::Director> OwnSequenceDirector(const Ref<engine::SequenceGraph>& graph, const Ref<SceneObject>& owner);

/// The asset's `onEnd` and `onPreProcessEnd` reach this behaviour from now on, without keeping it alive.
template <class B>
void BindEndHooks(StoryPlayableAsset& asset, const Ref<B>& behaviour) {
    const Ref<StoryPlayableAssetBehaviour> base = behaviour;
    asset.onEnd = Bind(base, &StoryPlayableAssetBehaviour::DoEnd);
    asset.onPreProcessEnd = Bind(base, &StoryPlayableAssetBehaviour::DoPreProcessEnd);
}

/// The object at a slash path under `root`; none when either is missing or the path is empty.
Ref<SceneObject> FindUnder(const Ref<SceneObject>& root, std::string_view path);

}  // namespace ZR::Framework

// Places an effect on a role or on a screen node.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

class StoryPlayableEffectBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void LoadEffect();
    void OnAutoDestroy(Ref<SceneObject> holder);
    void ResetSortingOrder();
    void DoEnd() override;

    Ref<TimeLineStep::EffectPart> part;
    /// The main dialogue object in a branch, else the object that plays the sequence.
    Weak<SceneObject> owner;
    bool isFirst = true;
    /// The effect's holder.
    Ref<SceneObject> temp;
    /// The sorting order added to the effect's renderers.
    int32_t ownerLayer = 0;
    /// The holder's self-destruction, when the effect does not loop.
    Ref<Component> autoDestroy;
};

class StoryPlayableEffect : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::EffectPart> part;
};

}  // namespace ZR::Framework

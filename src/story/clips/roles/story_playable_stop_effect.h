// Removes an effect that the effect clip placed.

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

class StoryPlayableStopEffectBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    /// Destroys the holder made for that effect and role position, and nothing else.
    void DestroyEffect();
    void DoEnd() override;

    Ref<TimeLineStep::StopEffectPart> part;
    Weak<SceneObject> owner;
    bool isFirst = true;
    /// Not used.
    Ref<SceneObject> temp;
};

class StoryPlayableStopEffect : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::StopEffectPart> part;
};

}  // namespace ZR::Framework

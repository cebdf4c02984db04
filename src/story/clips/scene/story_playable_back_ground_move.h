// Slides the background layers, or moves and turns the background group.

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

namespace ZR {
class AVGBackgroundCache;
class BackGroundMove;
}  // namespace ZR

namespace ZR::Framework {

using ::ZR::BackGroundMove;

class StoryPlayableBackGroundMoveBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void DoEnd() override;

    /// The factor applied to the layer vectors.
    static constexpr float ratio = 0.016f;

    Ref<TimeLineStep::BackgroundMovePart> part;
    Weak<SceneObject> owner;
    Ref<BackGroundMove> backGroundMove;
    Ref<::ZR::AVGBackgroundCache> cache;
    bool isFirst = true;
};

class StoryPlayableBackGroundMove : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::BackgroundMovePart> part;
};

}  // namespace ZR::Framework

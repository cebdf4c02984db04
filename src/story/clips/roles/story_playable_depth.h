// Changes the drawing order of a 2D role.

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

class StoryPlayableDepthBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void SetDepth();
    void DoEnd() override;

    Ref<TimeLineStep::DepthPart> part;
    Weak<SceneObject> owner;
    /// The main dialogue object in a branch, else `owner`.
    Weak<SceneObject> parentDirector;
    bool isFirst = true;
};

class StoryPlayableDepth : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::DepthPart> part;
};

}  // namespace ZR::Framework

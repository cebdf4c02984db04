// Stops the background music.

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

// Can act at two points, the first start and an early end, and needs its part for both.
class StoryPlayableStopBGMBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void DoEnd() override;

    Ref<TimeLineStep::StopBGMPart> part;
    // Guards the start only; DoEnd requests the stop whatever its value.
    bool isFirst = true;
};

class StoryPlayableStopBGM : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::StopBGMPart> part;
};

}  // namespace ZR::Framework

// Plays the background music.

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

// Keeps the base's DoEnd, so ending the clip early sets isEnd and neither starts nor stops music.
class StoryPlayableBGMBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;

    // Handed over by CreateBehaviour; when null, the first start passes without music.
    Ref<TimeLineStep::BGMPart> part;
    bool isFirst = true;
};

class StoryPlayableBGM : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::BGMPart> part;
};

}  // namespace ZR::Framework

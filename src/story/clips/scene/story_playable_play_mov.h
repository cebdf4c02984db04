// Plays a story movie in the movie window, and waits for it.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

class StoryPlayablePlayMovBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    /// An empty `movPath` ends the clip at once.
    void EndPlay();

    Ref<TimeLineStep::PlayMovTimeLinePart> part;
    /// The director of the clip's own sequence.
    Weak<engine::Director> director;
    bool isFirst = true;
    /// The clip's length.
    double duration = 0;
};

class StoryPlayablePlayMov : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::PlayMovTimeLinePart> part;
};

}  // namespace ZR::Framework

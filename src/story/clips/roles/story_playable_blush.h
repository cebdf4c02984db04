// A role's face blushes, for the clip or until a later blush ends it.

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

class StoryPlayableBlushBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    Routine OnBlushEnd();
    void DoBlushEnd();
    void DoEnd() override;

    Ref<TimeLineStep::BlushPart> part;
    Weak<SceneObject> owner;
    bool isFirst = true;
    /// The pending end of the blush.
    engine::RoutineHandle fiberHandle;
};

class StoryPlayableBlush : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::BlushPart> part;
};

}  // namespace ZR::Framework

// A role leaves the stage.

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

class StoryPlayableRoleOutBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    // Removes the role at the part's position; the callers guard it with isFirst so that it runs
    // once.
    void ModelOut();
    void DoEnd() override;

    Ref<TimeLineStep::RoleOutPart> part;
    // The object searched for the position's node; for a sub-timeline clip it is the dialog
    // manager's owner object.
    Weak<SceneObject> owner;
    /// The model that was removed.
    Ref<SceneObject> model;
    // True until ModelOut has been entered, even if it then finds no part or model.
    bool isFirst = true;
};

class StoryPlayableRoleOut : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::RoleOutPart> part;
};

}  // namespace ZR::Framework

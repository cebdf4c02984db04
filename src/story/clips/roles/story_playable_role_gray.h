// Greys a 2D role, or brings its colour back.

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

// Acts only at the clip's first start. DoEnd is not overridden, so the end hook runs the inherited
// one.
class StoryPlayableRoleGrayBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    // Reads `part` without a check, so the caller must make sure that it is set.
    void SetGray();

    Ref<TimeLineStep::RoleGrayPart> part;
    Weak<SceneObject> owner;
    // True until SetGray has sent the event.
    bool isFirst = true;
    /// Not used.
    Ref<SceneObject> temp;
    /// Not used.
    int32_t ownerLayer = 0;
};

class StoryPlayableRoleGray : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    // May be null: CreateBehaviour then logs an error but still returns a behaviour, whose start
    // does nothing.
    AUTHORED Ref<TimeLineStep::RoleGrayPart> part;
};

}  // namespace ZR::Framework

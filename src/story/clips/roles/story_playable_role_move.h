// A role moves to a local position and turns about the vertical axis.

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

class StoryPlayableRoleMoveBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    // Records the start and target poses; does nothing while no role stands at the start position.
    void ModelMove();
    void DoEnd() override;

    Ref<TimeLineStep::RoleMovePart> part;
    Weak<SceneObject> owner;
    /// Euler angles in degrees.
    Vec3 startRotation{0, 0, 0};
    // Kept after the turn, because DoEnd sets it again.
    Vec3 targetRotation{0, 0, 0};
    Vec3 startPosition{0, 0, 0};
    Vec3 targetPosition{0, 0, 0};
    // Empty until a role is found at the part's start position.
    Ref<SceneObject> model;
    // Cleared by the first start with a part; DoEnd reads it to tell whether the turn has been
    // applied.
    bool isFirst = true;
    bool isStartRotation = false;
    // Counts up to rotationTime.
    float rotationElaspedTime = 0;
    // Time left of the move, counting down; 0 when none is running.
    float moveElaspedTime = 0;
};

class StoryPlayableRoleMove : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::RoleMovePart> part;
};

}  // namespace ZR::Framework

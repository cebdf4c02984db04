// The components authored on templates and scenes that the battle looks things up in: a unit model's named points,
// animator, bounds and renderers; the battle screen's UI anchors; a board's slot tiles.

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/bounds.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class BoxCollider;
class Renderer;
}  // namespace engine

namespace QVClient::Battle {

class BattleModelCache : public engine::Component {
public:
    struct RendererInfoCache {
        AUTHORED Ref<engine::Renderer> renderer;
    };

    /// The renderers in array order; empty when the array is missing.
    std::vector<RendererInfoCache> ForEachRenderInfo();
    std::optional<Vec3> GetCachedPosByName(const std::string& name);
    std::optional<Vec3> GetCachedScaleByName(const std::string& name);
    std::optional<Quat> GetCachedRotationByName(const std::string& name);
    Ref<engine::Animator> GetAnimator();
    Ref<engine::BoxCollider> GetBoundingDesc();
    /// The point named "Effect", or none.
    Ref<Transform> GetEffectTrans();
    engine::Bounds GetRendererBounds();

    AUTHORED Ref<engine::Animator> animator;
    AUTHORED Ref<engine::BoxCollider> entityBoundCollider;
    /// "Effect" is the effect anchor.
    AUTHORED std::map<std::string, Ref<Transform>> interestedGoTrans;
    AUTHORED std::vector<RendererInfoCache> allRoleMeshRenderer;
    AUTHORED engine::Bounds rendererBounds;

protected:
    /// Registers with the scene reference cache by its object's instance id.
    void OnCreate() override;
    void OnDestroy() override;
};

/// The battle UI anchors of one side.
struct BattleUIAnchorGroup {
    AUTHORED Ref<Transform> HandCardArea;
    AUTHORED Ref<Transform> DeckPointer;
    AUTHORED Ref<Transform> GravePointer;
    AUTHORED Ref<Transform> DrawPointer1;
    AUTHORED Ref<Transform> DrawPointer2;
    AUTHORED Ref<Transform> skillCardPointer;
    AUTHORED Ref<Transform> returnPointer1;
    AUTHORED Ref<Transform> returnPointer2;
    AUTHORED Ref<Transform> ShowCardPointer;
};

class BattleUIAnchorCache : public engine::Component {
public:
    /// Side 1 is the first group.
    bool validSide(int32_t side);
    Ref<Transform> GetHandCardArea(int32_t side);
    Ref<Transform> GetDeckPointer(int32_t side);
    Ref<Transform> GetGravePointer(int32_t side);
    Ref<Transform> GetDrawPointer1(int32_t side);
    Ref<Transform> GetDrawPointer2(int32_t side);
    Ref<Transform> GetSkillCardPointer(int32_t side);
    Ref<Transform> GetReturnPointer1(int32_t side);
    Ref<Transform> GetReturnPointer2(int32_t side);
    Ref<Transform> GetShowCardPointer(int32_t side);

    AUTHORED std::vector<BattleUIAnchorGroup> mAnchorGroup;
    AUTHORED Ref<Transform> MiddleAnchor;
    AUTHORED Ref<Transform> LeftMargin;
    AUTHORED Ref<Transform> RightMargin;
    AUTHORED Ref<Transform> LeftScreen;
    AUTHORED Ref<Transform> RightScreen;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// A board's slot tiles, by side index (0 own, 1 enemy) and slot index.
class FanbanCache : public engine::Component {
public:
    struct FanbanSide {
        /// None out of range.
        Ref<Transform> GetTransformByIndex(int32_t index);
        void SetVisibleAll(bool visible);

        /// Descriptive only.
        AUTHORED int32_t side = 0;
        AUTHORED std::vector<Ref<Transform>> transList;
    };

    /// None out of range.
    Ref<Transform> GetFanbanCache(int32_t sideIndex, int32_t index);
    /// False out of range.
    bool SetFanbanOfCampVisible(int32_t sideIndex, bool visible);

    AUTHORED bool bossFanban = false;
    AUTHORED std::vector<FanbanSide> FanbanList;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace QVClient::Battle

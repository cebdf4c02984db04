// The targeting arrow between a caster and its target on the board. It follows both ends, and fades to the background
// while another arrow is in front. The battle scene's arrow stack takes its arrows from `BattleHUDArrowPool` through
// the HUD manager.
//
//   arrow->InitHUDArrow(caster->Trans(), target->Trans());
//   older->SetTransparency();

#pragma once

#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"

namespace engine {
class PropertyBlock;
class SkinnedRenderer;
}  // namespace engine

namespace QVClient::Scope {
class QVScope;
}

namespace QVClient::Battle {

struct EventSlotMoveEnd;
struct EventBattleRemoveMainEntity;

class BattleHUDArrow : public BattleHUDUIBase {
public:
    /// The horizontal distance at which the arrow's length shape has the weight `MAX_BLEND_WEIGHT`.
    static constexpr float MAX_DISTANCE = 80.0f;
    static constexpr float MAX_BLEND_WEIGHT = 90.0f;

    /// Sets both ends, lays the arrow out once and listens in "globe.battle.Arrow.{0}" (the widget's instance id) for
    /// slot moves and removed entities.
    void InitHUDArrow(Ref<Transform> caster, Ref<Transform> target);
    /// The background look: the tint's alpha times `transparency`.
    void SetTransparency();
    void ResetTransparency();

    Ref<Transform> CasterTrans() const { return casterTrans; }
    void SetCasterTrans(Ref<Transform> value) { casterTrans = std::move(value); }
    Ref<Transform> TargetTrans() const { return targetTrans; }
    void SetTargetTrans(Ref<Transform> value) { targetTrans = std::move(value); }

    /// An end on the unit now standing at the move's target passes to the unit now at its start, when both stand.
    void onMoveSlot(EventSlotMoveEnd& evt);
    /// The caster's removal takes the top arrow off the battle scene's stack.
    void onRemoveEntity(EventBattleRemoveMainEntity& evt);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    AUTHORED float transparency = 0.5f;
    Ref<Scope::QVScope> evtScope;
    /// "_TintColor" of the renderer's first shared material, read at creation.
    engine::Color tintColor;

protected:
    void onReturn() override;

private:
    /// Stands at the caster and turns its x axis towards the target across the ground.
    void LayOut();
    void ApplyTint(engine::Color tint);

    Ref<Transform> casterTrans;
    Ref<Transform> targetTrans;
    Ref<engine::SkinnedRenderer> render;
    Ref<engine::PropertyBlock> propertyBlock;
};

class BattleHUDArrowPool : public BattleHUDPoolBase<BattleHUDArrow> {
public:
    /// Its arrows are taken and given back through the HUD manager; its scope under the HUD's hears nothing.
    void Init(Ref<Scope::QVScope> parentScope) override;
    /// "Effect/Common/Arrow".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDArrowPool"; }
    int32_t preLoadCnt() override { return 3; }

    Ref<Scope::QVScope> thisScope;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle

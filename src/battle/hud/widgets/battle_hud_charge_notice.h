// The mana that a charge unit of the local player still needs, over the unit while the player deploys: in one colour
// with the "available" mark when the player has that much, in the other with the "unavailable" mark when not.
// `BattleHUDChargeNoticeInfoPool` adds one for each card put on an own slot and takes them all back when the battle
// show starts.

#pragma once

#include <cstdint>
#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/hud/widgets/battle_hud_records.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"

namespace engine {
class WorldText;
}

namespace QVClient::Battle {

struct EventBattleShowChargeNotice;
struct BattleEventBattleHUDChessInfoReturn;
struct BattleShowStartEvent;

class BattleHUDChargeNotice : public BattleHUDUIBase {
public:
    enum class State : int32_t {
        Nothing = 0,
        Enough = 1,
        NotEnough = 2,
    };

    /// Follows the entity and shows its need.
    void InitChessInfo(uint32_t entityID);
    /// Weighs the card's charge need against the local player's mana now. A card without a charge keeps its state.
    void UpdateUIState();
    void SetEmbattlePos();
    Vec3 GetEntityFollowingPos() override;

    int32_t CurState() const { return static_cast<int32_t>(curState); }

    AUTHORED engine::Color enableColor = engine::Color::White();
    AUTHORED engine::Color disableColor = engine::Color::White();
    AUTHORED Ref<engine::WorldText> chargeValueText;
    AUTHORED Ref<SceneObject> root;
    AUTHORED Ref<SceneObject> manaAvailable;
    AUTHORED Ref<SceneObject> manaUnAvailable;
    /// The local offset of `root`.
    AUTHORED Vec3 myPos;

protected:
    void onReturn() override;

private:
    void ShowState();

    State curState = State::Nothing;
};

class BattleHUDChargeNoticeInfoPool : public BattleHUDPoolBase<BattleHUDChargeNotice> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    /// "UI2/Battle/Battle3DUI/Root_ChargeNotice".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDChargeNoticeInfoPool"; }
    int32_t preLoadCnt() override { return 2; }
    bool createSubCanvas() override { return true; }

    void onShowChargeNotice(EventBattleShowChargeNotice& evt);
    void onRemoveChargeNotice(BattleEventBattleHUDChessInfoReturn& evt);
    void OnBattleShowStart(BattleShowStartEvent& evt);
    /// Every notice goes back and the records are emptied.
    void returnAllNotice();

    Ref<Scope::QVScope> thisScope;
    NO_SCRIPT HUDRecords<uint32_t, BattleHUDChargeNotice> mDictEntity2UI;

protected:
    void OnReturnToPool() override;

private:
    void UpdateAll();
};

}  // namespace QVClient::Battle

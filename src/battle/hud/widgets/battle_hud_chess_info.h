// A unit's attack and life under it on the board, coloured against the card's base values and playing "Up" or "Down"
// against the numbers last shown. `BattleHUDChessInfoPool` keeps one for each unit entity that has been shown.
//
//   BattleAPI::FireEventShowChessInfo(entityId, card);   // made or refreshed, then placed
//   BattleAPI::FireEventRemoveChessInfo(entityId);       // given back

#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/hud/widgets/battle_hud_records.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"

namespace engine {
class Animator;
class WorldText;
}  // namespace engine

namespace QVClient::Battle {

class ZRCard;
struct SelChessEvent;
struct SelChessPosEvent;
struct BattleEventBattleHUDChessInfoShow;
struct BattleEventBattleHUDChessInfoReturn;
struct BattleEventBattleHUDChessInfoSwitch;
struct EmbattleStartEvent;
struct BattleShowStartEvent;

class BattleHUDChessInfo : public BattleHUDUIBase {
public:
    /// Shows the card's attack and life, with their triggers and colours.
    void Sel(Ref<ZRCard> card);
    /// Follows the entity and takes the place of its side.
    void InitChessInfo(uint32_t entityID);
    void SetEmbattlePos();
    void SetBattleShowPos();
    /// The entity's board side, -1 when the registry has no such entity.
    int32_t GetSide();
    /// The place on the board where the unit stands, whatever its figure does there; the figure itself while the unit
    /// stands on no place.
    Vec3 GetEntityFollowingPos() override;

    AUTHORED Ref<engine::WorldText> apText;
    AUTHORED Ref<engine::WorldText> dpText;
    /// Take the triggers "Normal", "Up" and "Down".
    AUTHORED Ref<engine::Animator> apAnim;
    AUTHORED Ref<engine::Animator> dpAnim;
    AUTHORED Ref<SceneObject> root;
    AUTHORED engine::Color apNormalColor = engine::Color::White();
    AUTHORED engine::Color apUpColor = engine::Color::White();
    AUTHORED engine::Color dpNormalColor = engine::Color::White();
    AUTHORED engine::Color dpUpColor = engine::Color::White();
    AUTHORED engine::Color dpDownColor = engine::Color::White();
    /// Local offsets of `root` for a unit of the local player's side and of the other side.
    AUTHORED Vec3 myPos;
    AUTHORED Vec3 enemyPos;

    /// The attack and life last shown; the largest int until the first show.
    int32_t cacheAP = INT_MAX;
    int32_t cacheDP = INT_MAX;

protected:
    /// A widget reused for another unit starts again from "Normal".
    void onReturn() override;

private:
    void SetSidePos();
};

class BattleHUDChessInfoPool : public BattleHUDPoolBase<BattleHUDChessInfo> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    /// "UI2/Battle/Battle3DUI/Root_MinionUI".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDChessInfoPool"; }
    int32_t preLoadCnt() override { return 6; }
    bool createSubCanvas() override { return true; }

    /// The unit info shown for an entity, or none.
    Ref<BattleHUDChessInfo> GetChessInfo(uint32_t entityID);

    void OnSelAPDP(SelChessEvent& evt);
    void onSelChessPos(SelChessPosEvent& evt);
    void onShowChessInfo(BattleEventBattleHUDChessInfoShow& evt);
    void onRemoveChessInfo(BattleEventBattleHUDChessInfoReturn& evt);
    void onEmbattle(EmbattleStartEvent& evt);
    void onBattleShow(BattleShowStartEvent& evt);
    void onSwitchChessInfo(BattleEventBattleHUDChessInfoSwitch& evt);

    Ref<Scope::QVScope> thisScope;
    NO_SCRIPT HUDRecords<uint32_t, BattleHUDChessInfo> dic;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle

/*
 * Runs five battle acts that pass the results held in a client action on to the board, the hand
 * and the HUD, mostly by firing events. In each act, DoExcecute starts one routine as a battle
 * fiber and returns its handle, so a caller can wait for the end. The status change waits while a
 * unit moves and the mana change pauses once at its end; the other three routines run through
 * without waiting. The hand cost act works on a member list, which it empties before use and again
 * on return to the pool.
 */
#include "battle/acts/main/battle_main_status_acts.h"

#include <set>
#include <utility>

#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/battle_unit_data_model.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "events/game_event_service.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {
namespace {

/// The pause after the mana changes, in battle time at the battle's speed.
constexpr float kManaShowTime = 0.7f;

/// The hits of an action, as a copy that a listener cannot change under the walk.
std::vector<Ref<BattleActionHit>> HitsOf(const Ref<ClientAction>& action) {
    // A null action or a missing hit list gives an empty walk. Only the list is copied: the hits
    // stay shared, and single entries may be null, so callers test each one.
    if (!action || !action->HitInfos()) return {};
    return std::vector<Ref<BattleActionHit>>(action->HitInfos()->begin(), action->HitInfos()->end());
}

}  // namespace

std::string BattleMainChangeStatus::CoTag() const {
    return "BattleMainChangeStatus";
}

RoutineHandle BattleMainChangeStatus::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) {
    // The routine takes both references by value, so its frame keeps the action and the board
    // alive while it is suspended.
    return TimingMgr::RunBattleFiber(ChangeStatus(std::move(action), std::move(board)));
}

Routine BattleMainChangeStatus::ChangeStatus(Ref<ClientAction> action, Ref<BattleFullField> board) {
    BattlePosPointer first = action->AttackerPointer();
    for (const Ref<BattleActionHit>& hit : HitsOf(action)) {
        if (!hit) continue;
        if (!hit->fieldPointer.IsEqualTo(first)) {
            // With no board, no valid attacker position or no unit there, only the removal of the
            // control effect is skipped; the formation change below still starts.
            const Ref<Entity> unit = board && first.IsValid() ? board->GetEntity(first) : nullptr;
            if (unit) {
                BattleAPI::FireEventRemoveContinuedEfx(unit->EntityId(), BattleUnitDataModel::ControlSkillBuff,
                                                       E_ContinuedEfxType::CONTROL,
                                                       BattleDataManager::Ins()->GetZRCard(unit->EntityId()));
            }
            // The buff removal that follows names the hit's position, so the move has to end
            // first. A hit already at the attacker's position skips the wait.
            co_yield TimingMgr::BattleWaitUntilDone(BattleAPI::StartChangeFormation(first, hit->fieldPointer));
        }
        BattleAPI::FireEventRemoveBuffer(hit->fieldPointer, hit->abilitie);
    }
}

std::string BattleMainChangeStatusAddBuff::CoTag() const {
    return "BattleMainChangeStatusAddBuff";
}

RoutineHandle BattleMainChangeStatusAddBuff::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) {
    return TimingMgr::RunBattleFiber(ChangeStatusAddBuff(std::move(action), std::move(board)));
}

Routine BattleMainChangeStatusAddBuff::ChangeStatusAddBuff(Ref<ClientAction> action, Ref<BattleFullField>) {
    for (const Ref<BattleActionHit>& hit : HitsOf(action)) {
        // The event names the attacker's position. The hit supplies the buff, and its own position
        // only decides whether the event is fired.
        if (hit && hit->fieldPointer.IsValid()) BattleAPI::FireEventAddBuffer(action->AttackerPointer(), hit->abilitie);
    }
    // Nothing here suspends, so this statement is what makes the function a coroutine that can
    // return a Routine.
    co_return;
}

std::string BattleMainChangeMana::CoTag() const {
    return "BattleMainChangeMana";
}

RoutineHandle BattleMainChangeMana::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) {
    return TimingMgr::RunBattleFiber(DoChangeMana(std::move(action), std::move(board)));
}

Routine BattleMainChangeMana::DoChangeMana(Ref<ClientAction> action, Ref<BattleFullField>) {
    const Ref<List<BattleActionHero>> heroes = action->HeroActionInfos();
    const std::vector<BattleActionHero> records =
        heroes ? std::vector<BattleActionHero>(heroes->begin(), heroes->end()) : std::vector<BattleActionHero>();
    for (const BattleActionHero& hero : records) {
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(hero.HeroSide());
        if (!player) {
            QVLog::Error("ChangeMana: no player of side {0}", hero.HeroSide());
            continue;
        }
        // The total includes the temporary points, which is why the restore subtracts them: a
        // total of 7 with 2 temporary goes back as SetCurSp(5, 2). All three values must be read
        // before the reported ones overwrite them. There is no suspension before the restore, so
        // only code run by the two display calls finds the reported values in the player.
        const int32_t total = player->CurTotalSP();
        const int32_t temporary = player->CurTempSP();
        const int32_t maximum = player->MaxSP();
        player->SetCurSp(hero.curMana, hero.tmpMana);
        player->SetMaxSp(hero.maxMana);
        QVLuaManager::UIBattleActionSPEffect(hero.HeroSide(), hero.curMana, hero.tmpMana, hero.maxMana);
        BattleAPI::FireEventUIBattleSelPlayerSP(hero.HeroSide());
        // The reported values are shown only; the player's own stay as they were.
        player->SetCurSp(total - temporary, temporary);
        player->SetMaxSp(maximum);
    }
    // One pause covers all records, and it also runs when there were none.
    co_yield TimingMgr::BattleWaitTime(kManaShowTime, false);
}

std::string BattleMainChangeHandCost::CoTag() const {
    return "BattleMainChangeHandCost";
}

RoutineHandle BattleMainChangeHandCost::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) {
    return TimingMgr::RunBattleFiber(ChangeHandCardCost(std::move(action), std::move(board)));
}

Routine BattleMainChangeHandCost::ChangeHandCardCost(Ref<ClientAction> action, Ref<BattleFullField>) {
    changeHandCardActions.clear();
    BattleUtils::GetAdjacentChangeHandCostList(changeHandCardActions);
    // Taken before the own action is appended, so this count is also the own action's index. With
    // nothing gathered it is 0 and every valid own hit is fired.
    const size_t gathered = changeHandCardActions.size();
    changeHandCardActions.push_back(action);
    // The own action is the oldest but comes last: a card that a later action has already priced keeps that price.
    std::set<std::pair<int32_t, int32_t>> setByLater;
    for (size_t i = 0; i < changeHandCardActions.size(); ++i) {
        const bool own = i == gathered;
        for (const Ref<BattleActionHit>& hit : HitsOf(changeHandCardActions[i])) {
            if (!hit || !hit->fieldPointer.IsValid() || !hit->card) continue;
            const std::pair<int32_t, int32_t> key{hit->fieldPointer.ClientSide(), hit->card->uid};
            // Side and uid together identify a card. If a gathered action sets card 5 to cost 1
            // while the own action sets card 5 to 3 and card 8 to 2, the events are 5 at 1, then 8
            // at 2. Gathered actions are not checked against each other, so a card priced by two
            // of them gets two events in list order.
            if (own && setByLater.contains(key)) continue;
            if (!own) setByLater.insert(key);
            ZR::EventHandCardRefreshCost evt;
            evt.NewCost = hit->card->Cost;
            evt.Sid = hit->card->uid;
            evt.Side = hit->fieldPointer.ClientSide();
            Scope::GameEventService::Fire(evt);
        }
    }
    co_return;
}

// Drops the references so that a pooled act does not keep finished actions alive.
void BattleMainChangeHandCost::OnReturnToPool() {
    changeHandCardActions.clear();
    BattleCoActBase::OnReturnToPool();
}

std::string BattleMainExplanChange::CoTag() const {
    return "BattleMainExplanChange";
}

RoutineHandle BattleMainExplanChange::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) {
    return TimingMgr::RunBattleFiber(ChangeExplan(std::move(action), std::move(board)));
}

Routine BattleMainExplanChange::ChangeExplan(Ref<ClientAction> action, Ref<BattleFullField>) {
    for (const Ref<BattleActionHit>& hit : HitsOf(action)) {
        if (!hit || !hit->card) continue;
        const int32_t uid = hit->card->uid;
        const uint32_t entityId = BattleDataManager::Ins()->GetEntityIDBySid(uid);
        const Ref<Entity> unit =
            entityId == GlobalDataDefine::INVALID_ID ? nullptr : EntityManager::Ins()->GetEntity(entityId);
        const Ref<ZRCard> onBoard = unit ? Cast<ZRCard>(unit->GetUnitZRCard()) : nullptr;
        // A card found on the board is finished here. Without a board card, or without an ability
        // on the hit, the search goes on in the hand of BATTLECAMP_ME.
        if (onBoard && hit->abilitie) {
            onBoard->SetSkillExpander(false, hit->abilitie->skillExpanders);
            continue;
        }
        const Ref<UIHandCardList> hand = GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME());
        const Ref<ZR::HandCard> handCard = hand ? hand->GetHandCardBySID(uid) : nullptr;
        if (!handCard) continue;
        const Ref<ZRCard> card = handCard->GetCard();
        // The cost shown comes from the hand card's own data, not from the hit, and is refreshed
        // even when the hit has no ability.
        handCard->CostChanged(card ? card->Cost : 0);
        if (card && hit->abilitie) card->SetSkillExpander(false, hit->abilitie->skillExpanders);
        handCard->Sel();
    }
    co_return;
}

}  // namespace QVClient::Battle

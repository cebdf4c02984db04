/*
 * Shows units on the board and takes them off, with one fiber presenting a whole run of adjacent
 * actions. A routine gathers those actions into the act's member list, puts its own action at the
 * end and walks a copy, reading the position from the action's attacker pointer. Appearing, and
 * leaving for a giant, go unit by unit with waits in between; plain leaving sends the deaths
 * first, waits once and then removes. The member lists are emptied when an act goes back to its
 * pool.
 */
#include "battle/acts/main/battle_main_appear_acts.h"

#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/battle_summoner.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/entity.h"
#include "core/log/qv_log.h"
#include "engine/scene/async_operation.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

/// The gathered actions, then the act's own one last.
std::vector<Ref<ClientAction>> WithOwnLast(std::vector<Ref<ClientAction>>& gathered, const Ref<ClientAction>& own) {
    // The own action goes into the gathered list itself, and the return by value then copies that
    // list, so a routine can keep walking its copy across waits whatever happens to the member.
    // Two gathered actions and an own one give three entries; a null own action is left out.
    if (own) gathered.push_back(own);
    return gathered;
}

// A missing card or a card without a table row counts as not huge.
bool IsHuge(const Ref<ZRCard>& card) {
    const Ref<Table::CardsDefine> row = card ? card->info() : nullptr;
    return row && row->IsHuge();
}

// The start round is round number 0; without a battle record the answer is false.
bool InStartRound() {
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    return record && record->RoundNumber() == 0;
}

}  // namespace

// Appear.

std::string BattleMainAppear::CoTag() const {
    return "BattleMainAppear";
}

bool BattleMainAppear::ByHuge() const {
    return false;
}

// Both references are moved into the routine's by-value parameters, so the coroutine keeps them
// alive across its waits.
RoutineHandle BattleMainAppear::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(Appear(std::move(action), std::move(bf)));
}

Routine BattleMainAppear::Appear(Ref<ClientAction> action, Ref<BattleFullField> board) {
    const bool byHuge = ByHuge();
    // The gathering call is handed the member list to fill, so entries of an earlier run must not
    // be left in it.
    appearActions.clear();
    if (byHuge) {
        BattleUtils::GetAdjacentAppearByHugeList(appearActions);
    } else {
        BattleUtils::GetAdjacentAppearList(appearActions);
    }
    const std::vector<Ref<ClientAction>> shown = WithOwnLast(appearActions, action);
    for (const Ref<ClientAction>& each : shown) {
        BattlePosPointer pointer = each->AttackerPointer();
        const Ref<List<Ref<BattleActionHit>>> hits = each->HitInfos();
        // The first hit carries the card to show. An action without one is logged and skipped, and
        // the walk goes on with the next unit.
        if (!hits || hits->empty() || !hits->front()) {
            QVLog::Error("{0} has no card to show at {1}", CoTag(), pointer.MakeLog());
            continue;
        }
        const RoutineHandle show = BattleAPI::StartShowCardCo(pointer, hits->front(), byHuge);
        // Waiting here shows the units one after another; a show that is not running leaves
        // nothing to wait for.
        if (show.IsRunning()) co_yield TimingMgr::WaitUntilDone(show);
        if (byHuge || !board || !InStartRound()) continue;

        // A giant shown in the start round stands in for its side's hero, which leaves an empty dummy behind.
        const Ref<Entity> entity = board->GetEntity(pointer);
        // The entity is looked up only after the show has ended, and the rest of the loop body
        // concerns giants alone.
        if (!entity || !IsHuge(Cast<ZRCard>(entity->GetUnitZRCard()))) continue;
        const Ref<Table::BattleUnitDefine> dummy =
            ZRTable::Instance()->card()->GetBattleUnitByID(GlobalDataDefine::NO_HERO_DUMMYID);
        const std::string path = dummy ? dummy->BuilderPath() : "";
        const Ref<engine::AsyncOperation> load = BattleUtils::LoadAsync(path);
        if (!load) co_return;
        co_yield TimingMgr::WaitUntilDone(load);
        // The builder can be taken from the operation only once the load is done, hence the wait
        // above.
        const Ref<ModelUnitCardBuilder> builder = BattleUtils::CastObjectAsBuilder<ModelUnitCardBuilder>(load, path);
        if (!builder) co_return;
        const int32_t side = pointer.ClientSide();
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        // The dummy is created at the hero's index on the giant's own side, not at the giant's
        // position. Without player data it gets no summoner.
        BattleAPI::FireEventCreateEntity(BattlePosPointer(side, BattleDataManager::Ins()->HERO_NODE_INDEX), builder,
                                         nullptr, player ? player->GetSummoner() : nullptr, false, true, true);
        BattleAPI::FireEventBossVisible(side, true);
    }
}

void BattleMainAppear::OnReturnToPool() {
    appearActions.clear();
    BattleCoActBase::OnReturnToPool();
}

std::string BattleMainAppearByHuge::CoTag() const {
    return "BattleMainAppearByHuge";
}

// The answer selects the list to gather from, is handed on to the card show and keeps the hero
// replacement from running.
bool BattleMainAppearByHuge::ByHuge() const {
    return true;
}

// Disappear.

std::string BattleMainDisappear::CoTag() const {
    return "BattleMainDisappear";
}

RoutineHandle BattleMainDisappear::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(Disappear(std::move(action), std::move(bf)));
}

// Two passes over one copy: with two units leaving, both death events are sent before either unit
// is removed, and the wait lies between the passes.
Routine BattleMainDisappear::Disappear(Ref<ClientAction> action, Ref<BattleFullField>) {
    BattleUtils::GetAdjacentDisappearList(disappearsList);
    const std::vector<Ref<ClientAction>> leaving = WithOwnLast(disappearsList, action);
    for (const Ref<ClientAction>& each : leaving) BattleAPI::FireEventKoupaiDie(each->AttackerPointer());
    co_yield TimingMgr::WaitEndOfFrame();
    for (const Ref<ClientAction>& each : leaving) BattleUtils::RemoveFromBattleField(each->AttackerPointer());
}

void BattleMainDisappear::OnReturnToPool() {
    disappearsList.clear();
    BattleCoActBase::OnReturnToPool();
}

std::string BattleMainDisappearByHuge::CoTag() const {
    return "BattleMainDisappearByHuge";
}

RoutineHandle BattleMainDisappearByHuge::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(Disappear(std::move(action), std::move(bf)));
}

// Here the units leave one by one: death event, leave sequence, wait, removal, then the next unit.
// A position without an entity gets the death event only.
Routine BattleMainDisappearByHuge::Disappear(Ref<ClientAction> action, Ref<BattleFullField> board) {
    BattleUtils::GetAdjacentDisappearByHugeList(disappearsList);
    const std::vector<Ref<ClientAction>> leaving = WithOwnLast(disappearsList, action);
    for (const Ref<ClientAction>& each : leaving) {
        BattlePosPointer pointer = each->AttackerPointer();
        BattleAPI::FireEventKoupaiDie(pointer);
        const Ref<Entity> entity = board ? board->GetEntity(pointer) : nullptr;
        if (!entity) continue;
        const Ref<ActionSequence> leave =
            BattleDataManager::Ins()->GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG::GLOBAL_DISAPPEAR_BY_HUGE);
        if (leave) {
            const uint32_t insId = entity->StartBattleSequenceParellel(leave, 1.0f);
            // INVALID_ID means that no sequence was started, so there is no end to wait for.
            if (insId != GlobalDataDefine::INVALID_ID) co_yield WaitTargetSeqFinished(insId);
        }
        // Removal has to follow the wait, otherwise the unit would be gone before its leave
        // sequence had played.
        BattleUtils::RemoveFromBattleField(pointer);
    }
}

void BattleMainDisappearByHuge::OnReturnToPool() {
    disappearsList.clear();
    BattleCoActBase::OnReturnToPool();
}

}  // namespace QVClient::Battle

/*
 * Runs each round marker as a fiber that ends without yielding, so an act is over as soon as its
 * script calls return. The begin and fight-start acts share one helper. The end act first collects
 * the actions still to come and shows its tip only if some are left after filtering.
 */
#include "battle/acts/main/battle_main_round_acts.h"

#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {
namespace {

void ShowRoundBeginTip() {
    QVLuaManager::UIBattleShowRoundBeginTip();
    QVLuaManager::BattleHistoryShowNextLog(true, false);
}

}  // namespace

std::string BattleMainRoundBegin::CoTag() const {
    return "BattleMainRoundBegin";
}

RoutineHandle BattleMainRoundBegin::DoExcecute(Ref<ClientAction>, Ref<BattleFullField>) {
    return TimingMgr::RunBattleFiber(DoRoundFightStep());
}

Routine BattleMainRoundBegin::DoRoundFightStep() {
    ShowRoundBeginTip();
    co_return;
}

std::string BattleMainRoundFightStep::CoTag() const {
    return "BattleMainRoundFightStep";
}

RoutineHandle BattleMainRoundFightStep::DoExcecute(Ref<ClientAction>, Ref<BattleFullField>) {
    return TimingMgr::RunBattleFiber(DoRoundFightStep());
}

Routine BattleMainRoundFightStep::DoRoundFightStep() {
    ShowRoundBeginTip();
    co_return;
}

std::string BattleMainRoundEnd::CoTag() const {
    return "BattleMainRoundEnd";
}

RoutineHandle BattleMainRoundEnd::DoExcecute(Ref<ClientAction>, Ref<BattleFullField>) {
    return TimingMgr::RunBattleFiber(DoRoundEnd());
}

Routine BattleMainRoundEnd::DoRoundEnd() {
    if (const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData())
        record->GetRemainActions(remainActions);
    // Null entries go too, so the emptiness test below counts real actions only: two field
    // warnings and a null leave nothing, and no tip is shown.
    std::erase_if(*remainActions, [](const Ref<ClientAction>& action) {
        return !action || action->actionType == Protocol::Action::AttackType::FieldWarn;
    });
    if (!remainActions->empty()) {
        QVLuaManager::UIBattleShowRoundEndTip();
        QVLuaManager::BattleHistoryShowNextLog(true, false);
    }
    co_return;
}

void BattleMainRoundEnd::OnReturnToPool() {
    // The list object outlives one use of the act. Without battle data nothing refills it, so
    // entries left from an earlier round would bring up the tip.
    remainActions->clear();
    BattleCoActBase::OnReturnToPool();
}

}  // namespace QVClient::Battle

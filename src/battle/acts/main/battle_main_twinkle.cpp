/*
 * Looks one action ahead in the battle record to decide whether the board needs a pause here. The
 * tile events and the wait depend on that look, while the request to Lua for the next history log
 * runs in either case, after any wait.
 */
#include "battle/acts/main/battle_main_twinkle.h"

#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "lua/qv_lua_manager.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

std::string BattleMainTwinkle::CoTag() const {
    return "BattleMainTwinkle";
}

RoutineHandle BattleMainTwinkle::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(Twinkle(std::move(action), std::move(bf)));
}

Routine BattleMainTwinkle::Twinkle(Ref<ClientAction> action, Ref<BattleFullField>) {
    using AttackType = Protocol::Action::AttackType;
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    const Ref<ClientAction> next = record ? record->GetNextAction() : nullptr;
    // With no record or no next action the pause is skipped too. Of three warnings in a row
    // followed by some other action than RoundEndStep, the first two pass at once and the third
    // pauses.
    if (next && next->actionType != AttackType::FieldWarn && next->actionType != AttackType::RoundEndStep) {
        BattleAPI::FireEventFanbanReady(action->AttackerPointer());
        BattleAPI::FireEventFanbanReady(action->VictimPointer());
        co_yield TimingMgr::BattleWaitTime(ZRTable::Instance()->GetGlobalFloatValue("BeginDelayTime"), false);
    }
    QVLuaManager::BattleHistoryShowNextLog(false, true);
}

}  // namespace QVClient::Battle

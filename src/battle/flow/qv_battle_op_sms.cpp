#include "battle/flow/qv_battle_op_sms.h"

#include "battle/flow/qv_operation_data.h"
#include "battle/model/unbuilt.h"
#include "events/lua_game_event.h"

namespace QVClient::Battle {

QVBattleOpSMBase::E_MACHINETYPE QVBattleOpSM_Browsing::MachineType() const {
    return E_MACHINETYPE::BROWSING;
}

void QVBattleOpSM_Browsing::InitStateMachine(Ref<QVOperationData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleOpSM_Browsing::onSwitchSMExit(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

QVBattleOpSMBase::E_MACHINETYPE QVBattleOpSM_Operationable::MachineType() const {
    return E_MACHINETYPE::OPERATIONABLE;
}

void QVBattleOpSM_Operationable::InitStateMachine(Ref<QVOperationData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleOpSM_Operationable::onSwitchSMEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSM_Operationable::onSwitchSMExit(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSM_Operationable::CoResetSMState(bool) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpSM_Operationable::OnBattleStartBtnClicked(LuaGameEvent&) {
    BATTLE_UNBUILT();
}

void QVBattleOpSM_Operationable::OnBattleReturnBtnClicked(LuaGameEvent&) {
    BATTLE_UNBUILT();
}

void QVBattleOpSM_Operationable::DoRemoveUnfinishActionData() {
    BATTLE_UNBUILT();
}

void QVBattleOpSM_Operationable::DoRevertUnfinishActionData() {
    BATTLE_UNBUILT();
}

Routine QVBattleOpSM_Operationable::waitForPutDoneState(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSM_Operationable::waitForSpellState(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

}  // namespace QVClient::Battle

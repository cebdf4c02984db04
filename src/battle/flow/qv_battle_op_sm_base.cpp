#include "battle/flow/qv_battle_op_sm_base.h"

#include "battle/flow/qv_battle_op_state_base.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void QVBattleOpSMBase::InitStateMachine(Ref<QVOperationData> owner) {
    BATTLE_UNBUILT();
    (void)owner;
}

void QVBattleOpSMBase::InitOnBattleStart() {}

void QVBattleOpSMBase::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

Routine QVBattleOpSMBase::onSwitchSMEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSMBase::onSwitchSMExit(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSMBase::CoResetSMState(bool) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpSMBase::PostTransitionEvent(E_TRANSITIONEVT postEvent) {
    if (Ref<OpWorkingData> data = mWorkingData()) data->owner()->PostTransitionEvent(postEvent);
}

QVBattleOpSMBase::E_TRANSITIONEVT QVBattleOpSMBase::QueryTransitionEvent() const {
    Ref<OpWorkingData> data = mWorkingData();
    if (!data || !data->owner()) return E_TRANSITIONEVT::NONE;
    return data->owner()->CurrentTransitionEvent();
}

void QVBattleOpSMBase::ResetWorkingData() {
    BATTLE_UNBUILT();
}

Ref<QVBattleOpStateBase> QVBattleOpSMBase::GetCurrentState() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void QVBattleOpSMBase::OnBeginSMExit() {
    BATTLE_UNBUILT();
}

Routine QVBattleOpSMBase::CoOnSwitchSMExit() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSMBase::CoOnSwitchSMEnter() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSMBase::WaitStateEnterNormal(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSMBase::WaitStateSpellSelecting(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleOpSMBase::WaitTransitionEventGen(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

int32_t QVBattleOpSMBase::mInitStateId() const {
    return static_cast<int32_t>(E_STATEENUM::Normal);
}

}  // namespace QVClient::Battle

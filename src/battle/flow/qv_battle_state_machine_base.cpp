#include "battle/flow/qv_battle_state_machine_base.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_state_base.h"
#include "battle/model/unbuilt.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

void QVBattleStateMachineBase::InitStateMachine(Ref<QVBattleData> owner) {
    BATTLE_UNBUILT();
    (void)owner;
}

void QVBattleStateMachineBase::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void QVBattleStateMachineBase::onBattleWeakReconnectSuccess(EventBattleWeakReconSuc&) {
    BATTLE_UNBUILT();
}

Ref<QVBattleStateBase> QVBattleStateMachineBase::GetCurrentState() const {
    BATTLE_UNBUILT();
    return nullptr;
}

int32_t QVBattleStateMachineBase::QueryCurrentStateId() const {
    BATTLE_UNBUILT();
    return static_cast<int32_t>(E_STATEENUM::MAX);
}

void QVBattleStateMachineBase::PostEvent(E_TRANSITIONEVT evtId) {
    if (Ref<FSMWorkingData<QVBattleData>> data = mWorkingData()) data->PostEvent(static_cast<int32_t>(evtId));
}

bool QVBattleStateMachineBase::GetReconnectDataFlag() const {
    BATTLE_UNBUILT();
    return true;
}

int32_t QVBattleStateMachineBase::mInitStateId() const {
    return static_cast<int32_t>(E_STATEENUM::Init);
}

}  // namespace QVClient::Battle

#include "battle/flow/qv_battle_state_machines.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/model/unbuilt.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

void QVSyncBattleSM::InitStateMachine(Ref<QVBattleData> owner) {
    BATTLE_UNBUILT();
    (void)owner;
}

void QVSyncBattleSM::InitOnBattleStart() {}

void QVSyncBattleSM::UnInitOnBattleEnd() {
    QVBattleStateMachineBase::UnInitOnBattleEnd();
}

std::string QVSyncBattleSM::StateMachineTag() const {
    BATTLE_UNBUILT();
    return "Sync SM, BattleType : ";
}

void QVAsyncBattleSM::InitStateMachine(Ref<QVBattleData> owner) {
    BATTLE_UNBUILT();
    (void)owner;
}

void QVAsyncBattleSM::InitOnBattleStart() {}

void QVAsyncBattleSM::UnInitOnBattleEnd() {
    QVBattleStateMachineBase::UnInitOnBattleEnd();
}

std::string QVAsyncBattleSM::StateMachineTag() const {
    BATTLE_UNBUILT();
    return "Async SM, BattleType : ";
}

void QVRecordBattleSM::InitStateMachine(Ref<QVBattleData> owner) {
    BATTLE_UNBUILT();
    (void)owner;
}

void QVRecordBattleSM::InitOnBattleStart() {}

void QVRecordBattleSM::UnInitOnBattleEnd() {
    QVBattleStateMachineBase::UnInitOnBattleEnd();
}

std::string QVRecordBattleSM::StateMachineTag() const {
    BATTLE_UNBUILT();
    return "Record SM, BattleType : ";
}

void QVRecordBattleSM::onBattleWeakReconnectSuccess(EventBattleWeakReconSuc&) {}

}  // namespace QVClient::Battle

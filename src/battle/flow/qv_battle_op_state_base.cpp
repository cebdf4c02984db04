#include "battle/flow/qv_battle_op_state_base.h"

#include "battle/flow/qv_operation_data.h"
#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

float QVBattleOpStateBase::GetTime() const {
    return TimingMgr::Ins()->BattleTime();
}

void QVBattleOpStateBase::onEnterRegisterEvent(Ref<OpWorkingData>) {}

Routine QVBattleOpStateBase::DoExitProcedure(Ref<OpWorkingData>) {
    co_return;
}

QVBattleOpStateBase::E_TRANSITIONEVT QVBattleOpStateBase::mTransitionEvent() const {
    Ref<QVOperationData> agency = OperationAgency();
    return agency ? agency->CurrentTransitionEvent() : E_TRANSITIONEVT::NONE;
}

void QVBattleOpStateBase::SetmTransitionEvent(E_TRANSITIONEVT value) {
    if (Ref<QVOperationData> agency = OperationAgency()) agency->PostTransitionEvent(value);
}

Ref<QVOperationData> QVBattleOpStateBase::OperationAgency() const {
    BATTLE_UNBUILT();
    return nullptr;
}

int32_t QVBattleOpStateBase::OperationBattleSide() const {
    return GlobalDataDefine::BATTLECAMP_ME();
}

Ref<Battle::BattleFullField> QVBattleOpStateBase::BattleFullField() const {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattlePlayerData> QVBattleOpStateBase::OperationPlayerData() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void QVBattleOpStateBase::CreateScope(Ref<Scope::QVScope>) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateBase::StopCurrentProc() {
    BATTLE_UNBUILT();
}

Routine QVBattleOpStateBase::WaitSimpleStateFinished(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleOpStateBase::onEnter(Ref<OpWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleOpStateBase::onUpdate(Ref<OpWorkingData>) {}

void QVBattleOpStateBase::onExit(Ref<OpWorkingData>) {}

void QVBattleOpStateBase::OnGetFromPool() {
    State::OnGetFromPool();
}

void QVBattleOpStateBase::OnReturnToPool() {
    State::OnReturnToPool();
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

#include "battle/flow/qv_battle_state_base.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/model/unbuilt.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

float QVBattleStateBase::GetTime() const {
    return TimingMgr::Ins()->BattleTime();
}

void QVBattleStateBase::onEnterRegisterEvent(Ref<BattleWorkingData>) {}

Routine QVBattleStateBase::DoReLoginProcedure(Ref<BattleWorkingData>) {
    co_return;
}

Routine QVBattleStateBase::DoReconnect(Ref<BattleWorkingData> wData) {
    return DoProcedure(wData);
}

E_TRANSITIONEVT QVBattleStateBase::OnReconnect(EventBattleWeakReconSuc&, Ref<BattleWorkingData>) {
    return E_TRANSITIONEVT::RECON_EVT_END;
}

Routine QVBattleStateBase::DoEnterProcedure(Ref<BattleWorkingData>) {
    co_return;
}

Routine QVBattleStateBase::DoExitProcedure(Ref<BattleWorkingData>) {
    co_return;
}

Routine QVBattleStateBase::DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData>) {
    co_return;
}

void QVBattleStateBase::Reconnect(EventBattleWeakReconSuc&, Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateBase::WaitSimpleStateFinished(Ref<BattleWorkingData>, int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

Wait QVBattleStateBase::BattleWaitUntilDone(Routine) {
    BATTLE_UNBUILT();
    return {};
}

Wait QVBattleStateBase::WaitUntilDone(RoutineHandle) {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle QVBattleStateBase::RunBattleFiberLink(Routine) {
    BATTLE_UNBUILT();
    return {};
}

void QVBattleStateBase::LinkFibers(RoutineHandle) {
    BATTLE_UNBUILT();
}

void QVBattleStateBase::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateBase::onUpdate(Ref<BattleWorkingData>) {}

void QVBattleStateBase::onExit(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateBase::OnGetFromPool() {
    State::OnGetFromPool();
    BATTLE_UNBUILT();
}

void QVBattleStateBase::OnReturnToPool() {
    BATTLE_UNBUILT();
    State::OnReturnToPool();
}

}  // namespace QVClient::Battle

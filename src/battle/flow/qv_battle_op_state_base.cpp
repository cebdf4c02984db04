#include "battle/flow/qv_battle_op_state_base.h"

#include "battle/flow/qv_operation_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "events/qv_scope.h"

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
    return BattleDataManager::Ins()->OperationData();
}

int32_t QVBattleOpStateBase::OperationBattleSide() const {
    return GlobalDataDefine::BATTLECAMP_ME();
}

Ref<Battle::BattleFullField> QVBattleOpStateBase::BattleFullField() const {
    return BattleDataManager::Ins()->BattleFullField();
}

Ref<BattlePlayerData> QVBattleOpStateBase::OperationPlayerData() const {
    return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(OperationBattleSide());
}

void QVBattleOpStateBase::CreateScope(Ref<Scope::QVScope> SMScope) {
    mStateScope = SMScope ? SMScope->AddChild(Format("state_{0}", StateTypeInt())) : nullptr;
    stateScope = mStateScope;
}

void QVBattleOpStateBase::StopCurrentProc() {
    if (CurrentProc.IsRunning()) TimingMgr::StopBattleFiber(CurrentProc);
}

void QVBattleOpStateBase::EndVisit() {
    StopCurrentProc();
    if (Ref<Scope::QVScope> scope = stateScope.Lock()) scope->Clear(false);
}

Routine QVBattleOpStateBase::WaitSimpleStateFinished(Ref<OpWorkingData> wData) {
    // The first step runs inside the call that starts this routine; waiting lets `CurrentProc` name it first, so the
    // procedure below is linked to this run and not to the one before.
    co_yield TimingMgr::WaitEndOfFrame();
    co_yield TimingMgr::BattleWaitUntilDone(DoProcedure(wData), CurrentProc);
    if (Ref<Scope::QVScope> scope = stateScope.Lock()) scope->Clear(false);
    co_yield TimingMgr::BattleWaitUntilDone(DoExitProcedure(wData));
    wData->PostEvent(static_cast<int32_t>(mTransitionEvent()));
}

void QVBattleOpStateBase::onEnter(Ref<OpWorkingData> wData) {
    SetmTransitionEvent(E_TRANSITIONEVT::NONE);
    State::onEnter(wData);
    // The machine was restarted under a visit whose routine still runs. That routine would have cleared the visit's
    // handlers at its end; stopped here, it leaves them to this entry, which must not hear every event twice.
    if (CurrentProc.IsRunning()) EndVisit();
    const Ref<QVOperationData> agency = OperationAgency();
    // A state of the machine that is not in use stays inert: no handlers, no routine, no transition of its own.
    if (!agency || !agency->IsSameOpType(StateOpType())) return;
    onEnterRegisterEvent(wData);
    onEnterHandleTransition(wData, static_cast<E_TRANSITIONEVT>(wData->EventId()));
    CurrentProc = TimingMgr::RunBattleFiber(WaitSimpleStateFinished(wData), Segment::Manual);
}

void QVBattleOpStateBase::onUpdate(Ref<OpWorkingData>) {}

void QVBattleOpStateBase::onExit(Ref<OpWorkingData>) {}

void QVBattleOpStateBase::OnGetFromPool() {
    State::OnGetFromPool();
}

void QVBattleOpStateBase::OnReturnToPool() {
    State::OnReturnToPool();
    StopCurrentProc();
    CurrentProc = {};
    // Only a scope that is still this state's is cleared: one given back with the machine's belongs to someone else.
    if (Ref<Scope::QVScope> scope = std::exchange(stateScope, nullptr).Lock()) scope->Clear(false);
    mStateScope = nullptr;
}

}  // namespace QVClient::Battle

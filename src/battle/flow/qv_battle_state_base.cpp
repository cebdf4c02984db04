#include "battle/flow/qv_battle_state_base.h"

#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "core/log/qv_log.h"
#include "events/qv_scope.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

namespace {

using StateEnum = QVBattleStateMachineBase::E_STATEENUM;

constexpr int32_t ToInt(E_TRANSITIONEVT evt) {
    return static_cast<int32_t>(evt);
}

bool IsReLoginEvent(int32_t evtId) {
    return evtId > ToInt(E_TRANSITIONEVT::RELOGIN_EVT_START) && evtId < ToInt(E_TRANSITIONEVT::RELOGIN_EVT_END);
}

bool IsReconnectEvent(int32_t evtId) {
    return evtId > ToInt(E_TRANSITIONEVT::RECON_EVT_START) && evtId < ToInt(E_TRANSITIONEVT::RECON_EVT_END);
}

}  // namespace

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

void QVBattleStateBase::Reconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData) {
    const E_TRANSITIONEVT evt = OnReconnect(evtParam, wData);
    if (evt == E_TRANSITIONEVT::RECON_EVT_END) return;
    const Ref<QVBattleData> record = wData ? wData->owner() : nullptr;
    QVLog::Info("DoReconnect! BattleType : {0} | CurState : {1} | TargetState {2} | TransitionEvt : {3}",
                record ? record->BattleType() : QVClient::BattleType::None, static_cast<StateEnum>(StateTypeInt()),
                evtParam.TargetState, evt);
    CutShort(evt, wData);
}

void QVBattleStateBase::CutShort(E_TRANSITIONEVT evt, Ref<BattleWorkingData> wData) {
    TimingMgr::StopBattleFiber(CurrentProc);
    if (wData) wData->PostEvent(ToInt(evt));
}

Routine QVBattleStateBase::WaitSimpleStateFinished(Ref<BattleWorkingData> wData, int32_t evtId) {
    // A started routine runs its first step inside the call: wait one step, so that `CurrentProc` holds this routine
    // and the phase's own `onEnter` has finished before anything is linked to it.
    co_yield TimingMgr::WaitEndOfFrame();
    // The working data goes back to its pool with the machine; an event is posted only to this battle's.
    const Lease<BattleWorkingData> machineData = wData;

    co_yield BattleWaitUntilDone(DoEnterProcedure(wData));
    if (IsReLoginEvent(evtId)) {
        co_yield BattleWaitUntilDone(DoReLoginProcedure(wData));
    } else if (IsReconnectEvent(evtId)) {
        co_yield BattleWaitUntilDone(DoReconnect(wData));
    } else {
        co_yield BattleWaitUntilDone(DoProcedure(wData));
    }
    ClearStateScope();
    co_yield BattleWaitUntilDone(DoExitProcedure(wData));

    const E_TRANSITIONEVT next = GetTransitionEvent(wData);
    if (next == E_TRANSITIONEVT::NORMAL_TRANSITION_END) co_return;
    if (const Ref<BattleWorkingData> data = machineData.Lock()) data->PostEvent(ToInt(next));
}

Wait QVBattleStateBase::BattleWaitUntilDone(Routine co) {
    return TimingMgr::BattleWaitUntilDone(std::move(co), CurrentProc, Segment::Manual);
}

Wait QVBattleStateBase::WaitUntilDone(RoutineHandle handle) {
    LinkFibers(handle);
    return TimingMgr::WaitUntilDone(handle);
}

RoutineHandle QVBattleStateBase::RunBattleFiberLink(Routine co) {
    return TimingMgr::RunBattleFiberLink(std::move(co), CurrentProc, Segment::Manual);
}

void QVBattleStateBase::LinkFibers(RoutineHandle handle) {
    if (handle.IsValid()) TimingMgr::LinkFibers(CurrentProc, handle);
}

void QVBattleStateBase::onEnter(Ref<BattleWorkingData> wData) {
    onEnterRegisterEvent(wData);
    const int32_t evtId = wData->EventId();
    CurrentProc = TimingMgr::RunBattleFiber(WaitSimpleStateFinished(wData, evtId), Segment::Manual);
}

void QVBattleStateBase::onUpdate(Ref<BattleWorkingData>) {}

void QVBattleStateBase::onExit(Ref<BattleWorkingData>) {
    TimingMgr::StopBattleFiber(std::exchange(CurrentProc, {}));
}

void QVBattleStateBase::ClearStateScope() {
    if (const Ref<Scope::QVScope> scope = mStateScope.Lock()) scope->Clear(true);
}

Routine QVBattleStateBase::WaitCacheDataTryingBattleEnd(Ref<QVBattleData> record, int32_t msgId, int32_t roundIndex) {
    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    // The cache's own rules: round 0 stands for round 1, whose deal step a battle or a cleared cache files first,
    // and a round that the cache has not reached yet is not looked into.
    const int32_t round = roundIndex == 0 ? 1 : roundIndex;
    Ref<BattleNetMsgCacheData> cached;
    while (round > cache->LocalRoundIndex || !cache->TryGetCacheData(msgId, round, cached)) {
        if (!record || record->HasBattleResult()) co_return;
        record->TryProcessBattleEndMsg();
        co_yield TimingMgr::WaitEndOfFrame();
    }
    // Cached now: the cache's wait runs its processor in its first step, with its log lines.
    co_yield TimingMgr::BattleWaitUntilDone(cache->WaitProcessCacheData(msgId, round));
}

void QVBattleStateBase::OnGetFromPool() {
    State::OnGetFromPool();
    InitScope(Format("globe.battle.stateMachine.{0}", StateTypeInt()));
    mStateScope = mCoScope();
}

void QVBattleStateBase::OnReturnToPool() {
    // A routine left running would reach this object once it serves another battle.
    TimingMgr::StopBattleFiber(std::exchange(CurrentProc, {}));
    ClearStateScope();
    mStateScope = nullptr;
    State::OnReturnToPool();
}

}  // namespace QVClient::Battle

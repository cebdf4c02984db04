/*
 * Runs the shared life cycle of an operation state machine: building it over its owner, clearing
 * its scope, and leading it in and out when the flow switches machines. The pending transition
 * event lives on the owner, while the current state id lives in the working data, so most steps
 * fetch that data first and do nothing without it. OnBeginSMExit drops a choice still pending in
 * `Normal`; CoOnSwitchSMExit and CoOnSwitchSMEnter then each run their hook and wait until the
 * machine stands in `Normal`.
 */
#include "battle/flow/qv_battle_op_sm_base.h"

#include "battle/flow/qv_battle_op_state_base.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

namespace {

// State ids are plain integers in the working data, so the enum values are cast once here for the
// comparisons below.
constexpr int32_t kNormal = static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::Normal);
constexpr int32_t kSpellSelecting = static_cast<int32_t>(QVBattleOpSMBase::E_STATEENUM::SpellSelecting);

}  // namespace

void QVBattleOpSMBase::InitStateMachine(Ref<QVOperationData> owner) {
    StateMachine::InitStateMachine(owner);
}

void QVBattleOpSMBase::BuildMachine(Ref<QVOperationData> owner, std::string_view scopePath) {
    // The qualified name runs this class's version even if a derived class overrides
    // InitStateMachine.
    QVBattleOpSMBase::InitStateMachine(owner);
    mStateMachineScope = Scope::QVScope::Create(scopePath);
    // ClearMachineScope reaches the scope by locking this second handle, so it does nothing before
    // a build or after the return to the pool.
    machineScope = mStateMachineScope;
}

void QVBattleOpSMBase::ClearMachineScope(bool remainChildren) {
    if (Ref<Scope::QVScope> scope = machineScope.Lock()) scope->Clear(remainChildren);
}

void QVBattleOpSMBase::OnReturnToPool() {
    StateMachine::OnReturnToPool();
    mStateMachineScope = nullptr;
    machineScope = nullptr;
}

void QVBattleOpSMBase::InitOnBattleStart() {}

// The end of the battle clears with `remainChildren` false, whereas the switches between machines
// pass true.
void QVBattleOpSMBase::UnInitOnBattleEnd() {
    ClearMachineScope(false);
}

Routine QVBattleOpSMBase::onSwitchSMEnter(Ref<OpWorkingData>) {
    co_return;
}

Routine QVBattleOpSMBase::onSwitchSMExit(Ref<OpWorkingData>) {
    ClearMachineScope(true);
    co_return;
}

Routine QVBattleOpSMBase::CoResetSMState(bool) {
    co_return;
}

void QVBattleOpSMBase::PostTransitionEvent(E_TRANSITIONEVT postEvent) {
    if (Ref<OpWorkingData> data = mWorkingData()) data->owner()->PostTransitionEvent(postEvent);
}

// Missing working data or a missing owner reads as NONE, the same as no pending transition.
QVBattleOpSMBase::E_TRANSITIONEVT QVBattleOpSMBase::QueryTransitionEvent() const {
    Ref<OpWorkingData> data = mWorkingData();
    if (!data || !data->owner()) return E_TRANSITIONEVT::NONE;
    return data->owner()->CurrentTransitionEvent();
}

void QVBattleOpSMBase::ResetWorkingData() {
    const Ref<OpWorkingData> data = mWorkingData();
    if (!data) return;
    const Ref<QVOperationData> owner = data->owner();
    // The event lives on the owner, so redefining the working data alone would leave an old choice
    // pending in the restarted machine.
    if (owner) owner->PostTransitionEvent(E_TRANSITIONEVT::NONE);
    data->Define(owner, mInitStateId());
}

Ref<QVBattleOpStateBase> QVBattleOpSMBase::GetCurrentState() const {
    const Ref<OpWorkingData> data = mWorkingData();
    if (!data) return nullptr;
    // Gives null when no state has the current id or when the state is not a QVBattleOpStateBase,
    // so callers must check.
    return dynamic_cast<QVBattleOpStateBase*>(getStateById(data->CurStateId()).Get());
}

void QVBattleOpSMBase::OnBeginSMExit() {
    ClearMachineScope(true);
    const Ref<OpWorkingData> data = mWorkingData();
    // In a state other than `Normal` the event is left alone, so that state can still finish its
    // transition.
    if (!data || QueryTransitionEvent() == E_TRANSITIONEVT::NONE || data->CurStateId() != kNormal) return;
    // `Normal` has chosen a transition that it has not handed over yet: drop it with what it showed.
    const Ref<QVOperationData> owner = data->owner();
    if (owner && owner->CurStateOpType() == QVBattleOpStateBase::E_STATEOPTYPE::OPERATIONABLE) {
        if (const Ref<Battle::BattleFullField> field = BattleDataManager::Ins()->BattleFullField())
            field->HideAvailablePutArea(GlobalDataDefine::BATTLECAMP_ME());
        BattleAPI::FireEventHideAllSlotSelectEffect();
    }
    // The event is cleared before the state's running procedure is stopped.
    PostTransitionEvent(E_TRANSITIONEVT::NONE);
    if (const Ref<QVBattleOpStateBase> state = GetCurrentState()) state->StopCurrentProc();
}

Routine QVBattleOpSMBase::CoOnSwitchSMExit() {
    const Ref<QVBattleOpSMBase> self = this;
    // Holds a reference to the machine while the coroutine is suspended between frames.
    const Ref<OpWorkingData> data = mWorkingData();
    if (!data) co_return;
    // A state may have handed its event over just as the switch began (a drop at the deadline). The machine takes it
    // first, so that the way out is chosen for the state that the event leads to.
    if (data->EventId() != FSMDefine::INVALID_EVT_ID) Update(0);
    ClearMachineScope(true);
    co_yield TimingMgr::BattleWaitUntilDone(onSwitchSMExit(data));
    if (const Ref<QVOperationData> owner = data->owner()) {
        // The next operation type is set only after the exit hook has finished, so the hook still
        // sees the old one.
        owner->SetCurStateOpType(
            static_cast<QVBattleOpStateBase::E_STATEOPTYPE>(BattleDataManager::Ins()->GetNextOpIndex()));
    }
    co_yield TimingMgr::BattleWaitUntilDone(WaitStateEnterNormal(data));
    // Clears a second time for whatever entered the scope while the machine was finding its way
    // back to `Normal`.
    ClearMachineScope(true);
}

Routine QVBattleOpSMBase::CoOnSwitchSMEnter() {
    const Ref<QVBattleOpSMBase> self = this;
    const Ref<OpWorkingData> data = mWorkingData();
    if (!data) co_return;
    co_yield TimingMgr::BattleWaitUntilDone(onSwitchSMEnter(data));
    co_yield TimingMgr::BattleWaitUntilDone(WaitStateEnterNormal(data));
}

// The waits end too once the working data has gone back to its pool, which ends the battle's input.

Routine QVBattleOpSMBase::WaitStateEnterNormal(Ref<OpWorkingData> wData) {
    const Lease<OpWorkingData> data = wData;
    while (data && data->CurStateId() != kNormal) co_yield TimingMgr::WaitEndOfFrame();
}

Routine QVBattleOpSMBase::WaitStateSpellSelecting(Ref<OpWorkingData> wData) {
    const Lease<OpWorkingData> data = wData;
    while (data && data->CurStateId() != kSpellSelecting) co_yield TimingMgr::WaitEndOfFrame();
}

Routine QVBattleOpSMBase::WaitTransitionEventGen(Ref<OpWorkingData> wData) {
    const Lease<OpWorkingData> data = wData;
    // A lost owner ends the wait as well, so the caller cannot take its return as proof that an
    // event exists.
    while (data && data->owner() && data->owner()->CurrentTransitionEvent() == E_TRANSITIONEVT::NONE)
        co_yield TimingMgr::WaitEndOfFrame();
}

int32_t QVBattleOpSMBase::mInitStateId() const {
    return kNormal;
}

}  // namespace QVClient::Battle

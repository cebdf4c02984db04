/*
 * Ties the battle's phase machine to its event scope and answers questions about the current
 * phase. A weak reconnect arrives through the scope's listener and is passed to whichever phase is
 * current, together with the working data. Initialisation must come first, since most calls here
 * do nothing or give a fallback without working data.
 */
#include "battle/flow/qv_battle_state_machine_base.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_state_base.h"
#include "events/qv_scope.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

namespace {

// `UnInitOnBattleEnd` walks this path piece by piece, so a change here must be made there too.
constexpr const char* STATE_MACHINE_SCOPE = "globe.battle.stateMachine";

}  // namespace

void QVBattleStateMachineBase::InitStateMachine(Ref<QVBattleData> owner) {
    StateMachine::InitStateMachine(owner);
    mStateMachineScope = Scope::QVScope::Create(STATE_MACHINE_SCOPE);
    // The weak capture lets the listener outlive the machine: an event arriving afterwards is
    // ignored.
    mStateMachineScope->Listen<EventBattleWeakReconSuc>([self = Weak(this)](EventBattleWeakReconSuc& evt) {
        if (self) self->onBattleWeakReconnectSuccess(evt);
    });
}

void QVBattleStateMachineBase::UnInitOnBattleEnd() {
    // Looked up by path: a scope held from `InitStateMachine` may have gone back to its pool with "globe.battle".
    const Ref<Scope::QVScope> battle = Scope::QVScope::Globe()->GetChild("battle");
    if (const Ref<Scope::QVScope> scope = battle ? battle->GetChild("stateMachine") : nullptr) scope->Clear(false);
    mStateMachineScope = nullptr;
}

void QVBattleStateMachineBase::onBattleWeakReconnectSuccess(EventBattleWeakReconSuc& evtParam) {
    if (const Ref<QVBattleStateBase> state = GetCurrentState()) state->Reconnect(evtParam, mWorkingData());
}

Ref<QVBattleStateBase> QVBattleStateMachineBase::GetCurrentState() const {
    const Ref<FSMWorkingData<QVBattleData>> data = mWorkingData();
    if (!data) return nullptr;
    return Cast<QVBattleStateBase>(FindState(data->CurStateId()));
}

int32_t QVBattleStateMachineBase::QueryCurrentStateId() const {
    const Ref<QVBattleStateBase> state = GetCurrentState();
    return state ? state->StateTypeInt() : static_cast<int32_t>(E_STATEENUM::MAX);
}

void QVBattleStateMachineBase::PostEvent(E_TRANSITIONEVT evtId) {
    // Without working data the event is dropped, not kept for later.
    if (Ref<FSMWorkingData<QVBattleData>> data = mWorkingData()) data->PostEvent(static_cast<int32_t>(evtId));
}

bool QVBattleStateMachineBase::GetReconnectDataFlag() const {
    const Ref<FSMWorkingData<QVBattleData>> data = mWorkingData();
    // Missing data and Init (0) answer true here, Pre (1) below; from ChangeCard (2) on the answer
    // is false.
    if (!data || data->CurStateId() == static_cast<int32_t>(E_STATEENUM::Init)) return true;
    return data->CurStateId() == static_cast<int32_t>(E_STATEENUM::Pre);
}

int32_t QVBattleStateMachineBase::mInitStateId() const {
    return static_cast<int32_t>(E_STATEENUM::Init);
}

}  // namespace QVClient::Battle

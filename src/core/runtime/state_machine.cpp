/*
 * Runs a state machine step by step: the current state's update hook, then the pending event,
 * whose target comes from that state's transition table. The working data carries the current
 * state, the last state and the event from step to step, with reserved numbers for no event and
 * for the first entry. Since a hook may give the machine back to the pool, the lease on the data
 * is tested again after a hook before the data is used.
 */
#include "core/runtime/state_machine.h"

#include "core/log/log_util.h"
#include "engine/object/log.h"

namespace QVClient {

int32_t FSMWorkingDataBase::CurStateId() const {
    return curStateId;
}

int32_t FSMWorkingDataBase::LastStateId() const {
    return lastStateId;
}

int32_t FSMWorkingDataBase::EventId() const {
    return eventId;
}

void FSMWorkingDataBase::DefineFor(Ref<Object> owner, int32_t initStateId) {
    ownerObject = owner;
    curStateId = initStateId;
    lastStateId = FSMDefine::INVALID_STATE_ID;
    // Leaves the initial event pending, so that the next `Update` enters the start state.
    eventId = FSMDefine::INIT_EVT_ID;
}

void FSMWorkingDataBase::PostEvent(int32_t evtId) {
    eventId = evtId;
}

void FSMWorkingDataBase::ChangeState(int32_t newStateId) {
    lastStateId = std::exchange(curStateId, newStateId);
}

void FSMWorkingDataBase::Reset() {
    ownerObject = nullptr;
    curStateId = lastStateId = FSMDefine::INVALID_STATE_ID;
    eventId = FSMDefine::INVALID_EVT_ID;
}

void FSMWorkingDataBase::OnReturnToPool() {
    Reset();
}

void StateBase::StoreTransition(int32_t evtCode, int32_t targetStateID) {
    auto [stored, added] = mDictTransitions.try_emplace(evtCode, Transition{StateTypeInt(), targetStateID});
    if (added) return;
    // The numbers logged are those of the transition that stays, not of the one refused.
    LogUtil::Error("Transition Repeadted ! SrcStateId:{0}, DstStateId:{1}", stored->second.SrcStateId,
                   stored->second.DstStateId);
}

int32_t StateBase::TryHandleEvent(int32_t evtTypeId) const {
    auto found = mDictTransitions.find(evtTypeId);
    return found == mDictTransitions.end() ? FSMDefine::INVALID_STATE_ID : found->second.DstStateId;
}

void StateBase::OnReturnToPool() {
    QVLuaCoRountine::OnReturnToPool();
    mDictTransitions.clear();
}

void StateMachineBase::StoreState(Ref<StateBase> state) {
    if (mDictAllStates.try_emplace(state->StateTypeInt(), state).second) return;
    engine::Log::Error("RegisterState Duplicate! TypeInt : {0}", state->StateTypeInt());
}

Ref<StateBase> StateMachineBase::FindState(int32_t id) const {
    auto found = mDictAllStates.find(id);
    return found == mDictAllStates.end() ? nullptr : found->second;
}

void StateMachineBase::Update(float) {
    // Any hook may end the machine, and with it this hand-out of the working data.
    const Ref<StateMachineBase> self = this;
    const Lease<FSMWorkingDataBase> data = workingData;
    if (!data) return;
    if (Ref<StateBase> state = FindState(data->CurStateId())) state->RunHook(StateBase::Hook::Update, *data.Lock());
    // Read after the update hook, so an event posted there is handled in the same step.
    if (!data || data->EventId() == FSMDefine::INVALID_EVT_ID) return;
    HandlePendingEvent(data);
    // An event that led nowhere is cleared too, so it is reported once and not at each step.
    if (data) data->PostEvent(FSMDefine::INVALID_EVT_ID);
}

void StateMachineBase::HandlePendingEvent(const Lease<FSMWorkingDataBase>& data) {
    const Ref<StateBase> current = FindState(data->CurStateId());
    if (current && data->EventId() == FSMDefine::INIT_EVT_ID) {
        current->RunHook(StateBase::Hook::Enter, *data.Lock());
        return;
    }
    const int32_t targetId = current ? current->TryHandleEvent(data->EventId()) : FSMDefine::INVALID_STATE_ID;
    const Ref<StateBase> target = FindState(targetId);
    if (!target) {
        LogUtil::Error("Handle FSM EventFailed! StateType : {0}, EventId : {1} SMType: {2}", data->CurStateId(),
                       data->EventId(), GetType().FullName());
        return;
    }
    current->RunHook(StateBase::Hook::Exit, *data.Lock());
    if (!data) return;
    // The change falls between the hooks. Going from 1 to 2, the exit hook still sees 1 as
    // current, and the enter hook sees 2 as current and 1 as last.
    data->ChangeState(targetId);
    target->RunHook(StateBase::Hook::Enter, *data.Lock());
}

void StateMachineBase::OnReturnToPool() {
    // The map is emptied before the states go back, so nothing that runs during their return can
    // find them here.
    for (const auto& [id, state] : std::exchange(mDictAllStates, {})) state->ReturnToPool();
    if (auto data = std::exchange(workingData, nullptr)) data->ReturnToPool();
}

}  // namespace QVClient

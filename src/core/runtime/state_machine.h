// A pooled state machine with integer states and events, of which at most one is pending.
//
//   void DoorMachine::InitStateMachine(Ref<Door> door) {
//       RegisterState(MemObjPool<Closed>::GetObj()->AddTransition(kPush, kOpen));
//       RegisterState(MemObjPool<Open>::GetObj());
//       StateMachine::InitStateMachine(door);
//   }
//
// `T` is the class of the object that the machine works for. The templates only add that type; the logic is in the
// bases, where it can be replaced at run time like any other method.

#pragma once

#include <limits>
#include <map>

#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/qv_lua_co_rountine.h"

namespace QVClient {

struct FSMDefine {
    static constexpr int32_t INVALID_STATE_ID = std::numeric_limits<int32_t>::min();
    static constexpr int32_t INVALID_EVT_ID = std::numeric_limits<int32_t>::min();
    /// Enters the current state without leaving any.
    static constexpr int32_t INIT_EVT_ID = std::numeric_limits<int32_t>::max();
};

struct Transition {
    int32_t SrcStateId = 0;
    int32_t DstStateId = 0;
};

class FSMWorkingDataBase : public PooledObject {
public:
    int32_t CurStateId() const;
    int32_t LastStateId() const;
    int32_t EventId() const;

    /// Replaces the pending event. One posted from `onEnter` or `onExit` is lost.
    void PostEvent(int32_t evtId);
    void ChangeState(int32_t newStateId);
    void Reset();

protected:
    void DefineFor(Ref<Object> owner, int32_t initStateId);
    void OnReturnToPool() override;

    Weak<Object> ownerObject;  // the owner holds the machine

private:
    int32_t curStateId = 0;
    int32_t lastStateId = 0;
    int32_t eventId = 0;
};

class StateBase : public QVLuaCoRountine {
public:
    virtual int32_t StateTypeInt() const = 0;

    /// The state that the event leads to, or `INVALID_STATE_ID`.
    int32_t TryHandleEvent(int32_t evtTypeId) const;

protected:
    enum class Hook { Enter, Update, Exit };

    void StoreTransition(int32_t evtCode, int32_t targetStateID);
    void OnReturnToPool() override;

private:
    friend class StateMachineBase;

    virtual void RunHook(Hook hook, FSMWorkingDataBase& data) = 0;

    std::map<int32_t, Transition> mDictTransitions;
};

class StateMachineBase : public PooledObject {
public:
    /// Runs the current state's `onUpdate` and then the pending event, so the first state is updated once before it is
    /// entered.
    virtual void Update(float delta);

protected:
    virtual int32_t mInitStateId() const = 0;

    void StoreState(Ref<StateBase> state);
    Ref<StateBase> FindState(int32_t id) const;
    /// Gives back the states and the working data. No `onExit` runs.
    void OnReturnToPool() override;

    Ref<FSMWorkingDataBase> workingData;

private:
    void HandlePendingEvent(const Lease<FSMWorkingDataBase>& data);

    std::map<int32_t, Ref<StateBase>> mDictAllStates;
};

template <class T>
class FSMWorkingData final : public FSMWorkingDataBase {
public:
    Ref<T> owner() const { return static_cast<T*>(ownerObject.Lock().Get()); }
    void Define(Ref<T> owner, int32_t initStateId) { DefineFor(owner, initStateId); }
};

template <class T>
class State : public StateBase {
public:
    /// A second transition for the same event is logged and ignored.
    Ref<State> AddTransition(int32_t evtCode, int32_t targetStateID) {
        StoreTransition(evtCode, targetStateID);
        return this;
    }

    void Enter(Ref<FSMWorkingData<T>> wData) { onEnter(wData); }
    void Update(Ref<FSMWorkingData<T>> wData) { onUpdate(wData); }
    void Exit(Ref<FSMWorkingData<T>> wData) { onExit(wData); }

protected:
    virtual void onEnter(Ref<FSMWorkingData<T>>) {}
    virtual void onUpdate(Ref<FSMWorkingData<T>>) {}
    virtual void onExit(Ref<FSMWorkingData<T>>) {}

private:
    void RunHook(Hook hook, FSMWorkingDataBase& data) final {
        Ref<FSMWorkingData<T>> wData = static_cast<FSMWorkingData<T>*>(&data);
        switch (hook) {
            case Hook::Enter: return Enter(wData);
            case Hook::Update: return Update(wData);
            case Hook::Exit: return Exit(wData);
        }
    }
};

template <class T>
class StateMachine : public StateMachineBase {
public:
    /// An override registers the states and calls this too.
    virtual void InitStateMachine(Ref<T> owner) {
        workingData = MemObjPool<FSMWorkingData<T>>::GetObj();
        mWorkingData()->Define(owner, mInitStateId());
    }

    /// A second state with the same id is logged and not taken over.
    Ref<StateMachine> RegisterState(Ref<State<T>> state) {
        StoreState(state);
        return this;
    }

    /// None before `InitStateMachine`, and once the machine has been given back.
    Ref<FSMWorkingData<T>> mWorkingData() const { return static_cast<FSMWorkingData<T>*>(workingData.Get()); }

protected:
    Ref<State<T>> getStateById(int32_t id) const { return static_cast<State<T>*>(FindState(id).Get()); }
};

}  // namespace QVClient

/*
 * Checks the order in which a small two-state machine updates, leaves and enters its states, and
 * how it treats surplus events, duplicates and being returned to its pool while running. The
 * states write to a history string on the Door that owns them, and each Update of the fixture
 * returns and clears that string. The door's onEnter hook lets a test act from inside a
 * transition.
 */
#include "core/runtime/state_machine.h"

#include "support/game/game_fixture.h"

namespace QVClient {
namespace {

struct Door : Object {
    std::string history;
    Delegate<void()> onEnter;
};

using Data = FSMWorkingData<Door>;

template <int32_t id>
class DoorState : public State<Door> {
    int32_t StateTypeInt() const override { return id; }
    float GetTime() const override { return 0; }
    void onUpdate(Ref<Data> data) override { data->owner()->history += Format("update{0} ", id); }
    void onExit(Ref<Data> data) override { data->owner()->history += Format("exit{0} ", id); }
    void onEnter(Ref<Data> data) override {
        // Logs the machine's current id rather than the template's, which shows that the current
        // state has already changed when onEnter runs.
        data->owner()->history += Format("enter{0} ", data->CurStateId());
        data->owner()->onEnter();
    }
};

constexpr int32_t kPush = 5;

class DoorMachine : public StateMachine<Door> {
public:
    using StateMachine::getStateById;

    void InitStateMachine(Ref<Door> door) override {
        // State 1 leads to state 2 on kPush. State 2 has no transitions, so any event there fails.
        RegisterState(MemObjPool<DoorState<1>>::GetObj()->AddTransition(kPush, 2))
            ->RegisterState(MemObjPool<DoorState<2>>::GetObj());
        StateMachine::InitStateMachine(door);
    }

private:
    int32_t mInitStateId() const override { return 1; }
};

class StateMachineTest : public testing_support::GameFixture {
protected:
    StateMachineTest() {
        machine->InitStateMachine(door);
        data = machine->mWorkingData();
    }

    std::string Update() {
        machine->Update(0);
        return std::exchange(door->history, {});
    }

    Ref<Door> door = Make<Door>();
    Ref<DoorMachine> machine = MemObjPool<DoorMachine>::GetObj();
    Ref<Data> data;
};

TEST_F(StateMachineTest, UpdatesFirstAndHandlesOnlyTheLastEvent) {
    EXPECT_EQ(Update(), "update1 enter1 ");
    // Posts from inside the entry that the next Update makes. That event is dropped: afterwards
    // EventId is invalid and the machine is still in state 2.
    door->onEnter = [&] { data->PostEvent(kPush); };
    // Overwritten by the next post before any update. State 1 has no transition for 6, so handling
    // it would log an error.
    data->PostEvent(6);
    data->PostEvent(kPush);
    EXPECT_EQ(Update(), "update1 exit1 enter2 ");
    EXPECT_EQ(data->LastStateId(), 1);
    EXPECT_EQ(data->EventId(), FSMDefine::INVALID_EVT_ID);

    data->PostEvent(kPush);
    EXPECT_EQ(Update(), "update2 ");
    EXPECT_TRUE(TakeError("Handle FSM EventFailed! StateType : 2, EventId : 5 SMType: QVClient.DoorMachine"));
}

TEST_F(StateMachineTest, DuplicatesAreLoggedAndTheFirstStays) {
    Ref<State<Door>> first = machine->getStateById(1);
    machine->RegisterState(Make<DoorState<1>>());
    first->AddTransition(kPush, 1);
    EXPECT_TRUE(TakeError("RegisterState Duplicate! TypeInt : 1"));
    EXPECT_TRUE(TakeError("Transition Repeadted ! SrcStateId:1, DstStateId:2"));
    // Still 2: neither the second state with id 1 nor the second transition for kPush replaced the
    // first.
    EXPECT_EQ(machine->getStateById(1)->TryHandleEvent(kPush), 2);
}

TEST_F(StateMachineTest, MayBeGivenBackFromAHookAndStartedAgain) {
    Ref<State<Door>> state = machine->getStateById(1);
    door->onEnter = [&] {
        // Resets the data and the states while Update is still on the stack. The same machine then
        // comes back from the pool and starts again, and the rest of the old Update must not use
        // up its new initial event.
        machine->ReturnToPool();
        EXPECT_EQ(data->CurStateId(), FSMDefine::INVALID_STATE_ID);
        EXPECT_EQ(state->TryHandleEvent(kPush), FSMDefine::INVALID_STATE_ID);
        MemObjPool<DoorMachine>::GetObj()->InitStateMachine(door);
    };
    EXPECT_EQ(Update(), "update1 enter1 ");
    EXPECT_EQ(machine->mWorkingData()->EventId(), FSMDefine::INIT_EVT_ID);
}

}  // namespace
}  // namespace QVClient

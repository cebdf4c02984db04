#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_state_base.h"
#include "battle/flow/qv_battle_state_machines.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "net/routing/reconnect_events.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

using Phase = QVBattleStateMachineBase::E_STATEENUM;
using Evt = QVBattleStateMachineBase::E_TRANSITIONEVT;

/// What the probe phases did, in order, and what they are told to do.
struct Script : Object {
    std::vector<std::string> journal;
    /// A phase's main procedure goes on only once this is set and the phase is not held.
    bool release = true;
    std::set<Phase> held;
    /// Holds every enter procedure.
    bool holdEnter = false;
    /// The answer of every probe's weak-reconnect check.
    Evt reconnectAnswer = Evt::RECON_EVT_END;
    /// Replaces a phase's usual choice of transition.
    std::map<Phase, Evt> next;
    /// Called once by the phase's next main procedure, which yields its answer.
    std::map<Phase, std::function<Wait(QVBattleStateBase&)>> onMain;
};

/// A phase that notes each procedure it runs and, once released, posts the event that follows it.
template <Phase P, Evt Next>
class Probe : public QVBattleStateBase {
public:
    int32_t StateTypeInt() const override { return static_cast<int32_t>(P); }
    Routine DoEnterProcedure(Ref<BattleWorkingData>) override {
        Note("enter");
        while (script->holdEnter) co_yield TimingMgr::WaitEndOfFrame();
        Note("enter done");
    }
    Routine DoProcedure(Ref<BattleWorkingData>) override {
        Note("main");
        if (auto hook = script->onMain.extract(P)) co_yield hook.mapped()(*this);
        while (!script->release || script->held.contains(P)) co_yield TimingMgr::WaitEndOfFrame();
        Note("main done");
    }
    Routine DoReLoginProcedure(Ref<BattleWorkingData>) override {
        Note("relogin");
        co_return;
    }
    Routine DoReconnect(Ref<BattleWorkingData>) override {
        Note("reconnect");
        co_return;
    }
    E_TRANSITIONEVT OnReconnect(EventBattleWeakReconSuc&, Ref<BattleWorkingData>) override {
        return script->reconnectAnswer;
    }
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>&) override {
        const auto chosen = script->next.find(P);
        return chosen == script->next.end() ? Next : chosen->second;
    }

    Ref<Script> script;

private:
    void Note(std::string_view what) { script->journal.push_back(Format("{0} {1}", static_cast<int32_t>(P), what)); }
};

/// Init, Pre, then an Embattle that may be re-entered by reconnect and goes on to a terminal Result.
template <class Flavour>
class ProbeMachine : public Flavour {
public:
    void InitStateMachine(Ref<QVBattleData> owner) override {
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the probes below stand in for the flavour's own phases.
        QVBattleStateMachineBase::InitStateMachine(owner);
        Add<Probe<Phase::Init, Evt::INIT_2_PRE>>()->AddTransition(0, 1)->AddTransition(11, 1);
        Add<Probe<Phase::Pre, Evt::RELOGIN_PRE_2_EMBATTLE>>()->AddTransition(13, 4)->AddTransition(1, 4);
        Add<Probe<Phase::Embattle, Evt::EMBATTLE_2_RESULT>>()->AddTransition(7, 6)->AddTransition(20, 4);
        Add<Probe<Phase::Result, Evt::NORMAL_TRANSITION_END>>();
    }

    Ref<Script> script = Make<Script>();

private:
    template <class T>
    Ref<State<QVBattleData>> Add() {
        Ref<T> state = this->template CreateState<T>();
        state->script = script;
        this->RegisterState(state);
        return state;
    }
};

/// Opens the registered states to the test.
template <class Flavour>
class Exposed : public Flavour {
public:
    using StateMachine<QVBattleData>::getStateById;
};

class BattlePhaseMachineTest : public testing_support::GameFixture {
protected:
    static constexpr float kStep = 0.0625f;

    BattlePhaseMachineTest() {
        SetFrameTime(kStep);
        TimingMgr::Ins()->InitOnBattleStart();
    }
    ~BattlePhaseMachineTest() override {
        if (machine) machine->ReturnToPool();
        TimingMgr::Ins()->UnInitOnBattleEnd();
    }

    template <class Machine>
    Ref<Machine> Start() {
        Ref<Machine> made = MemObjPool<Machine>::GetObj();
        made->InitStateMachine(record);
        machine = made;
        return made;
    }

    /// One logic tick, then one battle step, as the root runs them.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Step();
            machine->Update(kStep);
            TimingMgr::Ins()->Update(kStep);
        }
    }

    /// Whether the condition came true within that many frames.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 20) {
        for (int frames = 0; frames < maxFrames; ++frames) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    Ref<QVBattleData> record = Make<QVBattleData>();
    Ref<QVBattleStateMachineBase> machine;
};

TEST_F(BattlePhaseMachineTest, AFreshBattleEntersInitAndAdvancesOnePhasePerTick) {
    const auto probe = Start<ProbeMachine<QVSyncBattleSM>>();
    EXPECT_EQ(probe->QueryCurrentStateId(), 0);
    EXPECT_TRUE(probe->GetReconnectDataFlag());

    ASSERT_TRUE(FramesUntil([&] { return probe->script->journal.size() == 4; }));
    EXPECT_EQ(probe->script->journal, (std::vector<std::string>{"0 enter", "0 enter done", "0 main", "0 main done"}));
    // The event that Init posted is handled by the next tick.
    EXPECT_EQ(probe->QueryCurrentStateId(), 0);
    ASSERT_TRUE(FramesUntil([&] { return probe->QueryCurrentStateId() == 1; }));
    EXPECT_TRUE(probe->GetReconnectDataFlag());

    // Pre was entered by a normal event, so it ran its main procedure; it chose a re-login transition.
    ASSERT_TRUE(FramesUntil([&] { return probe->QueryCurrentStateId() == 4; }));
    EXPECT_EQ(probe->script->journal[7], "1 main done");
    EXPECT_FALSE(probe->GetReconnectDataFlag());
    ASSERT_TRUE(FramesUntil([&] { return probe->QueryCurrentStateId() == 6; }));
    EXPECT_EQ(probe->script->journal[10], "4 relogin");
    // Result posts nothing, so the machine stays.
    Frame(5);
    EXPECT_EQ(probe->QueryCurrentStateId(), 6);
}

TEST_F(BattlePhaseMachineTest, OnlyTheLaterOfTwoPostedEventsIsHandled) {
    const auto probe = Start<ProbeMachine<QVSyncBattleSM>>();
    probe->script->release = false;
    ASSERT_TRUE(FramesUntil([&] { return probe->script->journal.size() == 3; }));
    probe->PostEvent(Evt::RELOGIN_INIT_2_PRE);
    probe->PostEvent(Evt::INIT_2_PRE);
    Frame();
    EXPECT_EQ(probe->QueryCurrentStateId(), 1);
    // An event that the phase does not know is logged and leaves it where it is.
    probe->PostEvent(Evt::ACTING_2_DEAL);
    Frame();
    EXPECT_TRUE(TakeError("Handle FSM EventFailed!"));
    EXPECT_EQ(probe->QueryCurrentStateId(), 1);
}

TEST_F(BattlePhaseMachineTest, AWeakReconnectReentersTheSamePhaseWhoseNewRunIsNotKilled) {
    const auto probe = Start<ProbeMachine<QVAsyncBattleSM>>();
    probe->script->next[Phase::Pre] = Evt::PRE_2_CHANGE;
    probe->script->held.insert(Phase::Embattle);
    ASSERT_TRUE(
        FramesUntil([&] { return !probe->script->journal.empty() && probe->script->journal.back() == "4 main"; }));
    probe->script->journal.clear();

    // Ignored: the phase keeps running.
    Scope::GameEventService::Fire(EventBattleWeakReconSuc{.TargetState = Phase::Embattle});
    Frame(2);
    EXPECT_EQ(probe->QueryCurrentStateId(), 4);
    EXPECT_TRUE(probe->script->journal.empty());

    probe->script->held.clear();
    probe->script->reconnectAnswer = Evt::RECON_EMBATTLE_2_EMBATTLE;
    Scope::GameEventService::Fire(EventBattleWeakReconSuc{.TargetState = Phase::Embattle});
    // The second run of the same state object linked its procedures to itself, not to the routine it replaced.
    ASSERT_TRUE(FramesUntil([&] { return probe->QueryCurrentStateId() == 6; }));
    const std::vector<std::string> journal = probe->script->journal;
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "4 enter");
    EXPECT_EQ(journal[1], "4 enter done");
    EXPECT_EQ(journal[2], "4 reconnect");
    EXPECT_EQ(TimesLogged("DoReconnect! BattleType : None | CurState : Embattle | TargetState Embattle | "
                          "TransitionEvt : RECON_EMBATTLE_2_EMBATTLE"),
              1);
}

TEST_F(BattlePhaseMachineTest, LeavingAPhaseStopsTheProceduresOfItsRun) {
    const auto probe = Start<ProbeMachine<QVSyncBattleSM>>();
    probe->script->next[Phase::Pre] = Evt::PRE_2_CHANGE;
    ASSERT_TRUE(FramesUntil([&] { return probe->QueryCurrentStateId() == 4; }));
    probe->script->holdEnter = true;
    Frame(3);
    probe->script->journal.clear();

    probe->script->reconnectAnswer = Evt::RECON_EMBATTLE_2_EMBATTLE;
    Scope::GameEventService::Fire(EventBattleWeakReconSuc{.TargetState = Phase::Embattle});
    Frame(3);
    probe->script->reconnectAnswer = Evt::RECON_EVT_END;
    probe->script->holdEnter = false;
    ASSERT_TRUE(FramesUntil([&] { return probe->QueryCurrentStateId() == 6; }));
    // Only the new run's enter procedure finished: the first run's went with it.
    const std::vector<std::string>& journal = probe->script->journal;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "4 enter done"), 1) << testing::PrintToString(journal);
}

Routine Endless() {
    while (true) co_yield TimingMgr::WaitEndOfFrame();
}

TEST_F(BattlePhaseMachineTest, WhatAPhaseTiesToItsRunEndsWithTheRunHoweverItEnds) {
    // Started linked, linked afterwards or waited for through the frame, a routine ends with the phase's run, whether
    // a reconnect stops that run or it ends by itself; one started on the battle scheduler without a tie runs on.
    for (bool stopped : {true, false}) {
        SCOPED_TRACE(stopped);
        const auto probe = Start<ProbeMachine<QVSyncBattleSM>>();
        probe->script->next[Phase::Pre] = Evt::PRE_2_CHANGE;
        probe->script->held.insert(Phase::Embattle);
        std::vector<RoutineHandle> tied;
        RoutineHandle loose;
        probe->script->onMain[Phase::Embattle] = [&](QVBattleStateBase& phase) {
            tied.push_back(phase.RunBattleFiberLink(Endless()));
            tied.push_back(TimingMgr::RunBattleFiber(Endless(), Segment::Manual));
            phase.LinkFibers(tied.back());
            loose = TimingMgr::RunBattleFiber(Endless(), Segment::Manual);
            if (!stopped) return Wait::NextRun();
            tied.push_back(TimingMgr::RunBattleFiber(Endless(), Segment::RealTime));
            return phase.WaitUntilDone(tied.back());
        };
        ASSERT_TRUE(FramesUntil([&] { return loose.IsValid(); }));
        Frame(2);
        for (RoutineHandle routine : tied) EXPECT_TRUE(routine.IsRunning());

        if (stopped) {
            probe->script->reconnectAnswer = Evt::RECON_EMBATTLE_2_EMBATTLE;
            Scope::GameEventService::Fire(EventBattleWeakReconSuc{.TargetState = Phase::Embattle});
        } else {
            probe->script->held.clear();
        }
        ASSERT_TRUE(FramesUntil([&] { return probe->QueryCurrentStateId() == 6; }));
        for (RoutineHandle routine : tied) EXPECT_FALSE(routine.IsRunning());
        EXPECT_TRUE(loose.IsRunning());
        loose.Kill();
        machine->ReturnToPool();
        machine = nullptr;
    }
}

TEST_F(BattlePhaseMachineTest, AReplayIgnoresWeakReconnects) {
    const auto probe = Start<ProbeMachine<QVRecordBattleSM>>();
    probe->script->release = false;
    probe->script->reconnectAnswer = Evt::RECON_EMBATTLE_2_EMBATTLE;
    ASSERT_TRUE(FramesUntil([&] { return probe->script->journal.size() == 3; }));
    Scope::GameEventService::Fire(EventBattleWeakReconSuc{.TargetState = Phase::Embattle});
    Frame(3);
    EXPECT_EQ(probe->QueryCurrentStateId(), 0);
    EXPECT_EQ(probe->script->journal, (std::vector<std::string>{"0 enter", "0 enter done", "0 main"}));
}

TEST_F(BattlePhaseMachineTest, AStateScopeHandedBackAtBattleEndIsNeverClearedAgain) {
    const auto probe = Start<ProbeMachine<QVSyncBattleSM>>();
    Frame();
    probe->UnInitOnBattleEnd();
    EXPECT_EQ(Scope::QVScope::Find("globe.battle.stateMachine")->GetChild("0"), nullptr);

    // Someone else now owns a scope of the same path, as the next battle's phase would.
    int heard = 0;
    const Ref<Scope::QVScope> next = Scope::QVScope::Create("globe.battle.stateMachine.0");
    next->Listen<EventBattleWeakReconSuc>([&](EventBattleWeakReconSuc&) { ++heard; });
    probe->ReturnToPool();
    machine = nullptr;
    Scope::GameEventService::Fire(EventBattleWeakReconSuc{});
    EXPECT_EQ(heard, 1);
    Scope::QVScope::Clear("globe.battle");
}

TEST_F(BattlePhaseMachineTest, EachFlavourKnowsItsTransitions) {
    struct Edge {
        Phase from;
        Evt event;
        Phase to;
    };
    const std::vector<Edge> normal = {
        {Phase::Init, Evt::INIT_2_PRE, Phase::Pre},
        {Phase::Pre, Evt::PRE_2_CHANGE, Phase::ChangeCard},
        {Phase::ChangeCard, Evt::CHANGE_2_DEAL, Phase::Deal},
        {Phase::ChangeCard, Evt::CHANGE_2_RESULT, Phase::Result},
        {Phase::Deal, Evt::DEAL_2_EMBATTLE, Phase::Embattle},
        {Phase::Deal, Evt::DEAL_2_RESULT, Phase::Result},
        {Phase::Embattle, Evt::EMBATTLE_2_ACTING, Phase::Acting},
        {Phase::Embattle, Evt::EMBATTLE_2_RESULT, Phase::Result},
        {Phase::Acting, Evt::ACTING_2_DEAL, Phase::Deal},
        {Phase::Acting, Evt::ACTING_2_RESULT, Phase::Result},
    };
    const std::vector<Edge> recovery = {
        {Phase::Init, Evt::RELOGIN_INIT_2_PRE, Phase::Pre},
        {Phase::Pre, Evt::RELOGIN_PRE_2_CHANGE, Phase::ChangeCard},
        {Phase::Pre, Evt::RELOGIN_PRE_2_EMBATTLE, Phase::Embattle},
        {Phase::Pre, Evt::RELOGIN_PRE_2_ACTING, Phase::Acting},
        {Phase::Pre, Evt::RELOGIN_PRE_2_RESULT, Phase::Result},
        {Phase::ChangeCard, Evt::RECON_CHANGE_2_EMBATTLE, Phase::Embattle},
        {Phase::ChangeCard, Evt::RECON_CHANGE_2_ACTING, Phase::Acting},
        {Phase::ChangeCard, Evt::RECON_CHANGE_2_RESULT, Phase::Result},
        {Phase::Embattle, Evt::RECON_EMBATTLE_2_EMBATTLE, Phase::Embattle},
        {Phase::Embattle, Evt::RECON_EMBATTLE_2_ACTING, Phase::Acting},
        {Phase::Embattle, Evt::RECON_EMBATTLE_2_RESULT, Phase::Result},
        {Phase::Acting, Evt::RECON_ACTING_2_EMBATTLE, Phase::Embattle},
        {Phase::Acting, Evt::RECON_ACTING_2_ACTING, Phase::Acting},
        {Phase::Acting, Evt::RECON_ACTING_2_RESULT, Phase::Result},
    };
    const auto check = [&](auto made, bool withRecovery, std::string_view tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(made->QueryCurrentStateId(), 0);
        for (int32_t phase = 0; phase < 7; ++phase) EXPECT_NE(made->getStateById(phase), nullptr) << phase;
        for (const Edge& edge : normal) {
            EXPECT_EQ(
                made->getStateById(static_cast<int32_t>(edge.from))->TryHandleEvent(static_cast<int32_t>(edge.event)),
                static_cast<int32_t>(edge.to));
        }
        for (const Edge& edge : recovery) {
            const int32_t target =
                made->getStateById(static_cast<int32_t>(edge.from))->TryHandleEvent(static_cast<int32_t>(edge.event));
            // A replay knows none of them but the opening's way to the result, which it takes when it is left.
            const bool known = withRecovery || edge.event == Evt::RELOGIN_PRE_2_RESULT;
            EXPECT_EQ(target, known ? static_cast<int32_t>(edge.to) : FSMDefine::INVALID_STATE_ID)
                << static_cast<int32_t>(edge.event);
        }
        for (int32_t evt = 0; evt <= 26; ++evt)
            EXPECT_EQ(made->getStateById(6)->TryHandleEvent(evt), FSMDefine::INVALID_STATE_ID) << evt;
        EXPECT_EQ(made->StateMachineTag().rfind(std::string(tag), 0), 0u);
        made->UnInitOnBattleEnd();
        made->ReturnToPool();
        machine = nullptr;
    };
    check(Start<Exposed<QVSyncBattleSM>>(), true, "Sync SM, BattleType : ");
    check(Start<Exposed<QVAsyncBattleSM>>(), true, "Async SM, BattleType : ");
    check(Start<Exposed<QVRecordBattleSM>>(), false, "Record SM, BattleType : ");
}

}  // namespace
}  // namespace QVClient::Battle

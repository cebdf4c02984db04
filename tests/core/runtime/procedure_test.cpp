/*
 * Runs a pooled coroutine procedure frame by frame and checks when its hooks and body run, when it
 * ends and what its waits react to. The procedure appends a word to a history string at its hooks
 * and around its single wait, so one string comparison shows both which steps ran and in what
 * order. Tests start it, advance time with Step, and release it with events, deadlines or the end
 * of other routines. The expected strings depend on exact frame counts, so an added or dropped
 * Step changes what a test proves.
 */
#include <memory>

#include "binding/lua_vm.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/procedure_co_base.h"
#include "support/game/game_fixture.h"

namespace QVClient {
namespace {

using Scope::GameEventService, Scope::QVScope;

struct Hit : Scope::GameEvent<Scope::E_GameEvent::ActionSeq_Hit> {
    int damage = 0;
};

/// Its body is one wait, which the test chooses.
class Errand : public ProcedureCoBase {
public:
    // An aggregate with a base: in Param{{{path}}, wait} the inner braces fill IProcedureParam and
    // the last element is the delegate.
    struct Param : IProcedureParam {
        Delegate<Wait(Errand&)> wait;
    };

    using ProcedureCoBase::mListSubCo;
    std::string CoTag() const override { return "Errand"; }

    std::string history;

private:
    // Assigns where the other hooks append, so an Errand started again drops the text of its
    // former run.
    void OnBeforeStartExecute() override { history = "before "; }
    void OnAfterStartExecute() override { history += "after "; }
    void OnEndExecute() override { history += "end"; }

    // "body " is written before the wait is asked for and "got" after it is over. An errand
    // stopped while waiting therefore shows "body" without "got".
    Routine DoExcecute(Boxed<IProcedureParam> param) override {
        history += "body ";
        co_yield param.As<Param>().wait(*this);
        history += Format("got{0} ", CurTriggeredEvtCount());
    }
};

class ProcedureTest : public testing_support::GameFixture {
protected:
    // The body runs up to its first real wait inside this call, so history is already filled when
    // the Ref comes back.
    static Ref<Errand> Start(Delegate<Wait(Errand&)> wait, std::string path = "globe.errand") {
        Ref<Errand> errand = MemObjPool<Errand>::GetObj();
        errand->Excecute(Errand::Param{{{path}}, wait});
        return errand;
    }

    // The 0 sets no deadline: an errand waiting on this is still waiting after three frames, until
    // it is stopped.
    static Wait AnyHit(Errand& errand) { return errand.WaitEvent<Hit>(0); }
};

// Wait::Now() lets the body go on at once, which is why "got0" comes before "after". The end hook
// still waits for the next frame.
TEST_F(ProcedureTest, EndsAfterTheStartingCallAndLeavesItsScopeEmpty) {
    Ref<Errand> errand = Start([](Errand& self) {
        self.mCoScope()->Listen<Hit>([](Hit&) {});
        return Wait::Now();
    });
    EXPECT_EQ(errand->history, "before body got0 after ");
    Step();
    EXPECT_EQ(errand->history, "before body got0 after end");
    EXPECT_FALSE(errand->Host());
    // The two nodes of the path stay, hence Scope = 2. The listener that the body added to its own
    // scope is gone, hence Events = 0.
    EXPECT_EQ(QVScope::GetReport(), "globe\n\terrand\nEvents = 0, Scope = 2");
}

// The Ref is taken by value so that the coroutine frame keeps the errand alive across the yield.
// NextRun moves the start from the test's call into a running frame.
Routine StartInTheMiddleOfAFrame(Ref<Errand> errand) {
    co_yield Wait::NextRun();
    errand->Excecute(Errand::Param{{{"globe.errand"}}, [](Errand&) { return Wait::Now(); }});
}

TEST_F(ProcedureTest, EndsOnlyInAFrameAfterItsBody) {
    // Whether the body ends in a run of its own or inside a start made halfway through a frame, what the end does is
    // never seen in the frame of the body's last step.
    Ref<Errand> later = Start([](Errand&) { return Wait::NextRun(); });
    Step();
    EXPECT_EQ(later->history, "before body after got0 ");
    Step();
    EXPECT_EQ(later->history, "before body after got0 end");

    Ref<Errand> atOnce = MemObjPool<Errand>::GetObj();
    TimingMgr::RunProcedureCorountine(StartInTheMiddleOfAFrame(atOnce), Segment::Frame);
    Step();
    EXPECT_EQ(atOnce->history, "before body got0 after ");
    Step();
    EXPECT_EQ(atOnce->history, "before body got0 after end");
}

// The two paths differ but the tag is the same, and the second errand is still refused, so the
// path does not decide who counts as the same singleton.
TEST_F(ProcedureTest, RefusedSingletonEndsWithTheOneThatRuns) {
    Ref<Errand> running = MemObjPool<Errand>::GetObj(), refused = MemObjPool<Errand>::GetObj();
    running->ExcecuteSingleton(Errand::Param{{{"globe.a"}}, &AnyHit}, TagRule::Abort);
    refused->ExcecuteSingleton(Errand::Param{{{"globe.b"}}, &AnyHit}, TagRule::Abort);
    Step(3);
    // A refused errand runs both start hooks but not its body, and it stays open until the running
    // one ends.
    EXPECT_EQ(refused->history, "before after ");
    running->StopHandler();
    Step();
    EXPECT_EQ(running->history, "before body after end");
    EXPECT_EQ(refused->history, "before after end");
}

TEST_F(ProcedureTest, EventWaitKeepsTheLatestAcceptedEvent) {
    // Would pass the filter, but is fired before the errand listens and so must not count.
    GameEventService::Fire(Hit{.damage = 9});
    Ref<Errand> errand =
        Start([](Errand& self) { return self.WaitEvent<Hit>(0, [](Hit& hit) { return hit.damage > 2; }); });
    GameEventService::Fire(Hit{.damage = 1});
    Step(2);
    EXPECT_FALSE(errand->GetFirstTriggeredEvent<Hit>());
    // 3 and 4 pass the filter and 2 does not. All are fired before the errand can resume, and 4
    // replaces 3, so the count below is 1 and not 2.
    for (int damage : {3, 4, 2}) GameEventService::Fire(Hit{.damage = damage});
    EXPECT_EQ(errand->GetFirstTriggeredEvent<Hit>()->damage, 4);
    Step(2);
    EXPECT_EQ(errand->history, "before body after got1 end");
}

TEST_F(ProcedureTest, WaitWithoutAScopeEndsByItsDeadline) {
    // The empty path leaves the errand without a scope. The wait logs that and cannot hear the Hit
    // fired below, so the deadline alone ends it, with "got0".
    Ref<Errand> errand = Start([](Errand& self) { return self.WaitEvent<Hit>(0.5f); }, "");
    EXPECT_TRUE(TakeError("Fiber Scope Is Null  : tagName : : TypeOfCo : QVClient.Errand"));
    GameEventService::Fire(Hit{});
    // The wait outlasts 31 frames and is over after the 32nd. The end hook shows one frame later.
    Step(31);
    EXPECT_TRUE(errand->curHandler().IsRunning());
    Step();
    EXPECT_FALSE(errand->curHandler().IsRunning());
    Step();
    EXPECT_EQ(errand->history, "before body after got0 end");
}

TEST_F(ProcedureTest, ScopesThatWentToAnotherOwnerAreLeftAlone) {
    Ref<Errand> ending = Start(&AnyHit, "globe.battle.ending"), waiting = Start(&AnyHit, "globe.battle.waiting");
    QVScope::Clear("globe.battle");
    int heard = 0;
    // Gives scope objects released by the clear a chance to come back under new names, while both
    // errands may still remember them.
    for (const char* name : {"a", "b", "c", "d"}) QVScope::Globe()->AddChild(name)->Listen<Hit>([&](Hit&) { ++heard; });

    ending->StopHandler();
    Step();
    // Called from outside the body and its result dropped: the call itself starts the listening,
    // as the count of 1 below shows.
    AnyHit(*waiting);
    GameEventService::Fire(Hit{});
    // One call for each of the four listeners. A smaller number would mean that an errand had
    // cleaned up a scope that was no longer its own.
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(waiting->CurTriggeredEvtCount(), 1);
}

TEST_F(ProcedureTest, WaitsForItsSubRoutines) {
    Ref<Errand> first = Start(&AnyHit, "globe.first"), second = Start(&AnyHit, "globe.second");
    Ref<Errand> errand = Start([&](Errand& self) {
        self.mListSubCo = {first->curHandler(), second->curHandler()};
        return self.WaitForSubCo();
    });
    first->StopHandler();
    Step();
    // A finished routine is not taken off the list; the wait goes on because the second one still
    // runs.
    EXPECT_EQ(errand->mListSubCo.size(), 2u);
    second->StopHandler();
    Step(2);
    EXPECT_EQ(errand->history, "before body after got0 end");
}

Routine CountFrames(int frames, std::shared_ptr<int> counted) {
    // The count goes up after each resumption, so three frames take it from 0 to 3 and end the
    // routine.
    for (; *counted < frames; ++*counted) co_yield Wait::NextRun();
}

Routine WaitNested(Ref<Errand> errand, Routine nested) {
    co_yield errand->WaitUntilDone(std::move(nested));
}

TEST_F(ProcedureTest, NestedRoutineRunsOnWhenTheBattleThatWaitsForItEnds) {
    const Ref<TimingMgr> timing = TimingMgr::Ins();
    // This errand is never started; it only lends its WaitUntilDone.
    const Ref<Errand> errand = MemObjPool<Errand>::GetObj();
    for (bool battleEnds : {false, true}) {
        SCOPED_TRACE(battleEnds);
        timing->InitOnBattleStart();
        const auto counted = std::make_shared<int>(0);
        const RoutineHandle waiting = TimingMgr::RunBattleFiber(WaitNested(errand, CountFrames(3, counted)));
        // Ends the battle while its routine waits. The waiter must go, but the nested routine must
        // still count to 3.
        if (battleEnds) timing->UnInitOnBattleEnd();
        for (int frame = 0; frame < 4; ++frame) {
            Step();
            timing->Update(0.1f);
        }
        EXPECT_EQ(*counted, 3);
        EXPECT_FALSE(waiting.IsRunning());
        // In the second pass the battle has already been ended above, so this call must also cope
        // with no battle running.
        timing->UnInitOnBattleEnd();
    }
}

TEST_F(ProcedureTest, PanelWaitEndsOnlyForItsPanel) {
    constexpr int32_t kPanelOpen = 200;
    // Only the open event has an id here. The wait for closing finds none, and must end without an
    // event instead of waiting forever.
    QVLuaCoRountine::SetLuaEventLookup(
        [](std::string_view name) { return name == "Guide_PanelOpen" ? kPanelOpen : INT32_MIN; });
    Ref<Errand> opening = Start([](Errand& self) { return self.WaitLuaPanelOpen("Shop", 0); }, "globe.opening");
    Ref<Errand> unexported = Start([](Errand& self) { return self.WaitLuaPanelClose("Shop"); }, "globe.closing");

    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
    const auto announce = [&](binding::Argument first) {
        LuaGameEvent event{.LuaEvtId = kPanelOpen, .luaParam = vm->NewTable()};
        event.luaParam.Set(1, first);
        GameEventService::Fire(event);
        Step();
    };
    // Carries no parameter table. Like the wrong name and the boolean that follow, it must leave
    // the wait for "Shop" untouched.
    GameEventService::Fire(LuaGameEvent{.LuaEvtId = kPanelOpen});
    announce("Mail");
    announce(true);
    EXPECT_EQ(unexported->history, "before body after got0 end");
    EXPECT_EQ(opening->history, "before body after ");
    announce("Shop");
    // announce already ran the frame in which the body gets its event; this one runs the end hook.
    Step();
    EXPECT_EQ(opening->history, "before body after got1 end");
}

}  // namespace
}  // namespace QVClient

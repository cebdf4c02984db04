/*
 * Measures in frames how long waits, timers and linked routines last under time scale, battle
 * speed, pause and battle end. Frame runs one engine frame and then one battle step, and
 * FramesUntilEnded counts such frames until a handle stops running. Battle routines and timers
 * need InitOnBattleStart first, and UnInitOnBattleEnd ends what the battle still runs. TimingMgr
 * is shared through Ins, so the static calls and the fixture's timing member work on the same
 * state.
 */
#include "core/runtime/timing_mgr.h"

#include <cmath>

#include "engine/object/error.h"
#include "engine/scene/async_operation.h"
#include "engine/time/clock.h"
#include "support/game/game_fixture.h"

namespace QVClient {
namespace {

// The delegate is called inside the routine, at its first step, so the wait is made at that moment
// and not when WaitOnce is called.
Routine WaitOnce(Delegate<Wait()> wait) {
    co_yield wait();
}

struct Loaded : engine::AsyncOperation, ISimulatedOperation {
    // Complete from the start, so a frame spent waiting for it comes from the wait and not from
    // loading.
    Loaded() { Complete(); }
};

class TimingMgrTest : public testing_support::GameFixture {
protected:
    // An eighth of a second is exact in binary, so sums of steps can be compared with EXPECT_EQ.
    static constexpr float kStep = 0.125f;

    TimingMgrTest() { SetFrameTime(kStep); }

    /// One frame, with one battle step in it.
    void Frame() {
        Step();
        timing->Update(kStep * speed);
    }

    /// -1 if it is still running after 100.
    int FramesUntilEnded(RoutineHandle routine) {
        // The check comes before the frame, so a routine that ended in its starting call gives 0.
        for (int frames = 0; frames < 100; ++frames, Frame()) {
            if (!routine.IsRunning()) return frames;
        }
        return -1;
    }

    Ref<TimingMgr> timing = TimingMgr::Ins();
    float speed = 1;
};

TEST_F(TimingMgrTest, ProcedureWaitsFollowTheTimeScaleButNeverFreeze) {
    const struct {
        float scale;
        bool ignoreScale;
        // 2 seconds / 0.125 = 16 frames; at half scale 32, unless the scale is ignored. At scale 0
        // the wait takes one frame instead of hanging.
        int frames;
    } cases[] = {{1, false, 16}, {0.5f, false, 32}, {0.5f, true, 16}, {0, false, 1}};
    for (auto [scale, ignoreScale, frames] : cases) {
        engine::Clock::SetTimeScale(scale);
        Routine wait = WaitOnce([ignoreScale] { return TimingMgr::ProcedureWaitTime(2, ignoreScale); });
        EXPECT_EQ(FramesUntilEnded(TimingMgr::RunProcedureCorountine(wait)), frames) << scale;
    }
}

TEST_F(TimingMgrTest, BattleWaitsCountTheSpeedFactorTwice) {
    timing->InitOnBattleStart();
    timing->SetBattleSpeedSource([&] { return speed; });
    const struct {
        float speed, seconds;
        bool ignoreScale;
        // At speed 2 a battle step is 0.25 s and the wait itself is also halved: 0.5 / 0.25 = 2
        // frames. Ignoring the scale drops only the second effect: 1 / 0.25 = 4. At speed 0 a wait
        // of 0 s still ends after one frame, but 1 s never passes.
        int frames;
    } cases[] = {{2, 1, false, 2}, {2, 1, true, 4}, {0, 0, false, 1}, {0, 1, false, -1}};
    for (auto [factor, seconds, ignoreScale, frames] : cases) {
        speed = factor;
        Routine wait = WaitOnce([seconds, ignoreScale] { return TimingMgr::BattleWaitTime(seconds, ignoreScale); });
        EXPECT_EQ(FramesUntilEnded(TimingMgr::RunBattleFiber(wait)), frames);
    }
}

TEST_F(TimingMgrTest, SecondBattleStepOfAFrameIsDropped) {
    timing->InitOnBattleStart();
    Frame();
    // No Step has run since Frame, so this belongs to the same frame and its 5 seconds are not
    // added.
    timing->Update(5);
    EXPECT_EQ(timing->BattleTime(), kStep);
}

TEST_F(TimingMgrTest, PauseStopsEverySegmentButNotTheClock) {
    timing->InitOnBattleStart();
    int ticks = 0;
    // With interval 0 the timer ticks as soon as the frames allow, so the tick count shows which
    // frames its segment ran.
    TimingMgr::SetBattleTimer(INFINITY, 0, [&] { ++ticks; }, Segment::RealTime);
    timing->Pause(true);
    for (int i = 0; i < 4; ++i) Frame();
    // The one tick from before the pause. Battle time still grows by 4 * 0.125 = 0.5 s in the
    // paused frames.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timing->BattleTime(), 4 * kStep);
    timing->Pause(false);
    for (int i = 0; i < 3; ++i) Frame();
    // The three frames after the pause add two ticks: 1 + 2 = 3.
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimingMgrTest, BattleEndKillsItsRoutinesAndReleasesThoseWhoWait) {
    timing->InitOnBattleStart();
    RoutineHandle fight = TimingMgr::RunBattleFiber(WaitOnce([] { return Wait::Seconds(INFINITY); }));
    RoutineHandle watcher = TimingMgr::RunProcedureFiber(WaitOnce([fight] { return TimingMgr::WaitUntilDone(fight); }));
    // Stopping through the procedure call does not reach a battle routine, so the watcher is still
    // waiting after 100 frames.
    TimingMgr::StopProcedureFiber(fight);
    EXPECT_EQ(FramesUntilEnded(watcher), -1);

    timing->UnInitOnBattleEnd();
    // The battle's end kills the endless routine, and the watcher notices in the next frame.
    EXPECT_EQ(FramesUntilEnded(watcher), 1);
    EXPECT_EQ(timing->BattleTime(), 0);
    EXPECT_THROW(TimingMgr::BattleWaitTime(1, true), engine::Error);
}

TEST_F(TimingMgrTest, OnlyThePlainProcedureTimerReportsAfterItIsStopped) {
    timing->InitOnBattleStart();
    std::string done;
    const auto tick = [] {};
    const auto report = [&](char name) { done += name; };
    // The whole list is built before the loop starts, so all four timers are set before the first
    // one is killed.
    for (RoutineHandle timer : {
             TimingMgr::SetProcedureTimer(6, 0.5f, tick, [&] { report('p'); }),
             TimingMgr::SetProcedureTimer(
                 6, 0.5f, 'g', [](char) {}, report),
             TimingMgr::SetRealTimeProcedureTimer(6, 0.5f, tick, [&] { report('r'); }),
             TimingMgr::SetBattleTimer(
                 6, 0.5f, 'b', [](char) {}, Segment::RealTime, report),
         }) {
        EXPECT_TRUE(timer.Kill());
    }
    // Without a tick function there is nothing to run, so the handle is invalid, yet done is still
    // reported.
    EXPECT_FALSE(TimingMgr::SetRealTimeProcedureTimer(1, 0.8f, nullptr, [&] { report('d'); }).IsValid());
    // Longer than the 6 * 0.5 = 3 seconds that a timer needs, so a late report would show. Only
    // 'p' arrives, after 'd'.
    StepSeconds(4);
    EXPECT_EQ(done, "dp");
}

TEST_F(TimingMgrTest, TimersCallCountTimesAndThenReportDone) {
    timing->InitOnBattleStart();
    struct Counts {
        int ticks = 0, done = 0;
    };
    using Start = RoutineHandle (*)(Counts&);
    const Start starts[] = {
        [](Counts& c) { return TimingMgr::SetProcedureTimer(6, 0.5f, [&c] { ++c.ticks; }, [&c] { ++c.done; }); },
        [](Counts& c) {
            return TimingMgr::SetRealTimeProcedureTimer(6, 0.5f, [&c] { ++c.ticks; }, [&c] { ++c.done; });
        },
        [](Counts& c) {
            return TimingMgr::SetBattleTimer(6, 0.5f, [&c] { ++c.ticks; }, Segment::RealTime, [&c] { ++c.done; });
        },
        [](Counts& c) {
            return TimingMgr::SetBattleTimer(6, 0.5f, [&c] { ++c.ticks; }, Segment::Manual, [&c] { ++c.done; });
        },
    };
    // Sized at once because the timers keep references to the elements; growing the vector later
    // would leave them dangling.
    std::vector<Counts> counts(std::size(starts));
    for (size_t index = 0; index < std::size(starts); ++index) starts[index](counts[index]);
    Counts endless;
    const RoutineHandle forever = TimingMgr::SetRealTimeProcedureTimer(INFINITY, 0.5f, [&] { ++endless.ticks; });

    // 23 * 0.125 = 2.875 s, just short of the sixth tick. Frame 24 reaches 3 s and brings that
    // tick and the done report together.
    for (int frame = 0; frame < 23; ++frame) Frame();
    for (const Counts& c : counts) EXPECT_EQ(std::pair(c.ticks, c.done), std::pair(5, 0));
    Frame();
    for (const Counts& c : counts) EXPECT_EQ(std::pair(c.ticks, c.done), std::pair(6, 1));
    for (int frame = 0; frame < 16; ++frame) Frame();
    for (const Counts& c : counts) EXPECT_EQ(std::pair(c.ticks, c.done), std::pair(6, 1));
    // 23 + 1 + 16 = 40 frames are 5 s, which makes 10 ticks of 0.5 s.
    EXPECT_EQ(endless.ticks, 10);
    EXPECT_TRUE(forever.Kill());
}

TEST_F(TimingMgrTest, SlaveOfAnEndedMasterRunsOnlyItsFirstStep) {
    timing->InitOnBattleStart();
    // Wait::Now() lets the master finish inside this call, so it has already ended when the slave
    // is linked to it.
    const RoutineHandle master = TimingMgr::RunBattleFiber(WaitOnce([] { return Wait::Now(); }));
    int steps = 0;
    const auto count = [&steps]() -> Wait {
        ++steps;
        return Wait::NextRun();
    };
    const RoutineHandle slave = TimingMgr::RunBattleFiberLink(WaitOnce(count), master, Segment::Manual);
    // The first step ran within the starting call, before the link to the ended master stopped the
    // slave.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(slave.IsRunning());
}

TEST_F(TimingMgrTest, AbsentAndSimulatedOperationsTakeOneFrame) {
    // The first operation is a null Ref and the second is already complete. Both take one frame,
    // but only the null one logs an error.
    for (Ref<engine::AsyncOperation> operation : {Ref<Loaded>(), Make<Loaded>()}) {
        Routine wait = WaitOnce([operation] { return TimingMgr::WaitUntilDone(operation); });
        EXPECT_EQ(FramesUntilEnded(TimingMgr::RunProcedureFiber(wait)), 1);
    }
    EXPECT_TRUE(TakeError("WaitUntilDone AsyncOp Failed! Handle is null"));
}

}  // namespace
}  // namespace QVClient

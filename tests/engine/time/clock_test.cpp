/*
 * Drives the static engine clock by hand and checks frame times, fixed steps, the wall clock and
 * stopwatches. BeginFrame opens a frame, and NextFixedStep is then called until it returns false,
 * which brings the frame's own times back. Game time is scaled and capped, while unscaled and real
 * time are not. The clock is shared by the whole process, so the tests set the state they rely on
 * first.
 */
#include "engine/time/clock.h"

#include <thread>

#include "engine/object/reset.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

class ClockTest : public testing_support::CheckedFixture {
protected:
    ClockTest() { Clock::SetFixedFrameTime(0.1); }

    // Counts the fixed steps over a number of equal frames, using up those due in one frame before
    // the next begins.
    static int StepsDuring(int frames, double frameTime) {
        int steps = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Clock::BeginFrame(frameTime);
            while (Clock::NextFixedStep()) ++steps;
        }
        return steps;
    }
};

TEST_F(ClockTest, ScaleHoldsFromTheNextFrameAndSparesTheUnscaledClocks) {
    Clock::BeginFrame();
    Clock::SetTimeScale(2);
    // The frame under way keeps its length of 0.1. The next one lasts 0.2, so scaled time reaches
    // 0.3 while unscaled time is 0.2.
    EXPECT_FLOAT_EQ(Clock::DeltaTime(), 0.1f);
    Clock::BeginFrame();
    EXPECT_EQ(Clock::FrameNumber(), 2);
    EXPECT_FLOAT_EQ(Clock::DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Clock::Time(), 0.3f);
    EXPECT_FLOAT_EQ(Clock::UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Clock::UnscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(Clock::RealTime(), 0.2f);
}

TEST_F(ClockTest, FixedStepsKeepUpWithScaledTime) {
    struct Case {
        float scale;
        double frameTime;
        int frames;
        int steps;
    };
    // 0.02f is slightly below 0.02, yet one such frame must give one step, and 100'000 of them
    // must not drift by a single one. Sixty frames of a sixtieth make one second, or 50 steps.
    for (auto [scale, frameTime, frames, steps] :
         {Case{1, 0.02f, 1, 1}, Case{1, 0.02f, 100'000, 100'000}, Case{1, 1 / 60.f, 60, 50},
          Case{1, 1 / 30., 30'000, 50'000}, Case{2, 0.1, 1, 10}, Case{0, 0.1, 5, 0}}) {
        // Clears the time left over from the case before, which could otherwise add a step.
        ResetAll();
        Clock::SetTimeScale(scale);
        EXPECT_EQ(StepsDuring(frames, frameTime), steps) << frames << " frames of " << frameTime;
    }
}

TEST_F(ClockTest, AFixedStepHasItsOwnTimes) {
    Clock::SetTimeScale(2);
    // Scaled, the frame lasts 0.03, enough for one step of 0.02. Within the step the clocks show
    // the step's times, and unscaled it lasts half as long.
    Clock::BeginFrame(0.015);
    ASSERT_TRUE(Clock::NextFixedStep());
    EXPECT_FLOAT_EQ(Clock::DeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Clock::Time(), 0.02f);
    EXPECT_FLOAT_EQ(Clock::UnscaledDeltaTime(), 0.01f);
    ASSERT_FALSE(Clock::NextFixedStep());
    EXPECT_FLOAT_EQ(Clock::DeltaTime(), 0.03f);
}

TEST_F(ClockTest, AStallIsCutShortOnlyForTheGame) {
    // Sixteen steps of 0.02 cover 0.32 seconds, which is all that the cap on scaled time lets
    // through.
    EXPECT_EQ(StepsDuring(1, 60), 16);
    EXPECT_FLOAT_EQ(Clock::DeltaTime(), Clock::MaxDeltaTime());
    EXPECT_FLOAT_EQ(Clock::UnscaledDeltaTime(), 60);
}

TEST_F(ClockTest, WithoutAFixedLengthAFrameLastsSinceThePreviousOne) {
    // Drops the fixed frame length set in the constructor, so that frames are measured by Advance.
    ResetAll();
    Clock::Advance(0.25);
    Clock::BeginFrame();
    Clock::Advance(0.125);
    // Frame time stands still within a frame, while real time already includes the 0.125 seconds
    // since it began.
    EXPECT_EQ(Clock::UnscaledTime(), 0.25f);
    EXPECT_EQ(Clock::RealTime(), 0.375f);
    Clock::BeginFrame();
    EXPECT_EQ(Clock::DeltaTime(), 0.125f);
}

TEST_F(ClockTest, ValuesThatWouldHangTheFrameAreRefused) {
    Clock::SetTimeScale(-1);
    EXPECT_TRUE(TakeError("time scale"));
    Clock::SetFixedDeltaTime(0);
    EXPECT_TRUE(TakeError("time step"));
    // The refused values changed nothing: 0.1 seconds at the old scale and step still give five
    // steps.
    EXPECT_EQ(StepsDuring(1, 0.1), 5);
}

TEST_F(ClockTest, SteppingMovesTheWallClockAndIsSeenByOtherThreads) {
    Clock::SetUnixSeconds(1'700'000'000);
    // The thread leaves its loop only once it sees the clock moved here: 100 ms from the frame and
    // 2500 from Advance. If it never did, join would hang.
    std::thread waiter([] {
        while (Clock::MonotonicMilliseconds() < 2600) std::this_thread::yield();
    });
    Clock::BeginFrame();
    Clock::Advance(2.5);
    waiter.join();
    EXPECT_EQ(Clock::UnixMilliseconds(), 1'700'000'002'600);
}

TEST_F(ClockTest, StopwatchGathersOnlyWhileItRuns) {
    Stopwatch watch = Stopwatch::Started();
    Clock::Advance(1);
    // Starting a running watch does not reset it, so the first second counts. With the ten stopped
    // seconds left out, the total is 1 + 0.5.
    watch.Start();
    watch.Stop();
    Clock::Advance(10);
    watch.Start();
    Clock::Advance(0.5);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    watch.Restart();
    Clock::Advance(2);
    EXPECT_EQ(watch.ElapsedSeconds(), 2);
}

}  // namespace
}  // namespace engine

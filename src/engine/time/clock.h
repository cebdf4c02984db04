// Every clock of the engine. Nothing else reads the system's, so that a run with a fixed step repeats exactly.
//
//   position += velocity * Clock::DeltaTime();
//
//   Clock::SetFixedFrameTime(1 / 60.0);   // from now on only frames and `Advance` move time, the wall clock's too

#pragma once

#include <cstdint>

#include "engine/object/annotations.h"

namespace engine {

/// Times are in seconds. Only what says so may be used off the main thread.
class Clock {
public:
    Clock() = delete;

    /// How many frames have begun: 1 during the first.
    static int32_t FrameNumber();

    /// This frame's length, times the time scale; during a fixed step, that step's length. A stall counts as at most
    /// `MaxDeltaTime`.
    static float DeltaTime();
    /// The sum of the scaled frame times; during a fixed step, that step's time.
    static float Time();
    static double PreciseTime();

    /// This frame's real length; during a fixed step, `FixedUnscaledDeltaTime`.
    static float UnscaledDeltaTime();
    /// The real time at the start of this frame.
    static float UnscaledTime();
    static double PreciseUnscaledTime();

    static float TimeScale();
    /// Holds from the next frame on. A negative scale is refused with an error.
    static void SetTimeScale(float scale);

    /// The longest that a frame can be before it is scaled; a third of a second by default.
    static float MaxDeltaTime();
    static void SetMaxDeltaTime(float seconds);

    /// The scaled time between fixed steps; 0.02 by default.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// The real time between fixed steps: their length over the time scale, or their length while time stands still.
    static float FixedUnscaledDeltaTime();
    /// The time of the latest fixed step.
    static float FixedTime();
    static bool InFixedStep();

    /// The time since the start, which also moves within a frame. Any thread.
    static float RealTime();
    /// The same clock at full precision. It never goes back. Any thread.
    static double MonotonicSeconds();
    static int64_t MonotonicMilliseconds();
    static int64_t MonotonicNanoseconds();
    /// The system's own monotonic clock, which stepped time leaves running: only for how long a peer that lives in real
    /// time, such as a server on the network, has kept silent. Any thread.
    static double PeerSeconds();

    /// The wall clock, in ticks of 100 ns since 0001-01-01 00:00 UTC (see date_time.h for dates). Any thread.
    static int64_t UtcTicks();
    static int64_t UnixSeconds();
    static int64_t UnixMilliseconds();

    // The frame loop's side:
    //
    //   Clock::BeginFrame();
    //   while (Clock::NextFixedStep()) RunFixedUpdates();

    NO_SCRIPT static void BeginFrame();
    /// Begins a frame that is exactly this long. It stops the real clock for good, as `Advance` does.
    NO_SCRIPT static void BeginFrame(double seconds);
    /// Enters the next fixed step that is due in this frame; when none is left, leaves the last and answers false.
    NO_SCRIPT static bool NextFixedStep();

    // Stepped time. Each of these cuts the tie to the system's clocks until the next reset.

    /// Makes every frame exactly this long.
    NO_SCRIPT static void SetFixedFrameTime(double seconds);
    /// Lets real time pass without a frame. The next frame is longer by as much, unless its length is given. Any
    /// thread.
    NO_SCRIPT static void Advance(double seconds);
    NO_SCRIPT static bool IsStepped();

    /// Sets the wall clock, which then runs on with the monotonic one. Any thread.
    NO_SCRIPT static void SetUtcTicks(int64_t ticks);
    NO_SCRIPT static void SetUnixSeconds(int64_t seconds);
};

/// Measures real time. It is made stopped, and may be used on any one thread.
struct Stopwatch {
    static Stopwatch Started();

    /// Goes on from the time measured so far.
    void Start();
    void Stop();
    /// Stops at zero.
    void Reset();
    /// Runs from zero.
    void Restart();

    bool IsRunning() const { return running; }
    double ElapsedSeconds() const;
    int64_t ElapsedMilliseconds() const;
    int64_t ElapsedNanoseconds() const;

private:
    int64_t gathered = 0;
    int64_t startedAt = 0;
    bool running = false;
};

}  // namespace engine

/*
 * Keeps the engine's time in two layers: a source shared by all threads, which follows the
 * system's clocks until it is stepped by hand, and the frame's times, which have no lock and
 * belong to the main thread. BeginFrame reads or advances the source and fixes the times of the
 * new frame. NextFixedStep then lets the fixed steps catch up with the scaled time, and while one
 * is entered, Time and DeltaTime answer for that step. Stopwatches read the same source, so they
 * stand still with it too.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/math/scalar.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/time/date_time.h"

namespace engine {
namespace {

// Time is summed in whole nanoseconds, so that long runs do not drift.
constexpr int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr int64_t NanosecondsPerMillisecond = 1'000'000;
constexpr int64_t NanosecondsPerTick = 100;

constexpr float MaxTimeScale = 100;
constexpr float ShortestStep = 1e-4f;
constexpr float LongestStep = 10;

// Rounds to the nearest nanosecond, so 1/60 of a second becomes 16,666,667. A negative length
// becomes 0, which keeps Advance from turning the clock back.
int64_t Nanoseconds(double seconds) {
    return std::max<int64_t>(Math::ToInt64(std::round(seconds * NanosecondsPerSecond)), 0);
}

double Seconds(int64_t nanoseconds) {
    return static_cast<double>(nanoseconds) / NanosecondsPerSecond;
}

int64_t SystemNanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * NanosecondsPerSecond + now.tv_nsec;
}

/// The monotonic and wall clocks, which follow the system's until they are stepped. Shared by all threads.
class TimeSource {
public:
    int64_t Monotonic() {
        std::lock_guard lock(mutex);
        return MonotonicLocked();
    }

    int64_t UtcTicks() {
        std::lock_guard lock(mutex);
        // Once the wall clock has an origin, it is that origin plus the monotonic time, so both
        // move together.
        return wallOrigin ? *wallOrigin + MonotonicLocked() / NanosecondsPerTick : SystemTicks();
    }

    void SetUtcTicks(int64_t ticks) {
        std::lock_guard lock(mutex);
        // Set at 5 s of monotonic time, the origin is 50,000,000 ticks before the given value. Two
        // seconds later the clock reads 20,000,000 ticks past that value.
        wallOrigin = ticks - MonotonicLocked() / NanosecondsPerTick;
    }

    /// A clock that nobody has read yet stops at zero, so that a stepped run starts the same every time.
    void Advance(int64_t nanoseconds) {
        std::lock_guard lock(mutex);
        int64_t now = MonotonicLocked();
        // The first step also ties the wall clock to the monotonic one, at the time the system
        // shows now. An origin that is already there is kept.
        if (!wallOrigin) wallOrigin = SystemTicks() - now / NanosecondsPerTick;
        stepped = now + nanoseconds;
    }

    bool IsStepped() {
        std::lock_guard lock(mutex);
        return stepped.has_value();
    }

    void Reset() {
        std::lock_guard lock(mutex);
        origin = stepped = wallOrigin = std::nullopt;
    }

private:
    static int64_t SystemTicks() {
        return DateTime::UnixEpochTicks + SystemNanoseconds(CLOCK_REALTIME) / NanosecondsPerTick;
    }

    // The caller must hold the mutex, which cannot be locked twice by one thread. The first
    // reading of the system's clock becomes zero.
    int64_t MonotonicLocked() {
        if (stepped) return *stepped;
        int64_t now = SystemNanoseconds(CLOCK_MONOTONIC);
        if (!origin) origin = now;
        return now - *origin;
    }

    std::mutex mutex;
    std::optional<int64_t> origin;      ///< the system's monotonic clock when ours was first read
    std::optional<int64_t> stepped;     ///< our monotonic clock, once it is moved by hand
    std::optional<int64_t> wallOrigin;  ///< the wall clock at monotonic zero, once it is not the system's
};

struct FrameTimes {
    int32_t number = 0;
    float scale = 1;
    float maxDelta = 1 / 3.f;
    std::optional<int64_t> fixedFrame;

    int64_t unscaledTime = 0;
    int64_t unscaledDelta = 0;
    int64_t time = 0;
    int64_t delta = 0;

    int64_t step = 20 * NanosecondsPerMillisecond;
    int64_t stepTime = 0;
    bool inStep = false;
};

constinit TimeSource source;
// Both are initialised at compile time, so they are ready for code that runs before main.
constinit FrameTimes frame;

const ResetHook resetClocks{ResetStage::Engine, [] {
                                source.Reset();
                                frame = {};
                            }};

void StartFrame(int64_t now, int64_t length) {
    ++frame.number;
    frame.inStep = false;
    frame.unscaledTime = now;
    frame.unscaledDelta = length;
    // The cap comes before the scale: a stall of 2 s with a cap of 1/3 s and a scale of 2 moves
    // the scaled time by about 0.67 s. The unscaled length stays at 2 s.
    frame.delta = Nanoseconds(std::min<double>(Seconds(length), frame.maxDelta) * frame.scale);
    frame.time += frame.delta;
}

bool IsStepLength(float seconds) {
    // NaN fails both comparisons and is refused as well.
    if (seconds >= ShortestStep && seconds <= LongestStep) return true;
    Log::Error("A time step must be between {0} and {1} seconds, not {2}", ShortestStep, LongestStep, seconds);
    return false;
}

}  // namespace

int32_t Clock::FrameNumber() {
    return frame.number;
}

float Clock::DeltaTime() {
    return static_cast<float>(Seconds(frame.inStep ? frame.step : frame.delta));
}

float Clock::Time() {
    return static_cast<float>(PreciseTime());
}

double Clock::PreciseTime() {
    return Seconds(frame.inStep ? frame.stepTime : frame.time);
}

float Clock::UnscaledDeltaTime() {
    return frame.inStep ? FixedUnscaledDeltaTime() : static_cast<float>(Seconds(frame.unscaledDelta));
}

float Clock::UnscaledTime() {
    return static_cast<float>(PreciseUnscaledTime());
}

double Clock::PreciseUnscaledTime() {
    // Unlike PreciseTime, this does not change during a fixed step.
    return Seconds(frame.unscaledTime);
}

float Clock::TimeScale() {
    return frame.scale;
}

void Clock::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale >= 0)) return Log::Error("The time scale cannot be {0}", scale);
    // The cap bounds the number of fixed steps in a frame.
    frame.scale = std::min(scale, MaxTimeScale);
}

float Clock::MaxDeltaTime() {
    return frame.maxDelta;
}

void Clock::SetMaxDeltaTime(float seconds) {
    if (IsStepLength(seconds)) frame.maxDelta = seconds;
}

float Clock::FixedDeltaTime() {
    return static_cast<float>(Seconds(frame.step));
}

void Clock::SetFixedDeltaTime(float seconds) {
    // Rounding to nanoseconds removes the float's error: 0.02f lies slightly below 0.02 but is
    // stored as exactly 20,000,000.
    if (IsStepLength(seconds)) frame.step = Nanoseconds(seconds);
}

float Clock::FixedUnscaledDeltaTime() {
    // At a scale of 2, steps of 0.02 s come every 0.01 s of real time. The test avoids a division
    // by zero while time stands still.
    return frame.scale > 0 ? FixedDeltaTime() / frame.scale : FixedDeltaTime();
}

float Clock::FixedTime() {
    return static_cast<float>(Seconds(frame.stepTime));
}

bool Clock::InFixedStep() {
    return frame.inStep;
}

float Clock::RealTime() {
    return static_cast<float>(MonotonicSeconds());
}

double Clock::MonotonicSeconds() {
    return Seconds(source.Monotonic());
}

int64_t Clock::MonotonicMilliseconds() {
    return source.Monotonic() / NanosecondsPerMillisecond;
}

int64_t Clock::MonotonicNanoseconds() {
    return source.Monotonic();
}

double Clock::PeerSeconds() {
    // Goes past the source, so its zero differs from that of MonotonicSeconds and the two must not
    // be compared.
    return Seconds(SystemNanoseconds(CLOCK_MONOTONIC));
}

int64_t Clock::UtcTicks() {
    return source.UtcTicks();
}

int64_t Clock::UnixSeconds() {
    return DateTime::UtcNow().UnixSeconds();
}

int64_t Clock::UnixMilliseconds() {
    return DateTime::UtcNow().UnixMilliseconds();
}

void Clock::BeginFrame() {
    // A fixed frame length takes the other overload, which moves the clock itself instead of
    // measuring it.
    if (frame.fixedFrame) return BeginFrame(Seconds(*frame.fixedFrame));
    int64_t now = source.Monotonic();
    // The time that the program took to start is no frame's length.
    StartFrame(now, frame.number == 0 && !IsStepped() ? frame.step : now - frame.unscaledTime);
}

void Clock::BeginFrame(double seconds) {
    source.Advance(Nanoseconds(seconds));
    // Time added by Advance since the last frame shows in the unscaled time, but not in this
    // frame's length.
    StartFrame(source.Monotonic(), Nanoseconds(seconds));
}

bool Clock::NextFixedStep() {
    // Frame times given as floats fall a hair short of what was meant; that must not cost a step.
    constexpr int64_t Slack = 10'000;
    // With 0.05 s of scaled time and steps of 0.02 s, steps are entered at 0.02 and 0.04, and the
    // remaining 0.01 s waits for the next frame. The slack does not add up, since the sum of whole
    // steps is compared with the total time.
    frame.inStep = frame.stepTime + frame.step <= frame.time + Slack;
    if (frame.inStep) frame.stepTime += frame.step;
    return frame.inStep;
}

void Clock::SetFixedFrameTime(double seconds) {
    // Stops the source at its present time at once, without waiting for the next frame.
    source.Advance(0);
    frame.fixedFrame = Nanoseconds(seconds);
}

void Clock::Advance(double seconds) {
    source.Advance(Nanoseconds(seconds));
}

bool Clock::IsStepped() {
    return source.IsStepped();
}

void Clock::SetUtcTicks(int64_t ticks) {
    source.SetUtcTicks(ticks);
}

void Clock::SetUnixSeconds(int64_t seconds) {
    SetUtcTicks(DateTime::FromUnixSeconds(seconds).Ticks());
}

Stopwatch Stopwatch::Started() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start() {
    // Starting a running stopwatch changes nothing, so the time since its first start is not lost.
    if (!running) startedAt = source.Monotonic();
    running = true;
}

void Stopwatch::Stop() {
    // The time must be read while the stopwatch still counts as running, or the latest stretch
    // would be left out. Stopping it twice does no harm.
    gathered = ElapsedNanoseconds();
    running = false;
}

void Stopwatch::Reset() {
    *this = {};
}

void Stopwatch::Restart() {
    *this = Started();
}

double Stopwatch::ElapsedSeconds() const {
    return Seconds(ElapsedNanoseconds());
}

int64_t Stopwatch::ElapsedMilliseconds() const {
    return ElapsedNanoseconds() / NanosecondsPerMillisecond;
}

int64_t Stopwatch::ElapsedNanoseconds() const {
    // With 3 s gathered, a start at 10 s and the clock at 12 s, the answer is 5 s.
    return running ? gathered + source.Monotonic() - startedAt : gathered;
}

}  // namespace engine

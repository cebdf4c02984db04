/*
 * Carries tweens through their time and runs the list that does so once a frame. `RunFrame` steps
 * the playing tweens that follow a clock; a step inside the first loop shows its progress
 * directly, while starts, ends, loop changes and backward play go through `MoveTo` and `ShowAt`.
 * Each move raises `moves`, and those two compare it after running callbacks, giving up if a
 * callback has moved or killed the tween. `Kill` only marks the tween: the list drops and releases
 * it in `Sweep`, after the walk.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/scalar.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_list.h"

namespace engine {
namespace {

Resettable<TweenList> list{ResetStage::Game};
const FrameHook advanceTweens{FramePhase::Tweens, [] { list->RunFrame(); }};

/// Zero for what is no length of time.
float Seconds(float value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

Tween::Tween(float seconds) : duration(Seconds(seconds)) {
    list->Add(this);
}

float Tween::TotalDuration() const {
    return static_cast<float>(TotalTime());
}

double Tween::TotalTime() const {
    // An endless tween of no duration still has a total of 0, as `kEndless` is -1 and its absolute
    // value is 1, so it completes at once instead of looping forever without taking any time.
    return loops == kEndless && duration > 0 ? Math::Infinity : static_cast<double>(duration) * std::abs(loops);
}

void Tween::SetDelay(float seconds) {
    if (!started && !nested) delay = delayLeft = Seconds(seconds);
}

void Tween::SetLoops(int32_t count, LoopKind kind) {
    if (started || nested) return;
    loops = count < 0 ? kEndless : std::max(count, 1);
    loopKind = kind;
}

void Tween::SetEase(Ease curve) {
    ease = curve;
    // `Shape` prefers a curve to the ease, so an old one has to go for this to count.
    easeCurve = nullptr;
}

void Tween::SetEaseCurve(Curve curve) {
    easeCurve = curve.IsEmpty() ? nullptr : std::make_unique<Curve>(std::move(curve));
}

void Tween::SetTimeScale(float scale) {
    timeScale = Seconds(scale);
}

void Tween::SetTarget(Ref<Object> object) {
    // Remembered apart from the weak reference, which alone could not tell a destroyed target from
    // none at all.
    hasTarget = object.Get() != nullptr;
    target = object;
}

float Tween::Position() const {
    if (complete) return duration;
    return elapsed > 0 ? static_cast<float>(std::fmod(elapsed, duration)) : 0;
}

int32_t Tween::CompletedLoops() const {
    if (complete) return std::abs(loops);
    return elapsed > 0 ? Math::FloorToInt(elapsed / duration) : 0;
}

bool Tween::TakesCommands() {
    if (IsOrphaned()) Kill();
    return !killed && !nested;
}

void Tween::Play() {
    if (TakesCommands()) playing = backwards || !complete;
}

void Tween::PlayForward() {
    backwards = false;
    Play();
}

void Tween::PlayBackwards() {
    if (TakesCommands()) backwards = playing = true;
}

void Tween::Pause() {
    if (!TakesCommands() || !playing) return;
    const Ref<Tween> keep = this;
    playing = false;
    Guarded(onPause);
}

void Tween::Rewind(bool includeDelay) {
    if (!TakesCommands()) return;
    const Ref<Tween> keep = this;
    playing = false;
    delayLeft = includeDelay ? delay : 0;
    if (elapsed != kRewound) MoveTo(kRewound, true);
}

void Tween::Restart(bool includeDelay) {
    const Ref<Tween> keep = this;
    Rewind(includeDelay);
    PlayForward();
}

void Tween::Complete(bool withCallbacks) {
    if (!TakesCommands() || std::isinf(TotalTime())) return;
    const Ref<Tween> keep = this;
    playing = false;
    delayLeft = 0;
    if (!complete) MoveTo(TotalTime(), withCallbacks);
}

void Tween::Kill(bool completeFirst) {
    const Ref<Tween> keep = this;
    if (completeFirst) Complete();
    killed = true;
    playing = false;
    ++moves;
}

void Tween::Seek(float seconds) {
    if (!TakesCommands()) return;
    const Ref<Tween> keep = this;
    // Seeking to the end passes through `Finish`, which would otherwise kill the tween.
    const bool killsItself = std::exchange(autoKill, false);
    delayLeft = 0;
    MoveTo(Seconds(seconds), false);
    autoKill = killsItself;
}

void Tween::Advance(float seconds) {
    const Ref<Tween> keep = this;
    if (TakesCommands() && playing) Step(Seconds(seconds));
}

// Nearly every step goes forward from one point within the first loop to another, and needs none of the bookkeeping.
[[gnu::always_inline]] inline void Tween::Step(float seconds) {
    const float step = seconds * timeScale;
    const double next = elapsed + step;
    // A delay needs no test of its own: while some of it is left, `elapsed` is still below zero.
    if (elapsed < 0 || next >= duration || backwards) [[unlikely]] {
        StepAnywhere(step);
        return;
    }
    elapsed = next;
    ++moves;
    try {
        Show(Shape(static_cast<float>(next) / duration), true);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        Kill();
    }
}

void Tween::StepAnywhere(float step) {
    if (backwards) {
        MoveTo(elapsed > step ? elapsed - step : kRewound, true);
    } else if (delayLeft > step) {
        delayLeft -= step;
    } else if (step > 0 || duration == 0) {
        // What the delay leaves of the step is played: with 0.1 left and a step of 0.25, the tween
        // lands at 0.15. A step of zero, as with a time scale of 0, does not start a tween unless
        // it has no duration.
        MoveTo(std::max(elapsed, 0.0) + step - std::exchange(delayLeft, 0), true);
    }
}

void Tween::MoveTo(double time, bool withCallbacks) {
    const uint16_t move = ++moves;
    const bool wasComplete = complete;
    const bool wasRewound = elapsed == kRewound;
    const bool shown = Guarded([&] {
        if (!started) {
            started = true;
            Begin();
            if (withCallbacks) Guarded(onStart);
        }
        // `onStart` may have moved or killed the tween, and then this move must not show its older
        // time.
        if (moves == move) ShowAt(time, withCallbacks);
    });
    if (!shown) Kill();
    if (moves != move) return;

    if (complete && !wasComplete) {
        Finish(withCallbacks);
    } else if (elapsed == kRewound) {
        playing = false;
        if (withCallbacks && !wasRewound) Guarded(onRewind);
    }
}

void Tween::ShowAt(double time, bool withCallbacks) {
    const uint16_t move = moves;
    // Once complete, all loops count as done, but the one to show is still the last: of 3 loops,
    // number 2.
    const auto currentLoop = [this] { return CompletedLoops() - (complete ? 1 : 0); };
    const auto along = [this](int32_t loop, float fraction) {
        return loopKind == LoopKind::PingPong && loop % 2 == 1 ? 1 - fraction : fraction;
    };

    const int32_t oldLoop = currentLoop();
    complete = time >= TotalTime();
    elapsed = time < 0 ? kRewound : std::min(time, TotalTime());
    const int32_t loop = currentLoop();
    if (loop != oldLoop) {
        // Going forward, a loop is left at its end and the next entered at its start; backwards it
        // is the reverse. `along` then flips odd ping-pong loops, so going from loop 0 to 1 leaves
        // at 1 and enters at 1.
        const float leftAt = loop > oldLoop ? 1 : 0;
        ChangeLoop(along(oldLoop, leftAt), along(loop, 1 - leftAt), withCallbacks);
        if (moves != move) return;
    }
    // With loops of 0.5, a time of 1.2 is 0.4 of the way through loop 2. The loop is subtracted
    // while still in double, so late loops of long tweens keep their precision.
    const float fraction = complete ? 1 : elapsed > 0 ? static_cast<float>(elapsed / duration - loop) : 0;
    Show(Shape(along(loop, fraction)), withCallbacks);
}

inline float Tween::Shape(float fraction) const {
    return easeCurve ? easeCurve->Evaluate(fraction * easeCurve->EndTime()) : Eased(ease, fraction);
}

// A callback that starts it again keeps it alive.
void Tween::Finish(bool withCallbacks) {
    playing = false;
    if (withCallbacks) Guarded(onComplete);
    if (autoKill && !nested && complete && !playing) Kill();
}

void Tween::Release() {
    Kill();
    onStart = onComplete = onRewind = onPause = nullptr;
}

// The list's methods are here so that a frame's walk can inline each tween's step.

TweenList& TweenList::Get() {
    return *list;
}

TweenList::~TweenList() {
    for (const auto& tween : tweens) tween->Release();
}

std::vector<Ref<Tween>> TweenList::Living() const {
    std::vector<Ref<Tween>> living;
    std::ranges::copy_if(tweens, std::back_inserter(living), [](const auto& tween) { return tween->TakesCommands(); });
    return living;
}

void TweenList::RunFrame() {
    const float gameTime = Clock::DeltaTime();
    const float realTime = Clock::UnscaledDeltaTime();
    bool anyLeaves = false;
    // The count is taken beforehand, so tweens made by callbacks wait for the next frame. The walk
    // goes by index because such additions can move the vector's storage.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        Tween& tween = *tweens[i].Get();
        if (tween.TakesCommands() && tween.playing && tween.clock != TweenClock::Manual) {
            tween.Step(tween.clock == TweenClock::Game ? gameTime : realTime);
        }
        anyLeaves |= tween.killed || tween.nested;
    }
    if (anyLeaves) Sweep();
}

// Releasing a tween can free objects, whose destructors may make tweens; so it waits until the list is whole again.
void TweenList::Sweep() {
    // Taken out while the tweens are released, in case a release sweeps again.
    std::vector<Ref<Tween>> dead = std::exchange(spareDead, {});
    std::erase_if(tweens, [&](const Ref<Tween>& tween) {
        // Nested tweens only leave the list; releasing them would kill them.
        if (tween->killed) dead.push_back(tween);
        return tween->killed || tween->nested;
    });
    for (const auto& tween : dead) tween->Release();
    dead.clear();
    // The emptied vector is kept for its capacity, which spares later sweeps an allocation. A
    // sweep inside a release may have handed one back already, and then that one stays.
    if (spareDead.capacity() == 0) spareDead.swap(dead);
}

}  // namespace engine

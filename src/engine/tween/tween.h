// A change that plays out over time. tweens.h and transform_tweens.h make them, and tween_sequence.h joins them.
//
//   Ref<Tween> lift = TransformTweens::MoveLocalAxis(card, Axis::Y, 67, 0.1f);
//   lift->SetAutoKill(false);
//   lift->onComplete = Bind(this, &Hand::ShowDetails);
//   ...
//   lift->PlayBackwards();
//
// A new tween is playing. It reads its start value when it first moves, after its delay, and keeps that value however
// often it is played. It is killed when it completes, unless told otherwise, and when its target is destroyed. A killed
// tween is safe to hold and ignores every command. Callbacks may do anything to any tween.

#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/curve.h"
#include "engine/math/easing.h"
#include "engine/object/delegate.h"
#include "engine/object/spare_blocks.h"

namespace engine {

enum class LoopKind {
    Restart,   ///< each loop jumps back to the start
    PingPong,  ///< every second loop runs from the end to the start
};

enum class TweenClock : uint8_t {
    Game,    ///< follows the global time scale
    Real,    ///< ignores it
    Manual,  ///< moves only through `Advance`
};

class Tween : public Object {
public:
    static constexpr int32_t kNoId = -999;

    // Tweens are made for every move and fade, so their memory is recycled.
    NO_SCRIPT static void* operator new(size_t size) { return detail::SpareBlocks::Take(size); }
    NO_SCRIPT static void operator delete(void* block, size_t size) { detail::SpareBlocks::Give(block, size); }
    static constexpr int32_t kEndless = -1;

    /// One loop's length in seconds.
    float Duration() const { return duration; }
    /// Of all loops, without the delay; infinite for endless ones.
    float TotalDuration() const;

    // Settings. The delay and the loops cannot change once the tween has moved, or is part of a sequence.
    float Delay() const { return delay; }
    void SetDelay(float seconds);
    int32_t Loops() const { return loops; }
    /// Any count below zero is endless.
    void SetLoops(int32_t count, LoopKind kind = LoopKind::Restart);
    void SetEase(Ease curve);
    /// The curve's whole length is played, whatever its last key's time.
    void SetEaseCurve(Curve curve);
    void SetClock(TweenClock source) { clock = source; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);
    bool AutoKill() const { return autoKill; }
    void SetAutoKill(bool kill) { autoKill = kill; }
    int32_t Id() const { return id; }
    void SetId(int32_t number) { id = number; }
    Ref<Object> Target() const { return target.Lock(); }
    /// The object with which it dies, and by which `Tweens::Of` finds it.
    void SetTarget(Ref<Object> object);

    /// Until it is killed.
    bool IsActive() const { return !killed; }
    /// Also while it waits out its delay.
    bool IsPlaying() const { return playing; }
    bool IsBackwards() const { return backwards; }
    bool IsComplete() const { return complete; }
    /// Whether it has ever moved.
    bool HasPlayed() const { return started; }
    /// The seconds that it is into its current loop.
    float Position() const;
    int32_t CompletedLoops() const;

    /// Goes on in the direction that it had.
    void Play();
    void PlayForward();
    /// Back to the start, where it stops and stays alive.
    void PlayBackwards();
    void Pause();
    /// Jumps to the start and stops.
    void Rewind(bool includeDelay = true);
    /// Jumps to the start and plays forward.
    void Restart(bool includeDelay = true);
    /// Jumps to the end, if it has one.
    void Complete(bool withCallbacks = true);
    void Kill(bool completeFirst = false);

    /// Shows it as it is at a time, counted over all loops and without the delay. Runs no callback and kills nothing.
    void Seek(float seconds);
    /// Plays on by this much, as a frame does.
    void Advance(float seconds);

protected:
    explicit Tween(float seconds);

    /// Reads the start values.
    virtual void Begin() {}
    /// `progress` is eased: 0 at the start and 1 at the end, but perhaps beyond them in between.
    virtual void Show(float progress, bool withCallbacks) = 0;
    /// Called before the first `Show` of another loop, with the ends at which the old one is left and the new one
    /// entered.
    virtual void ChangeLoop(float /*leftAt*/, float /*enteredAt*/, bool /*withCallbacks*/) {}
    /// Whether what it changes has been destroyed.
    virtual bool IsOrphaned() const { return hasTarget && !target; }
    /// Lets go of whatever might refer back to the tween. Called once it is killed and nothing of it is running.
    virtual void Release();

private:
    friend class TweenList;
    friend class TweenSequence;

    /// A time before the start, which differs from the start itself for tweens of no length.
    static constexpr double kRewound = -1;

    bool TakesCommands();
    double TotalTime() const;
    void Step(float seconds);
    void StepAnywhere(float step);
    void MoveTo(double time, bool withCallbacks);
    void ShowAt(double time, bool withCallbacks);
    float Shape(float fraction) const;
    void Finish(bool withCallbacks);

    // What every frame reads comes first, so that it shares a cache line.
    Weak<Object> target;
    double elapsed = kRewound;
    float duration;
    float timeScale = 1;
    float delayLeft = 0;
    int32_t loops = 1;
    Ease ease = Ease::Default;
    uint16_t moves = 0;  // lets a move notice that one of its callbacks has made another
    TweenClock clock = TweenClock::Game;
    bool hasTarget : 1 = false;
    bool playing : 1 = true;
    bool backwards : 1 = false;
    bool started : 1 = false;
    bool complete : 1 = false;
    bool killed : 1 = false;
    bool nested : 1 = false;
    bool autoKill = true;
    std::unique_ptr<Curve> easeCurve;

    LoopKind loopKind = LoopKind::Restart;
    float delay = 0;
    int32_t id = kNoId;

public:
    /// When it first moves, after its delay.
    Delegate<void()> onStart;
    /// Each time it reaches the end of its last loop.
    Delegate<void()> onComplete;
    /// Each time it is back at its start, by a jump or by playing backwards.
    Delegate<void()> onRewind;
    /// When `Pause` stops it.
    Delegate<void()> onPause;
};

}  // namespace engine

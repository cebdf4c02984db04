/*
 * Runs one-shot timers and recycles them. Create takes a timer from the free list or makes one,
 * resets it and leaves it in the active list; Update advances the active ones and moves finished
 * ones to the free list.
 */
#include "core/runtime/framework/timer_manager.h"

#include <utility>

#include "engine/object/log.h"
#include "engine/object/scope_exit.h"

namespace ZR::Framework {

Timer::Timer(float duration, OnFunc onFunc) {
    Reset(duration, std::move(onFunc));
}

Timer::Timer(float duration, OnFunc1 onFunc, binding::LuaValue param) {
    Reset(duration, std::move(onFunc), std::move(param));
}

void Timer::Reset() {
    onFunc = nullptr;
    onFunc1 = nullptr;
    onUpdate = nullptr;
    elapsedTime = duration = 0;
    unscaled = false;
}

void Timer::Reset(float length, OnFunc callback) {
    Reset();
    onFunc = std::move(callback);
    duration = length;
}

void Timer::Reset(float length, OnFunc1 callback, binding::LuaValue argument) {
    Reset();
    onFunc1 = std::move(callback);
    duration = length;
    param = std::move(argument);
}

float Timer::GetElapsedTime() const {
    return elapsedTime;
}

bool Timer::IsFinished() const {
    return elapsedTime >= duration;
}

void Timer::Update(float delta, float unscaleDelta) {
    // With a duration of 0.34 and frames of 0.2, the first update reaches 0.2 and calls onUpdate;
    // the second reaches 0.4 and ends the timer.
    elapsedTime += unscaled ? unscaleDelta : delta;
    if (!IsFinished()) return onUpdate(delta);
    onFunc();
    onFunc1(param);
}

Ref<Timer> TimerManager::Create(float duration, Timer::OnFunc onFunc) {
    Ref<Timer> timer = Activate();
    timer->Reset(duration, std::move(onFunc));
    return timer;
}

Ref<Timer> TimerManager::Create(float duration, Timer::OnFunc1 onFunc, binding::LuaValue param) {
    Ref<Timer> timer = Activate();
    timer->Reset(duration, std::move(onFunc), std::move(param));
    return timer;
}

Ref<Timer> TimerManager::Create(Timer::OnFunc onFunc) {
    return Create(0, std::move(onFunc));
}

Ref<Timer> TimerManager::Create(Timer::OnFunc1 onFunc, binding::LuaValue param) {
    return Create(0, std::move(onFunc), std::move(param));
}

Ref<Timer> TimerManager::Activate() {
    if (Ref<Timer> reused = GetFreeTimer()) return reused;
    return timers->emplace_back(Make<Timer>(0.f, nullptr));
}

Ref<Timer> TimerManager::GetFreeTimer() {
    if (freeTimers->empty()) return nullptr;
    timers->push_back(freeTimers->back());
    freeTimers->pop_back();
    return timers->back();
}

void TimerManager::Remove(Ref<Timer> timer) {
    engine::RemoveFirst(*timers, timer);
}

void TimerManager::Update(float delta, float unscaleDelta) {
    std::erase(*timers, nullptr);
    // An update from within a callback walks a list of its own.
    std::vector<Ref<Timer>> nested;
    // The outermost call finds walking false and uses walk; a call from within a callback finds it
    // true and uses nested, leaving the outer loop's list intact.
    std::vector<Ref<Timer>>& due = std::exchange(walking, true) ? nested : walk;
    const engine::ScopeExit done([&] {
        due.clear();
        // A nested call must not lower the flag, since walk is still in use when it ends.
        if (&due == &walk) walking = false;
    });
    due.assign(timers->rbegin(), timers->rend());
    for (const Ref<Timer>& timer : due) {
        // An earlier callback may have removed this timer, or a nested update finished it.
        if (!engine::Contains(*timers, timer)) continue;
        // Unguarded, a failing callback would stay due, and end the root's frame here again and again.
        engine::Guarded([&] { timer->Update(delta, unscaleDelta); });
        // Checked after the callback: a timer reset to a longer duration runs on, and one removed
        // by its callback is no longer listed, so it is not reused.
        if (timer->IsFinished() && engine::RemoveFirst(*timers, timer)) freeTimers->push_back(timer);
    }
}

}  // namespace ZR::Framework

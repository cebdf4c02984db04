// The framework's one-shot timers, which the root updates each frame.
//
//   TimerManager::Instance()->Create(0.34f, Bind(this, &Caption::Reveal))->unscaled = true;

#pragma once

#include <vector>

#include "binding/lua_value.h"
#include "core/runtime/singleton.h"

namespace ZR::Framework {

/// A finished timer is reused by a later `Create`, so a reference to it must not be kept beyond its end.
class Timer : public Object {
public:
    using OnFunc = Delegate<void()>;
    using OnFunc1 = Delegate<void(binding::LuaValue)>;
    using OnUpdateFunc = Delegate<void(float)>;

    Timer(float duration, OnFunc onFunc);
    Timer(float duration, OnFunc1 onFunc, binding::LuaValue param);

    void Reset();
    void Reset(float duration, OnFunc onFunc);
    void Reset(float duration, OnFunc1 onFunc, binding::LuaValue param);

    float GetElapsedTime() const;
    bool IsFinished() const;
    void Update(float delta, float unscaleDelta);

    /// Gets the scaled frame time in each update that does not finish the timer.
    OnUpdateFunc onUpdate;
    bool unscaled = false;

private:
    OnFunc onFunc;
    OnFunc1 onFunc1;
    binding::LuaValue param;
    float elapsedTime = 0;
    float duration = 0;
};

class TimerManager : public Singleton<TimerManager> {
public:
    Ref<Timer> Create(float duration, Timer::OnFunc onFunc);
    Ref<Timer> Create(float duration, Timer::OnFunc1 onFunc, binding::LuaValue param);
    // These finish in the next update.
    Ref<Timer> Create(Timer::OnFunc onFunc);
    Ref<Timer> Create(Timer::OnFunc1 onFunc, binding::LuaValue param);

    /// The timer that finished last, made active again; none if there is no finished one.
    Ref<Timer> GetFreeTimer();
    /// The timer is dropped, not reused.
    void Remove(Ref<Timer> timer);

    /// Updates the newest timer first. A callback that resets its own timer keeps it active.
    void Update(float delta, float unscaleDelta);

    const Ref<List<Ref<Timer>>> timers = MakeList<Ref<Timer>>();
    const Ref<List<Ref<Timer>>> freeTimers = MakeList<Ref<Timer>>();

private:
    Ref<Timer> Activate();

    /// The timers as they stood when the update began, newest first: a callback may add or remove timers during the
    /// walk. Kept from frame to frame, so that a steady frame allocates nothing.
    std::vector<Ref<Timer>> walk;
    bool walking = false;
};

}  // namespace ZR::Framework

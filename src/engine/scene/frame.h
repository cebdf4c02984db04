// The order of one frame. The scene runs the components' callbacks; every other module hangs its work on a phase, so
// that the scene need not know of it.
//
//   const FrameHook drawing{FramePhase::Render, &DrawCameras};                // for the whole process
//   Frame::Add(FramePhase::Routines, Bind(this, &Scheduler::RunFrame));       // until removed, or reset

#pragma once

#include "engine/object/delegate.h"

namespace engine {

/// In the order in which they run. Where a phase has component callbacks, its hooks run after them.
enum class FramePhase {
    Input,             ///< the devices' state, then pointer events
    Jobs,              ///< what other threads have queued for the main one
    Loading,           ///< background loads finish; scenes come and go
    Start,             ///< `OnStart`
    FixedStep,         ///< `OnFixedUpdate`; once for each fixed step that is due, so perhaps not at all
    Update,            ///< `OnUpdate`
    Routines,          ///< those that run on game time
    RealtimeRoutines,  ///< those that run on real time
    Tweens,
    Animation,
    LateUpdate,  ///< `OnLateUpdate`
    Layout,
    Render,
    Gui,          ///< `OnGui`
    EndOfFrame,   ///< routines that waited for the finished picture
    Destruction,  ///< deferred and timed destruction
};

/// Runs a function in its phase for as long as the hook lives. It is meant to be a static object, and `ResetAll` leaves
/// it alone. Within a phase, a lower `order` runs earlier; component callbacks have the order `kComponents`.
class NO_SCRIPT FrameHook {
public:
    static constexpr int kComponents = -100;

    FrameHook(FramePhase phase, void (*run)(), int order = 0);
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook();

private:
    FramePhase phase;
};

class NO_SCRIPT Frame {
public:
    /// Advances the clocks and runs every phase. An exception ends only the hook or callback that raised it.
    static void Run();

    /// Calls back in that phase of each frame, after its static hooks and in the order of adding.
    static void Add(FramePhase phase, Delegate<void()> callback);
    static void Remove(FramePhase phase, const Delegate<void()>& callback);

    // Tell the components what has happened to the application.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
};

}  // namespace engine

// What a routine yields.
//
//   co_yield Wait::Seconds(0.5f);
//   co_yield Wait::Until([door] { return door->IsOpen(); });

#pragma once

#include <limits>

#include "engine/object/delegate.h"
#include "engine/routine/routine_handle.h"

namespace engine {

class AsyncOperation;

namespace detail {
class Task;
}

/// A plain value, which may be made in one place and yielded in another. Only `Now`, and conditions that already hold,
/// let a routine go on within the same run of its segment.
class Wait {
public:
    /// The same as `NextRun`.
    Wait() = default;

    /// The next run of the routine's segment, which can still be in this frame if the routine was only just started.
    static Wait NextRun() { return {}; }
    /// Does not wait at all.
    static Wait Now() { return {Kind::None, 0}; }

    /// Until the segment's clock reads `time`.
    static Wait At(double time) { return {Kind::ClockTime, time}; }
    /// A length on the segment's clock, from the moment of the yield. Not-a-number counts as 0.
    static Wait Seconds(float length) { return {Kind::Length, length == length ? length : 0}; }
    /// A length of unscaled time from now, whatever the segment.
    static Wait RealSeconds(float length);

    /// The first run in a later frame.
    static Wait NextFrame();
    /// The end of this frame, once it is drawn, whatever the segment.
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0}; }
    /// Right after the components' next fixed step, whatever the segment.
    static Wait FixedStep() { return {Kind::FixedStep, 0}; }

    /// The end of a routine on any scheduler: the waiter goes on at the next run of its segment after that end, never
    /// in the run in which it came. One that has ended already, or the waiter itself, means `NextRun`.
    static Wait For(RoutineHandle routine);
    /// An absent or finished operation means `Now`.
    static Wait For(Ref<AsyncOperation> operation);

    /// The condition is asked inside this call, and then in each run until it holds.
    static Wait Until(Delegate<bool()> condition);
    static Wait While(Delegate<bool()> condition);

private:
    friend class detail::Task;

    enum class Kind : uint8_t { ClockTime, None, Length, EndOfFrame, FixedStep, Routine, Condition, LaterFrame };

    Wait(Kind kind, double time) : time(time), kind(kind) {}

    double time = -std::numeric_limits<double>::infinity();
    Kind kind = Kind::ClockTime;
    RoutineHandle routine;
    Delegate<bool()> condition;
};

}  // namespace engine

// Runs routines.
//
//   Ref<Scheduler> scheduler = Scheduler::Create("Cutscenes");
//   RoutineHandle fade = scheduler->Run(FadeIn(), Segment::RealTime);
//   fade.Kill();
//
// Any routine may start, kill, pause or wait for any other at any moment, itself included. One that is killed during
// its own step goes on to its next wait and is never resumed.

#pragma once

#include <array>
#include <string>

#include "engine/routine/routine.h"
#include "engine/routine/routine_key.h"
#include "engine/scene/component.h"

namespace engine {

/// A call that repeats for a while. See `Scheduler::Repeat`.
struct Repetition {
    float length = 0;  ///< may be infinite
    float interval = 0;
    Delegate<void()> call;
    Delegate<void()> onDone;
    Segment segment = Segment::Frame;
    /// Whether killing the repetition's handle also forgoes `onDone`.
    bool linkOnDone = true;
};

/// Its routines end when it is destroyed.
class Scheduler final : public Component {
public:
    /// A scheduler on a persistent scene object of its own.
    static Ref<Scheduler> Create(std::string name);
    /// For routines that have no scheduler of their own; made on first use.
    static Ref<Scheduler> Default();

    /// Runs the routine's first step inside the call. No routine gives an invalid handle, and one that has been started
    /// before gives the handle that it has.
    RoutineHandle Run(Routine routine, Segment segment = Segment::Frame);
    RoutineHandle RunKeyed(Routine routine, RoutineKey key, TagRule rule, Segment segment = Segment::Frame);

    /// Makes the call after each interval, measured from the call before, and runs `onDone` when the length has passed.
    /// A call that falls due in the same run as the end is still made. Without a call, the handle is invalid and
    /// `onDone` cannot be stopped.
    RoutineHandle Repeat(Repetition repetition);

    /// Like `RoutineHandle::Kill`, but leaves the routine of another scheduler alone.
    int32_t Kill(RoutineHandle handle);
    void KillAll();
    /// Marks the routines that exist; one started later runs as usual. The clocks go on meanwhile.
    void PauseAll();
    void ResumeAll();

    /// A segment's clock, which starts at 0 with the scheduler.
    double Time(Segment segment) const;
    /// A wait of this length on the clock of the segment that this scheduler is running, or ran last. Not-a-number
    /// counts as 0.
    Wait After(float seconds) const;

    /// The callback gets the manual segment's last reading and answers with the new one. Without one, the manual clock
    /// follows game time, as the per-frame segment's does.
    void SetManualClock(Delegate<float(float)> clock);
    /// Whether the manual segment also runs by itself once a frame, right after the per-frame segment. It does until
    /// its owner says otherwise, so that a routine started there is never forgotten.
    void SetManualRunsEachFrame(bool value) { manualRunsEachFrame = value; }
    void RunManualSegment();

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class detail::Task;
    friend class SchedulerList;

    detail::Task::Queue& QueueOf(Segment segment);
    std::vector<Ref<detail::Task>> Running() const;
    RoutineHandle Start(const Routine& routine, Segment segment, RoutineKey key,
                        std::span<const Ref<detail::Task>> after);
    void RunSegment(Segment segment, double time);
    template <class Steps>
    void Within(Segment segment, Steps steps);

    std::array<detail::Task::Queue, 4> queues;
    Delegate<float(float)> manualClock;
    bool manualRunsEachFrame = true;
    Segment activeSegment = Segment::Frame;
    int32_t depth = 0;
};

}  // namespace engine

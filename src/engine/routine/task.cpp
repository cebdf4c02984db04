#include "engine/routine/task.h"

#include <algorithm>
#include <unordered_map>

#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/routine/scheduler.h"
#include "engine/time/clock.h"

namespace engine::detail {
namespace {

constexpr double kNextRun = -std::numeric_limits<double>::infinity();

struct Tasks {
    // Its nodes are recycled, as routines start and end by the thousand.
    std::unordered_map<int32_t, Weak<Task>, std::hash<int32_t>, std::equal_to<>,
                       SpareBlocks::Allocator<std::pair<const int32_t, Weak<Task>>>>
        byId;
    std::vector<Ref<Task>> awaitingFixedStep;
    std::vector<Ref<Task>> awaitingEndOfFrame;
};

Resettable<Tasks> all{ResetStage::Engine};
int32_t lastId = 0;  // outlives resets, so that a stale handle never names a new routine
RoutineHandle current;

}  // namespace

void Task::Queue::Run() {
    if (inRun) return;
    inRun = true;
    bool someEnded = false;
    for (size_t index = 0, count = tasks.size(); index < count; ++index) {
        // The queue keeps it alive: nothing leaves it before the run is over.
        Task& task = *tasks[index].Get();
        if (task.flags == 0 ? task.resumeAt <= clock : task.IsReady() && task.resumeAt <= clock) task.Resume();
        someEnded |= task.flags & kEnded;
    }
    if (someEnded) std::erase_if(tasks, [](const Ref<Task>& task) { return task->flags & kEnded; });
    inRun = false;
}

void Task::Queue::MoveToEnd(Task& task) {
    const auto slot = std::ranges::find(tasks, &task, [](const Ref<Task>& entry) { return entry.Get(); });
    if (slot == tasks.end()) return;
    Ref<Task> moved = std::move(*slot);
    if (inRun) {
        // A run walks the list by index and lets nothing leave it, so the old place is only marked as empty.
        *slot = Make<Task>(std::coroutine_handle<>());
        (*slot)->flags = kEnded;
    } else {
        tasks.erase(slot);
    }
    tasks.push_back(std::move(moved));
}

std::vector<Ref<Task>> Task::Queue::Running() const {
    std::vector<Ref<Task>> running;
    for (const Ref<Task>& task : tasks) {
        if (!(task->flags & kEnded)) running.push_back(task);
    }
    return running;
}

Task::~Task() {
    if (frame) frame.destroy();
}

Ref<Task> Task::Find(RoutineHandle handle) {
    if (!all.Peek()) return nullptr;
    auto found = all->byId.find(handle.id);
    return found == all->byId.end() ? nullptr : found->second.Lock();
}

RoutineHandle Task::Current() {
    return current;
}

bool Task::IsOn(const Scheduler& candidate) const {
    return scheduler == &candidate;
}

void Task::Enlist(Scheduler& host, Segment where) {
    host.QueueOf(where).tasks.push_back(this);
    scheduler = &host;
    segment = where;
    handle.id = ++lastId;
    all->byId[handle.id] = this;
}

void Task::SetGuard(Delegate<bool()> mayGoOn) {
    guard = std::move(mayGoOn);
    flags |= kGuarded;
}

void Task::Step() {
    Ref<Task> keep = this;
    if (IsReady()) Resume();
}

bool Task::IsReady() {
    if (flags & (kEnded | kPaused | kOnStack)) return false;
    bool mayGoOn = true;
    const bool answered = Guarded([&] {
        if (flags & kGuarded) mayGoOn = guard();
        if (mayGoOn && (flags & kConditional) && !(flags & kHeld) && condition()) {
            flags &= ~kConditional;
            condition = nullptr;
        }
        if (mayGoOn && (flags & kAwaitsLaterFrame) && !(flags & kHeld) && Clock::FrameNumber() != awaitedAfterFrame)
            flags &= ~kAwaitsLaterFrame;
    });
    if (!answered || !mayGoOn) End();
    return (flags & ~kGuarded) == 0;
}

inline void Task::Resume() {
    const RoutineHandle outer = std::exchange(current, handle);
    flags |= kOnStack;
    frame.resume();
    if (flags != kOnStack) [[unlikely]] {
        Settle();
    } else {
        flags = 0;
    }
    current = outer;
}

/// Deals with whatever the step did beyond yielding a time.
void Task::Settle() {
    while ((flags & (kGoesOn | kEnded)) == kGoesOn) {
        flags &= ~kGoesOn;
        frame.resume();
    }
    flags &= ~kOnStack;
    if (flags & kFinished) End();
    if (flags & kEnded) DropFrame();
}

void Task::YieldOther(Wait& wait) {
    resumeAt = kNextRun;
    if (flags & kEnded) return;
    switch (wait.kind) {
        case Wait::Kind::ClockTime: resumeAt = wait.time; break;
        case Wait::Kind::None: flags |= kGoesOn; break;
        case Wait::Kind::Length: resumeAt = scheduler->Time(segment) + wait.time; break;
        case Wait::Kind::EndOfFrame: Park(all->awaitingEndOfFrame); break;
        case Wait::Kind::FixedStep: Park(all->awaitingFixedStep); break;
        case Wait::Kind::Routine: handle.HoldUntilDone(wait.routine); break;
        case Wait::Kind::Condition:
            condition = wait.condition;
            flags |= kConditional;
            break;
        case Wait::Kind::LaterFrame:
            awaitedAfterFrame = static_cast<int32_t>(wait.time);
            flags |= kAwaitsLaterFrame;
            break;
    }
}

void Task::YieldTo(const Routine& nested) {
    resumeAt = kNextRun;
    if (flags & kEnded) return;
    const RoutineHandle started = scheduler->Run(nested, segment);
    handle.Link(started);
    if (started.IsRunning()) {
        handle.HoldUntilDone(started);
    } else {
        flags |= kGoesOn;
    }
}

void Task::Park(std::vector<Ref<Task>>& place) {
    flags |= kParked;
    place.push_back(this);
}

void Task::Unpark(std::vector<Ref<Task>>& place) {
    for (const Ref<Task>& task : std::exchange(place, {})) {
        // One that may not go on yet still waits for this moment, not for any run of its segment.
        if ((task->flags & (kPaused | kHeld)) && !(task->flags & kEnded)) {
            place.push_back(task);
            continue;
        }
        task->flags &= ~kParked;
        task->Step();
    }
}

void Task::ResumeAfterFixedStep() {
    Unpark(all->awaitingFixedStep);
}

void Task::ResumeAtEndOfFrame() {
    Unpark(all->awaitingEndOfFrame);
}

int32_t Task::End() {
    if (flags & kEnded) return 0;
    Ref<Task> keep = this;
    flags |= kEnded;
    if (all.Peek()) all->byId.erase(handle.id);

    for (RoutineHandle waiting : std::exchange(waiters, {})) {
        if (Ref<Task> waiter = Find(waiting); waiter && --waiter->holds == 0) waiter->Release();
    }
    int32_t ended = 1;
    for (RoutineHandle slave : std::exchange(slaves, {})) ended += slave.Kill();
    if (!(flags & kOnStack)) DropFrame();
    return ended;
}

void Task::Release() {
    flags &= ~kHeld;
    if (scheduler) scheduler->QueueOf(segment).MoveToEnd(*this);
}

void Task::DropFrame() {
    condition = nullptr;
    guard = nullptr;
    if (frame) std::exchange(frame, nullptr).destroy();
}

int32_t Task::SetPaused(bool value) {
    // Links may form a ring, so each routine is remembered once it has been seen.
    std::vector<Ref<Task>> reached{this};
    int32_t changed = 0;
    for (size_t index = 0; index < reached.size(); ++index) {
        Task& task = *reached[index];
        if (static_cast<bool>(task.flags & kPaused) != value) {
            task.flags ^= kPaused;
            ++changed;
        }
        for (RoutineHandle linked : task.slaves) {
            if (Ref<Task> slave = Find(linked); slave && !Contains(reached, slave)) reached.push_back(slave);
        }
    }
    return changed;
}

void Task::Link(Task& slave) {
    std::erase_if(slaves, [](RoutineHandle linked) { return !linked.IsRunning(); });
    slaves.push_back(slave.handle);
}

void Task::HoldUntilDone(Task& other) {
    if (&other == this) return;
    other.waiters.push_back(handle);
    ++holds;
    flags |= kHeld;
}

}  // namespace engine::detail

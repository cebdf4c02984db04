#include "engine/routine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace engine {

using detail::Task;

/// The living schedulers, which the frame runs oldest first.
class SchedulerList {
public:
    void Run(Segment segment, float frameTime) {
        // All clocks move before any routine runs, since a routine may start another on any scheduler.
        running = schedulers;
        for (const auto& scheduler : running) scheduler->QueueOf(segment).clock += frameTime;
        for (const auto& scheduler : running) scheduler->RunSegment(segment, scheduler->Time(segment));
        running.clear();
    }

    /// After the per-frame segment: the manual segments that run by themselves, and the clocks that follow game time.
    void RunManualSegments(float frameTime) {
        running = schedulers;
        for (const auto& scheduler : running) {
            if (!scheduler->manualClock) scheduler->QueueOf(Segment::Manual).clock += frameTime;
        }
        for (const auto& scheduler : running) {
            if (scheduler->manualRunsEachFrame && !scheduler->IsUnloading()) scheduler->RunManualSegment();
        }
        running.clear();
    }

    std::vector<Ref<Scheduler>> schedulers;
    Ref<Scheduler> fallback;

private:
    std::vector<Ref<Scheduler>> running;
};

namespace {

Resettable<SchedulerList> list{ResetStage::Engine};

const FrameHook fixedStep{FramePhase::FixedStep, &Task::ResumeAfterFixedStep};
const FrameHook perFrame{FramePhase::Routines, [] {
                             list->Run(Segment::Frame, Clock::DeltaTime());
                             list->RunManualSegments(Clock::DeltaTime());
                         }};
const FrameHook realTime{FramePhase::RealtimeRoutines,
                         [] { list->Run(Segment::RealTime, Clock::UnscaledDeltaTime()); }};
const FrameHook endOfFrame{FramePhase::EndOfFrame, [] {
                               Task::ResumeAtEndOfFrame();
                               list->Run(Segment::EndOfFrame, Clock::DeltaTime());
                           }};

size_t IndexOfSegment(Segment segment) {
    switch (segment) {
        case Segment::Frame: return 0;
        case Segment::RealTime: return 1;
        case Segment::EndOfFrame: return 2;
        case Segment::Manual: return 3;
    }
    throw Error(Format("There is no routine segment {0}", segment));
}

Routine CallRepeatedly(float interval, Delegate<void()> call) {
    while (true) {
        co_yield Wait::Seconds(interval);
        call();
    }
}

Routine EndRepetition(float length, RoutineHandle calls, Delegate<void()> onDone) {
    co_yield Wait::Seconds(length);
    // This may kill us too, through the link; a killed routine still finishes its step.
    calls.Kill();
    onDone();
}

}  // namespace

RoutineKey RoutineKey::Tag(std::string_view tag) {
    RoutineKey key;
    key.kind = Kind::Tag;
    if (tag.size() <= kShortTag) {
        key.shortLength = static_cast<uint8_t>(tag.size());
        std::ranges::copy(tag, key.shortTag.begin());
    } else {
        key.longTag = tag;
    }
    return key;
}

RoutineKey RoutineKey::Layer(uint32_t layer) {
    RoutineKey key;
    key.kind = Kind::Layer;
    key.number = layer;
    return key;
}

RoutineKey RoutineKey::Of(Ref<SceneObject> object) {
    RoutineKey key;
    if (!object) return key;
    key.kind = Kind::Object;
    key.number = object->InstanceId();
    return key;
}

std::string_view RoutineKey::TagText() const {
    return longTag.empty() ? std::string_view(shortTag.data(), shortLength) : std::string_view(longTag);
}

bool RoutineKey::operator==(const RoutineKey& other) const {
    if (kind != other.kind) return false;
    return kind == Kind::Tag ? TagText() == other.TagText() : number == other.number;
}

Ref<Scheduler> Scheduler::Create(std::string name) {
    Ref<SceneObject> object = SceneObject::Create(std::move(name));
    object->MakePersistent();
    return object->AddComponent<Scheduler>();
}

Ref<Scheduler> Scheduler::Default() {
    if (!list->fallback) list->fallback = Create("Routines");
    return list->fallback;
}

void Scheduler::OnCreate() {
    list->schedulers.push_back(this);
}

void Scheduler::OnDestroy() {
    KillAll();
    manualClock = nullptr;
    RemoveFirst(list->schedulers, this);
}

RoutineHandle Scheduler::Run(Routine routine, Segment segment) {
    return Start(routine, segment, {}, {});
}

RoutineHandle Scheduler::RunKeyed(Routine routine, RoutineKey key, TagRule rule, Segment segment) {
    if (!routine || key.IsNone()) return Run(std::move(routine), segment);
    // Walked in place rather than copied: a keyed start usually has no rival, and then allocates nothing here.
    std::vector<Ref<Task>> rivals;
    for (const auto& queue : queues) {
        for (const Ref<Task>& task : queue.tasks) {
            if (task->IsRunning() && task->key == key) rivals.push_back(task);
        }
    }

    if (rule == TagRule::Abort && !rivals.empty()) return rivals.front()->Handle();
    if (rule == TagRule::Overwrite) {
        for (const auto& rival : std::exchange(rivals, {})) rival->End();
    }
    return Start(routine, segment, std::move(key), rivals);
}

RoutineHandle Scheduler::Start(const Routine& routine, Segment segment, RoutineKey key,
                               std::span<const Ref<Task>> after) {
    const Ref<Task>& task = routine.task;
    if (!task || task->Handle().IsValid() || IsUnloading()) return routine.Handle();

    task->Enlist(*this, segment);
    task->key = std::move(key);
    for (const auto& earlier : after) task->HoldUntilDone(*earlier);
    Within(segment, [&] { task->Step(); });
    return task->Handle();
}

RoutineHandle Scheduler::Repeat(Repetition repetition) {
    RoutineHandle calls;
    if (repetition.call) calls = Run(CallRepeatedly(repetition.interval, repetition.call), repetition.segment);
    if (repetition.length != std::numeric_limits<float>::infinity()) {
        RoutineHandle watcher = Run(EndRepetition(repetition.length, calls, repetition.onDone), repetition.segment);
        if (repetition.linkOnDone) calls.Link(watcher);
    }
    return calls;
}

int32_t Scheduler::Kill(RoutineHandle handle) {
    Ref<Task> task = Task::Find(handle);
    return task && task->IsOn(*this) ? task->End() : 0;
}

void Scheduler::KillAll() {
    for (const auto& task : Running()) task->End();
}

void Scheduler::PauseAll() {
    for (const auto& task : Running()) task->SetPaused(true);
}

void Scheduler::ResumeAll() {
    for (const auto& task : Running()) task->SetPaused(false);
}

double Scheduler::Time(Segment segment) const {
    return queues[IndexOfSegment(segment)].clock;
}

Wait Scheduler::After(float seconds) const {
    return Wait::At(Time(activeSegment) + (std::isnan(seconds) ? 0 : seconds));
}

void Scheduler::SetManualClock(Delegate<float(float)> clock) {
    manualClock = std::move(clock);
}

void Scheduler::RunManualSegment() {
    const double last = Time(Segment::Manual);
    RunSegment(Segment::Manual, manualClock ? manualClock(static_cast<float>(last)) : last);
}

Task::Queue& Scheduler::QueueOf(Segment segment) {
    return queues[IndexOfSegment(segment)];
}

std::vector<Ref<Task>> Scheduler::Running() const {
    std::vector<Ref<Task>> running;
    for (const auto& queue : queues) std::ranges::move(queue.Running(), std::back_inserter(running));
    return running;
}

void Scheduler::RunSegment(Segment segment, double time) {
    QueueOf(segment).clock = time;
    Within(segment, [&] { QueueOf(segment).Run(); });
}

/// A routine that starts another in a different segment gets its own segment back afterwards.
template <class Steps>
void Scheduler::Within(Segment segment, Steps steps) {
    Ref<Scheduler> keep = this;
    const Segment outer = std::exchange(activeSegment, segment);
    ++depth;
    steps();
    if (--depth > 0) activeSegment = outer;
}

}  // namespace engine

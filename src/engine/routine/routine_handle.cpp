/*
 * Turns handles into tasks for the length of one call. Each operation looks the id up afresh, so a
 * handle whose routine has ended finds no task and the counting calls answer 0.
 */
#include "engine/routine/routine_handle.h"

#include "engine/routine/task.h"

namespace engine {

using detail::Task;

bool RoutineHandle::IsRunning() const {
    return Task::Find(*this) != nullptr;
}

int32_t RoutineHandle::Kill() const {
    // The reference keeps the task alive while it is being ended.
    Ref<Task> task = Task::Find(*this);
    return task ? task->End() : 0;
}

int32_t RoutineHandle::Pause() const {
    Ref<Task> task = Task::Find(*this);
    return task ? task->SetPaused(true) : 0;
}

int32_t RoutineHandle::Resume() const {
    Ref<Task> task = Task::Find(*this);
    return task ? task->SetPaused(false) : 0;
}

void RoutineHandle::Link(RoutineHandle slave) const {
    Ref<Task> follower = Task::Find(slave);
    // A handle with id 0 must stop here, or it would pass for an ended master below and end the
    // follower.
    if (!IsValid() || !follower) return;
    if (Ref<Task> master = Task::Find(*this)) {
        master->Link(*follower);
    } else {
        follower->End();
    }
}

void RoutineHandle::HoldUntilDone(RoutineHandle other) const {
    Ref<Task> task = Task::Find(*this), awaited = Task::Find(other);
    if (task && awaited) task->HoldUntilDone(*awaited);
}

RoutineHandle RoutineHandle::Current() {
    return Task::Current();
}

std::string RoutineHandle::ToString() const {
    return std::to_string(id);
}

}  // namespace engine

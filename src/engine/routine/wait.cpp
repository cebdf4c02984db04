#include "engine/routine/wait.h"

#include "engine/object/error.h"
#include "engine/scene/async_operation.h"
#include "engine/time/clock.h"

namespace engine {

Wait Wait::RealSeconds(float length) {
    if (!(length > 0)) return NextRun();
    return Until([end = Clock::UnscaledTime() + length] { return Clock::UnscaledTime() >= end; });
}

Wait Wait::NextFrame() {
    // Without a condition to call, a routine that waits a frame at a time allocates nothing.
    return {Kind::LaterFrame, static_cast<double>(Clock::FrameNumber())};
}

Wait Wait::For(RoutineHandle routine) {
    Wait wait(Kind::Routine, 0);
    wait.routine = routine;
    return wait;
}

Wait Wait::For(Ref<AsyncOperation> operation) {
    return Until([operation] { return !operation || operation->IsDone(); });
}

Wait Wait::Until(Delegate<bool()> condition) {
    if (!condition) throw NullReference("A routine waits for an absent condition");
    if (condition()) return Now();
    Wait wait(Kind::Condition, 0);
    wait.condition = std::move(condition);
    return wait;
}

Wait Wait::While(Delegate<bool()> condition) {
    return Until([condition] { return !condition(); });
}

}  // namespace engine

/*
 * Ties routines to a component by adding a kill target for each to its onDeactivated. That
 * delegate is the sole record of them: StartRoutine prunes the ended ones and adds the new one,
 * and StopRoutines goes through the same targets. CallLater and WhileActive bypass the record and
 * test a weak reference instead.
 */
#include "engine/routine/component_routines.h"

#include "engine/object/log.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// A component remembers its routines as targets of its `onDeactivated`.
struct KillRoutine {
    RoutineHandle handle;

    void operator()() const { handle.Kill(); }
};

template <class Filter>
void ForgetRoutines(Component& owner, Filter forget) {
    for (const auto& target : owner.onDeactivated.Split()) {
        // Targets of other kinds give null here and are left in place.
        if (auto* kill = target.As<KillRoutine>(); kill && forget(kill->handle)) owner.onDeactivated -= target;
    }
}

bool IsActive(const Ref<Component>& owner) {
    return owner && owner->GetSceneObject()->IsActiveInHierarchy();
}

Routine Delay(Weak<Component> owner, float seconds, Delegate<void()> call) {
    co_yield Wait::Seconds(seconds);
    // The weak reference does not keep the component alive during the wait, so it is tested again
    // afterwards.
    if (owner) call();
}

}  // namespace

RoutineHandle StartRoutine(Ref<Component> owner, Routine routine) {
    if (!IsActive(owner)) {
        Log::Error("A routine cannot start on \"{0}\", which is not active", owner ? owner->Name() : "");
        return {};
    }
    // Without this, a component that stays active would gather a target for each routine it ever
    // started.
    ForgetRoutines(*owner, [](RoutineHandle handle) { return !handle.IsRunning(); });
    // The first step already belongs to the owner, before anyone knows the routine's handle.
    const Delegate<void()> killDuringFirstStep = [routine] { routine.Handle().Kill(); };
    owner->onDeactivated += killDuringFirstStep;
    const RoutineHandle handle = Scheduler::Default()->Run(routine);
    owner->onDeactivated -= killDuringFirstStep;

    // A routine may end within its first step, and then there is nothing left to kill.
    if (handle.IsRunning()) owner->onDeactivated += KillRoutine{handle};
    return handle;
}

void StopRoutines(Ref<Component> owner) {
    ForgetRoutines(*owner, [](RoutineHandle handle) {
        handle.Kill();
        return true;
    });
}

RoutineHandle CallLater(Ref<Component> owner, float seconds, Delegate<void()> call) {
    // Run directly, with no kill target, so neither deactivation nor StopRoutines ends it.
    return Scheduler::Default()->Run(Delay(owner, seconds, std::move(call)));
}

Routine WhileActive(Ref<SceneObject> object, Routine routine) {
    return routine.OnlyWhile([object = Weak(object)] { return object && object->IsActiveInHierarchy(); });
}

}  // namespace engine

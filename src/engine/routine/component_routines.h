// Routines that belong to a component: they run each frame on game time, and end when the component is destroyed or its
// object stops being active. Disabling the component alone does not end them.
//
//   void Banner::OnEnable() { fading = StartRoutine(this, FadeIn()); }
//   void Banner::Skip() { fading.Kill(); }

#pragma once

#include "engine/routine/routine.h"

namespace engine {

class Component;
class SceneObject;

/// On an object that is not active, this logs an error and starts nothing.
RoutineHandle StartRoutine(Ref<Component> owner, Routine routine);

/// Ends every routine that `StartRoutine` has started for it.
void StopRoutines(Ref<Component> owner);

/// Calls a method or function after a delay in game time, even if the object is inactive by then; never once the
/// component has been destroyed.
RoutineHandle CallLater(Ref<Component> owner, float seconds, Delegate<void()> call);

/// For a routine on any scheduler: it ends at the first step at which the object is gone or not active.
Routine WhileActive(Ref<SceneObject> object, Routine routine);

}  // namespace engine

#pragma once

#include <lua5.3/lua.hpp>

#include "engine/routine/routine.h"

namespace binding {

/// Pops a function and its arguments, and gives a routine that runs it as a coroutine. What it yields is what the
/// routine waits for: nothing for the next run, a number for seconds, a `Wait`, a `RoutineHandle`, or another routine.
engine::Routine MakeScriptRoutine(lua_State* L, int argumentCount);

}  // namespace binding

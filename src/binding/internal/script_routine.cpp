#include "binding/internal/script_routine.h"

#include "binding/internal/access.h"
#include "binding/internal/transfer.h"
#include "binding/native.h"

namespace binding {
namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::Wait;

struct Step {
    bool ended = true;
    Wait wait;
    Routine nested;
};

template <class T>
bool Holds(lua_State* L, int index) {
    return FitOf(L, index, *MarshalOf<T>()) != Fit::None;
}

Step ReadYield(lua_State* L, int index) {
    Step step{.ended = false};
    if (lua_isnil(L, index)) return step;
    if (lua_type(L, index) == LUA_TNUMBER) {
        step.wait = Wait::Seconds(Read<float>(L, index));
    } else if (Holds<Routine>(L, index)) {
        step.nested = Read<Routine>(L, index);
    } else if (Holds<RoutineHandle>(L, index)) {
        step.wait = Wait::For(Read<RoutineHandle>(L, index));
    } else if (Holds<Wait>(L, index)) {
        step.wait = Read<Wait>(L, index);
    } else {
        throw LuaError("A routine cannot wait for " + DescribeValue(L, index));
    }
    return step;
}

Step Resume(lua_State* L, const LuaHandle& coroutine, int argumentCount) {
    HandleAccess::Push(L, coroutine);
    lua_State* thread = lua_tothread(L, -1);
    // The script may have run its own coroutine to the end.
    if (lua_status(thread) == LUA_OK && lua_gettop(thread) == 0) return {};

    const int status = lua_resume(thread, L, argumentCount);
    if (status == LUA_OK) return {};
    lua_settop(thread, status == LUA_YIELD ? 1 : lua_gettop(thread));
    lua_xmove(thread, L, 1);
    if (status == LUA_YIELD) return ReadYield(L, lua_gettop(L));

    const std::string message = luaL_tolstring(L, -1, nullptr);
    luaL_traceback(L, thread, nullptr, 0);
    throw LuaError(message, lua_tostring(L, -1));
}

Routine Drive(LuaHandle coroutine, int argumentCount) {
    while (coroutine) {
        Step step;
        coroutine.Vm()->WithState([&](lua_State* L) { step = Resume(L, coroutine, std::exchange(argumentCount, 0)); });
        if (step.ended) break;
        if (step.nested) {
            co_yield step.nested;
        } else {
            co_yield step.wait;
        }
    }
}

}  // namespace

Routine MakeScriptRoutine(lua_State* L, int argumentCount) {
    luaL_checkstack(L, 4, nullptr);
    lua_State* thread = lua_newthread(L);
    LuaHandle coroutine = HandleAccess::Make(L, -1);
    luaL_checkstack(thread, argumentCount + 1, nullptr);
    lua_insert(L, -argumentCount - 2);
    lua_xmove(L, thread, argumentCount + 1);
    lua_pop(L, 1);
    return Drive(std::move(coroutine), argumentCount);
}

}  // namespace binding

// For modules written against Lua's C interface (`#include <lua5.3/lua.hpp>`, `USES lua5.3-c++`).
//
//   int Decode(lua_State* L) {
//       auto name = binding::Read<std::string>(L, 1);
//       binding::Push(L, Find(name));
//       return 1;
//   }
//   lua_pushcfunction(L, binding::Native<Decode>);

#pragma once

#include <exception>

#include "binding/lua_handle.h"

struct lua_State;

namespace binding {

void Push(lua_State* state, Argument value);

/// Converts as an argument of a bound method is converted; a mismatch throws `LuaError`.
void ReadInto(lua_State* state, int index, const Marshal& type, void* value);

template <class T>
T Read(lua_State* state, int index) {
    T value{};
    ReadInto(state, index, *MarshalOf<T>(), &value);
    return value;
}

/// Raises the exception as an error of the calling script.
int RaiseInLua(lua_State* state, const std::exception& exception);

/// Lua knows nothing of C++ exceptions, so every function that it calls and that may throw goes through this.
template <int (*function)(lua_State*)>
int Native(lua_State* state) {
    try {
        return function(state);
    } catch (const std::exception& exception) {
        return RaiseInLua(state, exception);
    }
}

}  // namespace binding

// Calls across the boundary, in both directions.

#pragma once

#include "binding/internal/box.h"

namespace binding {

enum class Target : uint8_t {
    Current,   ///< whatever runs when C++ calls it
    Original,  ///< the method's own body, whether it is replaced or not
};

/// Calls the overload that fits the whole stack best, and answers how many results it pushed.
int CallBest(lua_State* L, std::span<const Overload> overloads, Target target = Target::Current);
/// Takes the first `count` values of the stack.
int CallOverload(lua_State* L, const Overload& overload, int count, Target target = Target::Current);

/// A function that calls the binding.
void PushFunction(lua_State* L, const Binding& binding);

/// The Lua function for a delegate of the host's, whose box is its upvalue.
int CallDelegate(lua_State* L);

/// Raises the exception as an error of the calling script, with the name of what it called.
int RaiseInLua(lua_State* L, std::string_view name, const std::exception& exception);

/// Calls the function that lies on the stack below `leading` arguments, with these arguments after them. Its first
/// result, unless the signature has none, is left on top. Further ones are assigned to the out-parameters.
void CallScript(lua_State* L, int leading, const Signature& signature, void* const* arguments);
void PushArguments(lua_State* L, const Signature& signature, void* const* arguments);

}  // namespace binding

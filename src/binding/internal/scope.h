// The tables by which scripts reach a namespace, a class's static members or an enumeration's values. Each is empty at
// first, and fills as it is read.

#pragma once

#include "binding/internal/box.h"

namespace binding {

void PushScope(lua_State* L, ClassRecord& record);
/// Null for any other value.
ClassRecord* ToScope(lua_State* L, int index);

/// A constant or an enumerator by its full name, or the result of a function without arguments.
void PushNamedValue(lua_State* L, std::string_view fullName);

// Fields and properties, static or not. The object or the scope is at index 1, the name at 2, and a new value at 3.
int GetData(lua_State* L, const Binding& binding);
int SetData(lua_State* L, const Binding& binding);
void* AddressOfField(lua_State* L, const Binding& binding);

/// Sets the global `Host`, and one for each outermost namespace.
void OpenHost(lua_State* L);

}  // namespace binding

// What the scripts of a VM can reach: from the globals, the loaded modules, the functions that the host holds, and the
// variables of whatever is running. The binding layer's own tables are not among it.

#pragma once

#include "binding/lua_vm.h"

namespace QVClient {

/// The module "snapshot": a function whose result maps the address of each reachable table, function, coroutine and
/// userdata to a text that says what holds it. Two results, compared, show what has leaked.
int luaopen_snapshot(lua_State* L);

/// None unless that is the address of a reachable table.
binding::LuaTable FindReachableTable(binding::LuaVm& vm, const void* address);

}  // namespace QVClient

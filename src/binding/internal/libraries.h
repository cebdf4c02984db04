#pragma once

#include "binding/lua_vm.h"

namespace binding {

void OpenLibraries(lua_State* L, LuaLibraries libraries);

}  // namespace binding

// The Lua module "conf.core": builds native tables from Lua ones, and reads them from any Lua state.
//
//   local conf = require("conf.core")
//   local address = conf.new({ 10, 20, name = "Moor" })
//   print(conf.open(address).name)
//
// docs/formats.md lists its functions.

#pragma once

#include "engine/object/annotations.h"

struct lua_State;

namespace Table {

/// For `LuaVm::Preload`.
NO_SCRIPT int luaopen_conf_core(lua_State* L);

}  // namespace Table

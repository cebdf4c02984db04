// The scripts' debug utilities, looked up anew at every call so that a reloaded script is the one that runs.

#pragma once

#include <string_view>

#include "binding/lua_vm.h"
#include "lua/qv_lua_manager.h"

namespace ZR::DebugLua {

/// The function at the dot path as a delegate; an empty one without a VM or without such a function.
template <class Callback>
Callback Find(std::string_view path) {
    const Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv();
    return vm ? vm->Get<Callback>(path) : Callback();
}

}  // namespace ZR::DebugLua

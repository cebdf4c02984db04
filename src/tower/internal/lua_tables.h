// Reading the tables that the scripts hand to the tower's services.
//
//   if (const binding::LuaTable stage = TableAt(stages, key)) Read(stage);

#pragma once

#include "binding/lua_handle.h"
#include "binding/lua_value.h"

namespace ZR::detail {

/// The table under `key`, or none when the value there is none or no table.
inline binding::LuaTable TableAt(const binding::LuaTable& table, binding::Argument key) {
    const auto value = table.Get<binding::LuaValue>(key);
    return value.Type() == binding::LuaType::Table ? value.As<binding::LuaTable>() : binding::LuaTable();
}

}  // namespace ZR::detail

// Reading the tables that the scripts hand to the tower's services.
//
//   if (const binding::LuaTable stage = TableAt(stages, key)) Read(stage);
//   const int32_t floor = ValueAt<int32_t>(stage, "floor", "map stage");

#pragma once

#include <cstdint>
#include <string>

#include "binding/lua_error.h"
#include "binding/lua_handle.h"
#include "binding/lua_value.h"
#include "core/log/qv_log.h"

namespace ZR::detail {

/// The table under `key`, or none when the value there is none or no table.
inline binding::LuaTable TableAt(const binding::LuaTable& table, binding::Argument key) {
    const auto value = table.Get<binding::LuaValue>(key);
    return value.Type() == binding::LuaType::Table ? value.As<binding::LuaTable>() : binding::LuaTable();
}

/// As `TableAt`, and a value there that is no table is logged with `where`.
inline binding::LuaTable TableAtLogged(const binding::LuaTable& table, const char* key, const std::string& where) {
    const auto value = table.Get<binding::LuaValue>(key);
    if (value.Type() == binding::LuaType::Table) return value.As<binding::LuaTable>();
    if (value.Type() != binding::LuaType::Nil) QVClient::QVLog::Error("[infi] {0} {1} is not a table", where, key);
    return {};
}

/// The value under `key` as a `T`. A value of another kind is logged with `where` and the key, and read as none, so
/// that one wrong member of a table from the scripts leaves the rest of it readable.
template <class T>
T ValueAt(const binding::LuaTable& table, const char* key, const std::string& where) {
    try {
        return table.Get<T>(key);
    } catch (const binding::LuaError& error) {
        QVClient::QVLog::Error("[infi] {0} {1}: {2}", where, key, error.what());
        return T{};
    }
}

/// The same for the element at `index` of an array table.
template <class T>
T ValueAt(const binding::LuaTable& table, int64_t index, const std::string& where) {
    try {
        return table.Get<T>(index);
    } catch (const binding::LuaError& error) {
        QVClient::QVLog::Error("[infi] {0} {1}: {2}", where, index, error.what());
        return T{};
    }
}

}  // namespace ZR::detail

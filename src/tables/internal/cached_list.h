// The body of `CachedList`, which only the rows' own sources need.

#pragma once

#include "tables/lua_conf_data.h"
#include "tables/row.h"

namespace Table {

// Converts the column on the first call that yields a list, and later calls return that same list
// without looking at `line` or `key`. A null result is not remembered, so the next call reads
// again.
template <class Item>
Ref<List<Item>> CachedList<Item>::Read(const LuaConfTable* line, std::string_view key) const {
    if (list) return list;
    if constexpr (std::is_same_v<Item, int32_t>) {
        list = LuaConfData::Array_GetIntList(line, key);
    } else if constexpr (std::is_same_v<Item, float>) {
        list = LuaConfData::Array_GetFloatList(line, key);
    } else if constexpr (std::is_same_v<Item, std::string>) {
        list = LuaConfData::Array_GetStringList(line, key);
    } else {
        list = LuaConfData::Array_GetEnumList<Item>(line, key);
    }
    return list;
}

}  // namespace Table

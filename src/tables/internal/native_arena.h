// The memory of the native tables. Rows and scripts keep bare addresses into it, so nothing in it is ever freed or
// moved.

#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/object/hash.h"
#include "tables/lua_conf_table.h"

namespace Table {

class NativeArena {
public:
    /// A sparse Lua table can claim any length.
    static constexpr int64_t kMaxSlots = 1 << 24;

    static NativeArena& Get();

    /// Copies a table in. Of `entries`, only the keys and values and their types are read.
    const LuaConfTable* Add(std::span<const uint8_t> types, std::span<const LuaConfValue> values,
                            std::span<const LuaConfNode> entries);
    /// Whether `Add` gave this address.
    bool Owns(const void* address) const;

    static const LuaConfNode* FindEntry(const LuaConfTable& table, uint8_t keyType, int32_t key);

    int32_t Intern(std::string_view text);
    /// -1 for a text that no table holds.
    int32_t IdOf(std::string_view text) const;
    std::string_view TextOf(int32_t id) const { return texts[id]; }

private:
    template <class Item>
    std::span<Item> Allocate(size_t count);
    LuaConfTable& NewTable();
    const uint8_t* SharedTypes(std::span<const uint8_t> types);

    /// Tables lie apart from their contents, in blocks by address, so that no content can pass for a table.
    std::map<uintptr_t, std::vector<LuaConfTable>> tableBlocks;
    std::vector<LuaConfTable>* openBlock = nullptr;
    const LuaConfTable* emptyTable = nullptr;

    std::vector<std::unique_ptr<std::byte[]>> contentBlocks;
    std::span<std::byte> room;

    /// Nearly all lines of a table have the same types.
    std::unordered_set<std::string, engine::Hash<std::string>, std::equal_to<>> typeArrays;

    engine::HashMap<std::string, int32_t> textIds;
    std::vector<std::string_view> texts;
};

}  // namespace Table

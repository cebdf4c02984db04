// Copies Lua tables into the arena. What a native table cannot hold raises a Lua error.

#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tables/lua_conf_table.h"

struct lua_State;

namespace Table {

/// Stack indexes are absolute. It serves for one call from Lua, and not after an error.
class NativeBuilder {
public:
    explicit NativeBuilder(lua_State* L) : L(L) {}

    /// The keys from 1 to the table's length become slots, and the others nodes.
    const LuaConfTable* BuildTable(int index);
    /// Exactly `width` slots, so that a nil among them moves nothing.
    const LuaConfTable* BuildLine(int index, int32_t width);

    int32_t LengthOf(int index) const;
    static std::string_view TextAt(lua_State* L, int index);

private:
    /// Converts the value on top of the stack, and answers its type code.
    uint8_t ConvertTop(LuaConfValue& value);
    LuaConfNode ConvertPair();
    size_t BeginSlots(int32_t count);
    void FillSlot(size_t position);
    const LuaConfTable* Finish(size_t first, std::span<const LuaConfNode> entries);

    lua_State* L;
    int depth = 0;
    // The slots of the tables being built, innermost last.
    std::vector<uint8_t> types;
    std::vector<LuaConfValue> values;
};

}  // namespace Table

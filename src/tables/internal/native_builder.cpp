/*
 * Walks a Lua table depth first and hands each finished table to the arena, innermost first, so
 * that an outer table can store the address of an inner one. The slots of all unfinished tables
 * share two vectors used as a stack: `BeginSlots` opens a range at the end, `FillSlot` writes to
 * it, and `Finish` copies it out and cuts it off. Pairs outside the slots are gathered in a vector
 * of their own for each table.
 */
#include "tables/internal/native_builder.h"

#include <lua5.3/lua.hpp>

#include "tables/internal/native_arena.h"
#include "tables/lua_conf_data.h"

namespace Table {
namespace {

constexpr int kMaxDepth = 32;

}  // namespace

const LuaConfTable* NativeBuilder::BuildTable(int index) {
    // The 33rd level raises the error, which is also what ends the walk of a table that holds
    // itself.
    if (++depth > kMaxDepth) luaL_error(L, "a table holds itself, or is nested more than %d deep", kMaxDepth);
    luaL_checkstack(L, 2, nullptr);

    const int32_t length = LengthOf(index);
    const size_t first = BeginSlots(length);
    std::vector<LuaConfNode> entries;
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
        // A key that is no integer counts as 0, which lies below the first slot, so it becomes a
        // node.
        const lua_Integer slot = lua_isinteger(L, -2) ? lua_tointeger(L, -2) : 0;
        if (slot >= 1 && slot <= length) {
            FillSlot(first + slot - 1);
        } else {
            entries.push_back(ConvertPair());
        }
    }
    --depth;
    return Finish(first, entries);
}

const LuaConfTable* NativeBuilder::BuildLine(int index, int32_t width) {
    const size_t first = BeginSlots(width);
    for (int32_t slot = 1; slot <= width; ++slot) {
        // A raw read, so no metamethod runs, and an absent slot arrives as nil.
        lua_rawgeti(L, index, slot);
        FillSlot(first + slot - 1);
        lua_pop(L, 1);
    }
    return Finish(first, {});
}

int32_t NativeBuilder::LengthOf(int index) const {
    // With gaps in the list, Lua may report a length short of the last key; the keys beyond it
    // become nodes.
    const size_t length = lua_rawlen(L, index);
    if (length > NativeArena::kMaxSlots) luaL_error(L, "a list is too long for a native table");
    return static_cast<int32_t>(length);
}

std::string_view NativeBuilder::TextAt(lua_State* L, int index) {
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return {text, size};
}

uint8_t NativeBuilder::ConvertTop(LuaConfValue& value) {
    // Asked before the type, because Lua reports integers and floats alike as `LUA_TNUMBER`.
    if (lua_isinteger(L, -1)) {
        value.i = lua_tointeger(L, -1);
        return LuaConfData::VALUETYPE_INTEGER;
    }
    switch (lua_type(L, -1)) {
        case LUA_TNIL: return LuaConfData::VALUETYPE_NIL;
        case LUA_TNUMBER: value.n = lua_tonumber(L, -1); return LuaConfData::VALUETYPE_NUMBER;
        case LUA_TBOOLEAN: value.boolean = lua_toboolean(L, -1); return LuaConfData::VALUETYPE_BOOLEAN;
        case LUA_TSTRING: value.strid = NativeArena::Get().Intern(TextAt(L, -1)); return LuaConfData::VALUETYPE_STRING;
        case LUA_TTABLE: value.tbl = BuildTable(lua_gettop(L)); return LuaConfData::VALUETYPE_TABLE;
        case LUA_TLIGHTUSERDATA:
            // A table that is native already is shared; any other address is only carried, never followed.
            if (const void* address = lua_touserdata(L, -1); NativeArena::Get().Owns(address)) {
                value.tbl = static_cast<const LuaConfTable*>(address);
                return LuaConfData::VALUETYPE_TABLE;
            }
            value.lightuserdata = lua_touserdata(L, -1);
            return LuaConfData::VALUETYPE_LIGHTUSERDATA;
        default: return luaL_error(L, "a native table cannot hold a %s", luaL_typename(L, -1));
    }
}

LuaConfNode NativeBuilder::ConvertPair() {
    LuaConfNode entry{};
    // The type is checked first, since `lua_tolstring` would turn a number key into a string in
    // place and confuse `lua_next`.
    if (lua_type(L, -2) == LUA_TSTRING) {
        entry.keytype = LuaConfNode::KEYTYPE_STRING;
        entry.key = NativeArena::Get().Intern(TextAt(L, -2));
    } else {
        entry.keytype = LuaConfNode::KEYTYPE_INTEGER;
        entry.key = static_cast<int32_t>(lua_tointeger(L, -2));
        // 4294967297 would be cut to 1, so the key is compared with the uncut one.
        if (!lua_isinteger(L, -2) || entry.key != lua_tointeger(L, -2)) {
            luaL_error(L, "the keys of a native table are strings and 32-bit integers");
        }
    }
    entry.valuetype = ConvertTop(entry.v);
    return entry;
}

size_t NativeBuilder::BeginSlots(int32_t count) {
    const size_t first = types.size();
    // `lua_next` never visits a nil, so gaps keep this type. If an outer table holds slots 0 to 2,
    // an inner one begins at 3, and `Finish` cuts back to 3.
    types.resize(first + count, LuaConfData::VALUETYPE_NIL);
    values.resize(first + count);
    return first;
}

// A nested table grows the vectors, so nothing in them is referred to while the value is converted.
void NativeBuilder::FillSlot(size_t position) {
    LuaConfValue value{};
    const uint8_t type = ConvertTop(value);
    types[position] = type;
    values[position] = value;
}

const LuaConfTable* NativeBuilder::Finish(size_t first, std::span<const LuaConfNode> entries) {
    const LuaConfTable* table =
        NativeArena::Get().Add(std::span(types).subspan(first), std::span(values).subspan(first), entries);
    types.resize(first);
    values.resize(first);
    return table;
}

}  // namespace Table

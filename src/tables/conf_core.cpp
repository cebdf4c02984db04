/*
 * Gives Lua a module that copies Lua tables into native ones and reads them back. Building returns
 * a bare address, which carries nothing of the Lua state that made it; opening wraps such an
 * address in a view, a userdata whose metamethods read the native memory directly. Lookup and
 * iteration share one numbering of entries, array slots first and hash nodes after them. Views
 * have no method for assignment, so writing to one raises a Lua error.
 */
#include "tables/conf_core.h"

#include <lua5.3/lua.hpp>

#include "binding/native.h"
#include "tables/internal/native_arena.h"
#include "tables/internal/native_builder.h"
#include "tables/lua_conf_data.h"

namespace Table {
namespace {

constexpr const char* kViewType = "conf.table";

void PushAddress(lua_State* L, const void* address) {
    lua_pushlightuserdata(L, const_cast<void*>(address));
}

// The userdata holds just the pointer and has no finalizer, so collecting a view frees nothing of
// the table.
void PushView(lua_State* L, const LuaConfTable* table) {
    *static_cast<const LuaConfTable**>(lua_newuserdata(L, sizeof(void*))) = table;
    luaL_setmetatable(L, kViewType);
}

void PushText(lua_State* L, int32_t id) {
    const std::string_view text = NativeArena::Get().TextOf(id);
    lua_pushlstring(L, text.data(), text.size());
}

void PushValue(lua_State* L, uint8_t type, LuaConfValue value) {
    // Integers and floats keep separate types, so that 3 and 3.0 come back as they went in. An
    // unlisted type reads as nil.
    switch (type) {
        case LuaConfData::VALUETYPE_NUMBER: return lua_pushnumber(L, value.n);
        case LuaConfData::VALUETYPE_STRING: return PushText(L, value.strid);
        case LuaConfData::VALUETYPE_BOOLEAN: return lua_pushboolean(L, value.boolean);
        case LuaConfData::VALUETYPE_TABLE: return PushView(L, value.tbl);
        case LuaConfData::VALUETYPE_LIGHTUSERDATA: return PushAddress(L, value.lightuserdata);
        case LuaConfData::VALUETYPE_INTEGER: return lua_pushinteger(L, value.i);
        default: return lua_pushnil(L);
    }
}

const LuaConfTable& ViewAt(lua_State* L, int index) {
    return **static_cast<const LuaConfTable**>(luaL_checkudata(L, index, kViewType));
}

/// Where the key at this index lies in the order of a walk, which takes the slots and then the nodes; -1 if nowhere.
int32_t PositionOfKey(lua_State* L, int index, const LuaConfTable& table) {
    const LuaConfNode* node = nullptr;
    // Tested by type first, because lua_tointegerx would also turn the string "2" into the number
    // 2.
    if (lua_type(L, index) == LUA_TSTRING) {
        const int32_t id = NativeArena::Get().IdOf(NativeBuilder::TextAt(L, index));
        node = NativeArena::FindEntry(table, LuaConfNode::KEYTYPE_STRING, id);
    } else {
        int isInteger = 0;
        const lua_Integer key = lua_tointegerx(L, index, &isInteger);
        // Without the range test, 4294967297 would be narrowed and looked up as key 1. A float
        // with a whole value, such as 2.0, finds the same entry as 2.
        if (!isInteger || key != static_cast<int32_t>(key)) return -1;
        if (key >= 1 && key <= table.sizearray) return static_cast<int32_t>(key - 1);
        node = NativeArena::FindEntry(table, LuaConfNode::KEYTYPE_INTEGER, static_cast<int32_t>(key));
    }
    // For { 10, 20, name = "Moor" } with two slots and one node, key 2 is at position 1 and "name"
    // at 2 + 0 = 2.
    return node ? table.sizearray + static_cast<int32_t>(node - table.hash) : -1;
}

void PushKeyAt(lua_State* L, const LuaConfTable& table, int32_t position) {
    if (position < table.sizearray) return lua_pushinteger(L, position + 1);
    const LuaConfNode& node = table.hash[position - table.sizearray];
    if (node.keytype == LuaConfNode::KEYTYPE_STRING) return PushText(L, node.key);
    lua_pushinteger(L, node.key);
}

void PushValueAt(lua_State* L, const LuaConfTable& table, int32_t position) {
    if (position < table.sizearray) return PushValue(L, table.arraytype[position], table.array[position]);
    const LuaConfNode& node = table.hash[position - table.sizearray];
    PushValue(L, node.valuetype, node.v);
}

int Index(lua_State* L) {
    const LuaConfTable& table = ViewAt(L, 1);
    const int32_t position = PositionOfKey(L, 2, table);
    // No result counts as nil for Lua, so a missing key raises no error.
    if (position < 0) return 0;
    PushValueAt(L, table, position);
    return 1;
}

int Length(lua_State* L) {
    // Counts the array slots, nil ones included, and no hash entries.
    lua_pushinteger(L, ViewAt(L, 1).sizearray);
    return 1;
}

int Equal(lua_State* L) {
    // Each opening makes a new userdata, so views are equal when they point to the same table. The
    // type tests come first because ViewAt raises an error on anything else.
    const bool areViews = luaL_testudata(L, 1, kViewType) && luaL_testudata(L, 2, kViewType);
    lua_pushboolean(L, areViews && &ViewAt(L, 1) == &ViewAt(L, 2));
    return 1;
}

int Next(lua_State* L) {
    const LuaConfTable& table = ViewAt(L, 1);
    int32_t position = 0;
    if (!lua_isnoneornil(L, 2)) {
        // Continues behind the given key. An unknown key gives -1 + 1 = 0, which the check
        // refuses; otherwise the walk would silently begin again.
        position = PositionOfKey(L, 2, table) + 1;
        luaL_argcheck(L, position > 0, 2, "no key of this table");
    }
    while (position < table.sizearray && table.arraytype[position] == LuaConfData::VALUETYPE_NIL) ++position;
    // With two slots and one node the walk ends at position 3. Nil slots were passed over above,
    // since a pair with a nil value would look like an entry.
    if (position == table.sizearray + table.sizehash) return 0;
    PushKeyAt(L, table, position);
    PushValueAt(L, table, position);
    return 2;
}

int Pairs(lua_State* L) {
    lua_pushcfunction(L, Next);
    lua_pushvalue(L, 1);
    // Lua fills the missing third value with nil, which makes Next start at position 0.
    return 2;
}

int New(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    PushAddress(L, NativeBuilder(L).BuildTable(1));
    return 1;
}

int Lines(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const lua_Integer width = luaL_checkinteger(L, 2);
    // Checked before the width is narrowed to 32 bits below.
    luaL_argcheck(L, width >= 0 && width <= NativeArena::kMaxSlots, 2, "no number of columns");

    NativeBuilder builder(L);
    const int32_t count = builder.LengthOf(1);
    lua_createtable(L, count, 0);
    for (int32_t number = 1; number <= count; ++number) {
        if (lua_rawgeti(L, 1, number) != LUA_TTABLE) return luaL_error(L, "line %d is no table", number);
        PushAddress(L, builder.BuildLine(lua_gettop(L), static_cast<int32_t>(width)));
        // The stack holds the result, the row and the address, so the result is at -3; the pop
        // then removes the row.
        lua_rawseti(L, -3, number);
        lua_pop(L, 1);
    }
    return 1;
}

int Open(lua_State* L) {
    luaL_checktype(L, 1, LUA_TLIGHTUSERDATA);
    const void* address = lua_touserdata(L, 1);
    if (!address) {
        // This lets `conf.null` stand for an absent table.
        lua_pushnil(L);
        return 1;
    }
    // A view reads through its pointer unchecked, so an address outside the arena is refused here.
    luaL_argcheck(L, NativeArena::Get().Owns(address), 1, "no address of a native table");
    PushView(L, static_cast<const LuaConfTable*>(address));
    return 1;
}

}  // namespace

int luaopen_conf_core(lua_State* L) {
    const luaL_Reg viewMethods[] = {{"__index", Index}, {"__len", Length}, {"__eq", Equal}, {"__pairs", Pairs}, {}};
    luaL_newmetatable(L, kViewType);
    luaL_setfuncs(L, viewMethods, 0);
    // Scripts that ask for the metatable get this string, and so cannot change the methods.
    lua_pushstring(L, kViewType);
    lua_setfield(L, -2, "__metatable");

    const luaL_Reg functions[] = {{"new", binding::Native<New>}, {"lines", binding::Native<Lines>}, {"open", Open}, {}};
    luaL_newlib(L, functions);
    PushAddress(L, nullptr);
    lua_setfield(L, -2, "null");
    return 1;
}

}  // namespace Table

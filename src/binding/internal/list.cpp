// What scripts can do with a list of the host's. Places count from 0, as they do in the host's methods.
//
// Reading or pushing a value can run a script's finaliser, which can change the list. So a place is checked only once
// nothing more is to be read, and an item is copied out before it is pushed.

#include "binding/internal/transfer.h"
#include "binding/native.h"

namespace binding {
namespace {

ListView Self(lua_State* L) {
    const Box* box = ToBox(L, 1, BoxKind::List);
    if (!box) throw LuaError("expected a list, got " + DescribeValue(L, 1));
    return {box->Container(), box->data};
}

size_t ReadPlace(lua_State* L, int index, size_t limit) {
    const auto place = Read<int64_t>(L, index);
    if (place < 0 || static_cast<size_t>(place) >= limit) {
        throw LuaError("index " + std::to_string(place) + " is outside this " + DescribeValue(L, 1) + " with " +
                       std::to_string(Self(L).Count()) + " items");
    }
    return static_cast<size_t>(place);
}

void PushItem(lua_State* L, const ListView& list, size_t place) {
    Temporary item;
    list.Get(place, item);
    PushValue(L, list.ItemType(), item.Get());
}

void Move(const ListView& list, size_t from, size_t to) {
    Temporary item;
    list.Get(from, item);
    list.Set(to, item.Get());
}

void InsertItem(const ListView& list, size_t place, const Temporary& item) {
    list.Resize(list.Count() + 1);
    for (size_t at = list.Count() - 1; at > place; --at) Move(list, at - 1, at);
    list.Set(place, item.Get());
}

void RemoveItem(const ListView& list, size_t place) {
    if (list.IsFixed()) list.Resize(list.Count() - 1);
    Temporary removed;  // released only once the list is whole again
    list.Get(place, removed);
    for (size_t at = place + 1; at < list.Count(); ++at) Move(list, at, at - 1);
    list.Resize(list.Count() - 1);
}

/// The first place whose item equals the value at index 2; -1 if there is none.
lua_Integer Find(lua_State* L) {
    const ListView list = Self(L);
    Temporary wanted;
    PushValue(L, list.ItemType(), ReadNew(L, 2, list.ItemType(), wanted, Reading::Stored));
    for (size_t place = 0; place < list.Count(); ++place) {
        PushItem(L, list, place);
        if (lua_compare(L, -2, -1, LUA_OPEQ)) return static_cast<lua_Integer>(place);
        lua_pop(L, 1);
    }
    return -1;
}

int Count(lua_State* L) {
    Push(L, Self(L).Count());
    return 1;
}

int Add(lua_State* L) {
    Temporary item;
    ReadNew(L, 2, Self(L).ItemType(), item, Reading::Stored);
    InsertItem(Self(L), Self(L).Count(), item);
    return 0;
}

int Insert(lua_State* L) {
    Temporary item;
    ReadNew(L, 3, Self(L).ItemType(), item, Reading::Stored);
    InsertItem(Self(L), ReadPlace(L, 2, Self(L).Count() + 1), item);
    return 0;
}

int RemoveAt(lua_State* L) {
    RemoveItem(Self(L), ReadPlace(L, 2, Self(L).Count()));
    return 0;
}

int Remove(lua_State* L) {
    const auto place = static_cast<size_t>(Find(L));
    const bool found = place < Self(L).Count();
    if (found) RemoveItem(Self(L), place);
    lua_pushboolean(L, found);
    return 1;
}

int Clear(lua_State* L) {
    const ListView list = Self(L);
    const Temporary removed(ToBox(L, 1)->Container(), ToBox(L, 1)->data);
    list.Resize(0);
    return 0;
}

int IndexOf(lua_State* L) {
    lua_pushinteger(L, Find(L));
    return 1;
}

int Contains(lua_State* L) {
    lua_pushboolean(L, Find(L) >= 0);
    return 1;
}

int ToTable(lua_State* L) {
    const ListView list = Self(L);
    lua_newtable(L);
    for (size_t place = 0; place < list.Count(); ++place) {
        PushItem(L, list, place);
        lua_rawseti(L, -2, static_cast<lua_Integer>(place) + 1);
    }
    return 1;
}

int Next(lua_State* L) {
    const auto place = static_cast<size_t>(Read<int64_t>(L, 2) + 1);
    if (place >= Self(L).Count()) return 0;
    Push(L, place);
    PushItem(L, Self(L), place);
    return 2;
}

int Pairs(lua_State* L) {
    lua_pushcfunction(L, Native<Next>);
    lua_pushvalue(L, 1);
    lua_pushinteger(L, -1);
    return 3;
}

/// Its upvalue holds the methods.
int Index(lua_State* L) {
    if (lua_type(L, 2) != LUA_TSTRING) {
        PushItem(L, Self(L), ReadPlace(L, 2, Self(L).Count()));
        return 1;
    }
    const std::string_view name = lua_tostring(L, 2);
    if (name == "Count" || name == "Length") return Count(L);
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the name is Lua's, which ends in a NUL.
    if (lua_getfield(L, lua_upvalueindex(1), name.data()) != LUA_TNIL) return 1;
    throw LuaError("a list has no member '" + std::string(name) + "'");
}

int NewIndex(lua_State* L) {
    Temporary item;
    ReadNew(L, 3, Self(L).ItemType(), item, Reading::Stored);
    Self(L).Set(ReadPlace(L, 2, Self(L).Count()), item.Get());
    return 0;
}

int ToString(lua_State* L) {
    Push(L, DescribeValue(L, 1));
    return 1;
}

}  // namespace

void AddListMetamethods(lua_State* L) {
    static constexpr luaL_Reg methods[] = {
        {"Add", Native<Add>},           {"Insert", Native<Insert>},   {"Remove", Native<Remove>},
        {"RemoveAt", Native<RemoveAt>}, {"Clear", Native<Clear>},     {"Contains", Native<Contains>},
        {"IndexOf", Native<IndexOf>},   {"ToTable", Native<ToTable>}, {}};
    static constexpr luaL_Reg metamethods[] = {{"__index", Native<Index>},       {"__newindex", Native<NewIndex>},
                                               {"__len", Native<Count>},         {"__pairs", Pairs},
                                               {"__tostring", Native<ToString>}, {}};
    luaL_newlib(L, methods);
    luaL_setfuncs(L, metamethods, 1);
}

}  // namespace binding

// What scripts can do with a map of the host's. As with lists, nothing inside it is pointed to while a script can run.

#include <deque>

#include "binding/internal/transfer.h"
#include "binding/native.h"

namespace binding {
namespace {

/// The map at index 1, and the key at index 2.
struct Self {
    explicit Self(lua_State* L)
        : box(CheckedBox(L)), type(box.Container()), operations(OperationsOf<MapOperations>(type)) {}

    static const Box& CheckedBox(lua_State* L) {
        const Box* box = ToBox(L, 1, BoxKind::Map);
        if (!box) throw LuaError("expected a map, got " + DescribeValue(L, 1));
        return *box;
    }

    const void* Find(lua_State* L) {
        ReadNew(L, 2, *type.key, key, Reading::Stored);
        return operations.find(box.data, key.Get());
    }

    const Box& box;
    const Marshal& type;
    const MapOperations& operations;
    Temporary key;
};

int Count(lua_State* L) {
    const Self self(L);
    Push(L, self.operations.count(self.box.data));
    return 1;
}

int Get(lua_State* L) {
    Self self(L);
    if (const void* found = self.Find(L)) {
        PushValue(L, *self.type.element, Temporary(*self.type.element, found).Get());
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int ContainsKey(lua_State* L) {
    lua_pushboolean(L, Self(L).Find(L) != nullptr);
    return 1;
}

int Remove(lua_State* L) {
    Self self(L);
    const void* found = self.Find(L);
    if (found) {
        const Temporary removed(*self.type.element, found);  // released only once the map is whole again
        self.operations.erase(self.box.data, self.key.Get());
    }
    lua_pushboolean(L, found != nullptr);
    return 1;
}

int Set(lua_State* L) {
    if (lua_isnoneornil(L, 3)) return Remove(L);
    Self self(L);
    Temporary item;
    ReadNew(L, 3, *self.type.element, item, Reading::Stored);
    self.Find(L);
    Assign(*self.type.element, self.operations.insert(self.box.data, self.key.Get()), item.Get());
    return 0;
}

int Clear(lua_State* L) {
    const Self self(L);
    Assign(self.type, self.box.data, Temporary(self.type).Get());
    return 0;
}

/// A Lua array of the keys, in the map's order.
int Keys(lua_State* L) {
    const Self self(L);
    struct Collected {
        const Marshal& type;
        std::deque<Temporary> keys;
    } collected{*self.type.key};
    const auto collect = [](void* context, const void* key, const void*) {
        At<Collected>(context).keys.emplace_back(At<Collected>(context).type, key);
    };
    self.operations.visit(self.box.data, collect, &collected);

    lua_newtable(L);
    lua_Integer count = 0;
    for (const Temporary& key : collected.keys) {
        PushValue(L, collected.type, key.Get());
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);  // a destroyed object
        } else {
            lua_rawseti(L, -2, ++count);
        }
    }
    return 1;
}

/// Its upvalues are the keys as they were when the walk began, and how many of them have been passed.
int Next(lua_State* L) {
    for (lua_Integer passed = lua_tointeger(L, lua_upvalueindex(2));;) {
        lua_settop(L, 1);
        if (lua_rawgeti(L, lua_upvalueindex(1), ++passed) == LUA_TNIL) return 0;
        if (!Self(L).Find(L)) continue;
        lua_pushinteger(L, passed);
        lua_replace(L, lua_upvalueindex(2));
        return 1 + Get(L);
    }
}

int Pairs(lua_State* L) {
    Keys(L);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, Native<Next>, 2);
    lua_pushvalue(L, 1);
    return 2;
}

/// Its upvalue holds the methods, whose names hide keys of the same text.
int Index(lua_State* L) {
    if (lua_type(L, 2) == LUA_TSTRING) {
        const std::string_view name = lua_tostring(L, 2);
        if (name == "Count") return Count(L);
        // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the name is Lua's, which ends in a NUL.
        if (lua_getfield(L, lua_upvalueindex(1), name.data()) != LUA_TNIL) return 1;
    }
    return Get(L);
}

int ToString(lua_State* L) {
    Push(L, DescribeValue(L, 1));
    return 1;
}

}  // namespace

void AddMapMetamethods(lua_State* L) {
    static constexpr luaL_Reg methods[] = {{"Get", Native<Get>},
                                           {"Set", Native<Set>},
                                           {"Remove", Native<Remove>},
                                           {"ContainsKey", Native<ContainsKey>},
                                           {"Clear", Native<Clear>},
                                           {"Keys", Native<Keys>},
                                           {}};
    static constexpr luaL_Reg metamethods[] = {{"__index", Native<Index>},       {"__newindex", Native<Set>},
                                               {"__len", Native<Count>},         {"__pairs", Native<Pairs>},
                                               {"__tostring", Native<ToString>}, {}};
    luaL_newlib(L, methods);
    luaL_setfuncs(L, metamethods, 1);
}

}  // namespace binding

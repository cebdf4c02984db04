#include "lua/internal/snapshot.h"

#include <lua5.3/lua.hpp>

#include "binding/native.h"

namespace QVClient {
namespace {

/// Walks breadth first, so that no chain is too long for the stack. It leaves two tables there: the objects in the
/// order they were found, and what holds each, by its address.
class Census {
public:
    explicit Census(lua_State* L) : L(L), objects(lua_gettop(L) + 1), holders(objects + 1) {
        luaL_checkstack(L, LUA_MINSTACK, nullptr);
        lua_newtable(L);
        lua_newtable(L);
        AddRoots();
        for (lua_Integer next = 1; next <= count; ++next) {
            const int type = lua_rawgeti(L, objects, next);
            holder = lua_topointer(L, -1);
            if (type == LUA_TTABLE) AddFields();
            if (type == LUA_TFUNCTION) AddUpvalues();
            if (type == LUA_TTHREAD) AddStack(lua_tothread(L, -1));
            lua_settop(L, holders);
        }
    }

    bool PushTableAt(const void* address) const {
        for (lua_Integer index = 1; index <= count; ++index) {
            if (lua_rawgeti(L, objects, index) == LUA_TTABLE && lua_topointer(L, -1) == address) return true;
            lua_pop(L, 1);
        }
        return false;
    }

private:
    /// Pops a value, and notes it if it is a new object.
    void Add(const char* role) {
        const int value = lua_gettop(L);
        const void* address = lua_topointer(L, value);
        if (lua_type(L, value) >= LUA_TTABLE && lua_rawgetp(L, holders, address) == LUA_TNIL) {
            lua_pushfstring(L, holder ? "%s: %s of %p" : "%s: %s", luaL_typename(L, value), role, holder);
            lua_rawsetp(L, holders, address);
            lua_pushvalue(L, value);
            lua_rawseti(L, objects, ++count);
        }
        lua_settop(L, value - 1);
    }

    /// Of what native code holds, only a coroutine is the scripts' own.
    void AddIfCoroutine(const char* role) { lua_isthread(L, -1) ? Add(role) : lua_pop(L, 1); }

    void AddRoots() {
        lua_pushglobaltable(L);
        Add("_G");
        lua_getfield(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
        Add("package.loaded");
        lua_pushthread(L);
        Add("running");
        for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX);) {
            lua_isfunction(L, -1) ? Add("held by the host") : AddIfCoroutine("held by the host");
        }
    }

    void AddFields() {
        const int table = lua_gettop(L);
        for (lua_pushnil(L); lua_next(L, table);) {
            Add(lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "an item");
            lua_pushvalue(L, -1);
            Add("a key");
        }
        const bool isGuarded = luaL_getmetafield(L, table, "__metatable") != LUA_TNIL;
        if (!isGuarded && lua_getmetatable(L, table)) Add("the metatable");
    }

    void AddUpvalues() {
        const int function = lua_gettop(L);
        for (int index = 1; const char* name = lua_getupvalue(L, function, index); ++index) {
            lua_iscfunction(L, function) ? AddIfCoroutine("an upvalue") : Add(name);
        }
    }

    void AddStack(lua_State* thread) {
        if (!lua_checkstack(thread, 1)) return;
        lua_Debug frame;
        for (int level = 0; lua_getstack(thread, level, &frame); ++level) {
            lua_getinfo(thread, "f", &frame);
            lua_xmove(thread, L, 1);
            const bool isNative = lua_iscfunction(L, -1);
            Add("a running function");
            for (int index = 1; const char* name = lua_getlocal(thread, &frame, index); ++index) {
                lua_xmove(thread, L, 1);
                isNative ? AddIfCoroutine("an argument") : Add(name);
            }
        }
    }

    lua_State* const L;
    const int objects;
    const int holders;
    lua_Integer count = 0;
    const void* holder = nullptr;
};

int Snapshot(lua_State* L) {
    const Census census(L);
    return 1;
}

}  // namespace

int luaopen_snapshot(lua_State* L) {
    lua_pushcfunction(L, &Snapshot);
    return 1;
}

binding::LuaTable FindReachableTable(binding::LuaVm& vm, const void* address) {
    // In a frame of its own, so that the census does not take its own tables for a running script's variables.
    const lua_CFunction find = [](lua_State* L) { return Census(L).PushTableAt(lua_touserdata(L, 1)) ? 1 : 0; };
    binding::LuaTable found;
    vm.WithState([&](lua_State* L) {
        lua_pushcfunction(L, find);
        lua_pushlightuserdata(L, const_cast<void*>(address));
        lua_call(L, 1, 1);
        found = binding::Read<binding::LuaTable>(L, lua_gettop(L));
    });
    return found;
}

}  // namespace QVClient

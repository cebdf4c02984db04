#include <lua5.3/lua.hpp>

#include "boot/data/game_api.h"
#include "boot/data/package_manager.h"
#include "boot/data/table_loader.h"
#include "engine/object/log.h"
#include "engine/object/utf.h"

namespace ZR::Framework {
namespace {

int SearchPacks(lua_State* state) {
    const std::string fileName = TableLoader::LuaModuleFileName(luaL_checkstring(state, 1));
    std::optional<Bytes> script;
    engine::Guarded([&] { script = PackageManager::Load(fileName); });
    if (!script) {
        lua_pushfstring(state, "\n\tno file '%s' in the packs", fileName.c_str());
        return 1;
    }
    const std::string_view chunk = engine::Utf::WithoutByteOrderMark(engine::AsText(*script));
    // A downloaded pack may hold anything, and bytecode is not checked when it is loaded: modules are text alone.
    if (luaL_loadbufferx(state, chunk.data(), chunk.size(), ("@" + fileName).c_str(), "t") != LUA_OK) {
        return lua_error(state);
    }
    lua_pushstring(state, fileName.c_str());
    return 2;
}

/// Takes the position, and raises an error if it or the table of searchers is not usable.
int InsertSearcher(lua_State* state) {
    const lua_Integer position = lua_tointeger(state, 1);
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "searchers");
    const lua_Integer count = luaL_len(state, -1);
    luaL_argcheck(state, position >= 1 && position <= count + 1, 1, "position out of bounds");
    for (lua_Integer index = count; index >= position; --index) {
        lua_geti(state, -1, index);
        lua_seti(state, -2, index + 1);
    }
    lua_pushcfunction(state, SearchPacks);
    lua_seti(state, -2, position);
    return 0;
}

}  // namespace

int32_t GameAPI::PakAddLuaSearcher(lua_State* state, int32_t position) {
    if (state && lua_checkstack(state, 2)) {
        lua_pushcfunction(state, InsertSearcher);
        lua_pushinteger(state, position);
        if (lua_pcall(state, 1, 0, 0) == LUA_OK) return 0;
        lua_pop(state, 1);
    }
    return static_cast<int32_t>(PakError::BadArgument);
}

}  // namespace ZR::Framework

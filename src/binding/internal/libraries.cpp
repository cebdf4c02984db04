// Lua's standard libraries, without what would let a script crash the client or leave it.

#include "binding/internal/libraries.h"

#include "binding/internal/scope.h"
#include "binding/native.h"
#include "engine/object/log.h"

namespace binding {
namespace {

// Bytecode is not checked when it is loaded, so scripts may load text alone. Modules come from the host's searchers.
constexpr std::string_view Restrictions = R"(
    local withFiles = ...
    local rawLoad, rawLoadFile, rawOpen, rawOutput = load, loadfile, io.open, io.output

    function load(chunk, name, _, ...) return rawLoad(chunk, name, "t", ...) end
    function loadfile(path, _, ...) return rawLoadFile(assert(path), "t", ...) end
    function dofile(path) return assert(loadfile(path))() end

    package.searchers = {package.searchers[1]}
    package.loadlib, package.searchpath, package.cpath = nil, nil, ""
    os.exit, os.execute, os.setlocale, io.popen = nil, nil, nil, nil

    debug = {traceback = debug.traceback, getinfo = debug.getinfo}
    package.loaded.debug = debug

    -- These folders lead to the process's own memory.
    local function ordinary(path)
        local steps = type(path) == "string" and "/" .. path or ""
        assert(not (steps:find("/proc/", 1, true) or steps:find("/dev/", 1, true)), "not an ordinary file")
        return path
    end
    function io.open(path, mode) return rawOpen(ordinary(path), mode) end
    function io.output(path) return rawOutput(ordinary(path)) end

    if not withFiles then
        io, package.loaded.io, loadfile, dofile, os.remove, os.rename, os.tmpname = nil
    end
)";

/// Writes to the log, since players have no console.
int Print(lua_State* L) {
    std::string line;
    for (int index = 1, count = lua_gettop(L); index <= count; ++index) {
        line += std::string(index > 1 ? "\t" : "") + luaL_tolstring(L, index, nullptr);
        lua_pop(L, 1);
    }
    engine::Log::Write(engine::LogType::Info, line);
    return 0;
}

}  // namespace

void OpenLibraries(lua_State* L, LuaLibraries libraries) {
    luaL_openlibs(L);
    if (luaL_loadbufferx(L, Restrictions.data(), Restrictions.size(), "=libraries", "t") != LUA_OK) lua_error(L);
    lua_pushboolean(L, libraries.files);
    lua_call(L, 1, 0);

    lua_pushcfunction(L, Native<Print>);
    lua_setglobal(L, "print");
    if (libraries.host) OpenHost(L);
}

}  // namespace binding

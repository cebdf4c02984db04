// Loading. The accessors are in lua_conf_data_columns.cpp, and the key map in internal/key_map.cpp.

#include "tables/lua_conf_data.h"

#include <lua5.3/lua.hpp>

#include "binding/lua_vm.h"
#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/object/hash.h"
#include "engine/object/reset.h"
#include "tables/conf_core.h"
#include "tables/internal/key_map.h"
#include "tables/internal/native_arena.h"

namespace Table {
namespace {

using QVClient::QVLog;
using Line = LuaConfData::Line;

// What the latest load left. The tables themselves belong to the arena, so clearing this drops
// only names, lists and addresses.
struct Loaded {
    const LuaConfTable* DataTables = nullptr;
    engine::HashMap<std::string, const LuaConfTable*> LuaConfRootTables;
    engine::HashMap<std::string, Ref<List<Line>>> LuaConfTableLines;
};

constinit engine::Resettable<Loaded> loaded{engine::ResetStage::Engine};

Ref<binding::LuaVm> OpenLoadingVm() {
    auto vm = Make<binding::LuaVm>(binding::LuaLibraries{.host = false, .files = false});
    // Cleared in both places, because `require` would otherwise hand out the module still listed
    // in `package.loaded`.
    vm->Run("os, package.loaded.os = nil, nil");
    vm->AddSearcher([](const std::string& module) { return ZR::Framework::TableLoader::FromLuaModule(module); });
    vm->Preload("conf.core", &luaopen_conf_core);
    return vm;
}

// The steps below raise Lua errors for whatever has another shape than the entry module should leave.

/// Calls `visit` for each entry of the table on top of the stack, with the key at -2 and the value at -1.
template <class Visit>
void ForEachPair(lua_State* L, const Visit& visit) {
    // `visit` must leave the stack as it found it: the pop removes the value, and `lua_next` needs
    // the key on top to go on.
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) visit();
}

std::string NameOfPair(lua_State* L) {
    // A number is refused rather than converted, as `lua_tolstring` would change the key in place
    // and upset the traversal.
    if (lua_type(L, -2) != LUA_TSTRING) luaL_error(L, "a %s is used as a name", luaL_typename(L, -2));
    size_t size = 0;
    const char* name = lua_tolstring(L, -2, &size);
    return {name, size};
}

/// The one place where an address from a script becomes a line or a root.
Line AddressOfPair(lua_State* L, const std::string& owner) {
    const void* address = lua_touserdata(L, -1);
    // Null passes, and the caller decides what it means: a root is then stored as null, and a line
    // is logged and stays null. Any other address must be one that the arena gave out.
    if (!lua_islightuserdata(L, -1) || (address && !NativeArena::Get().Owns(address))) {
        luaL_error(L, "%s holds a %s that conf.core did not make", owner.c_str(), luaL_typename(L, -1));
    }
    return static_cast<Line>(address);
}

void TakeKeys(lua_State* L) {
    ForEachPair(L, [L] {
        const std::string key = NameOfPair(L);
        const lua_Integer slot = lua_tointeger(L, -1);
        // A slot of 4294967297 would be cut to 1, so whatever changes in the cast raises an error,
        // as does a float or a string.
        if (!lua_isinteger(L, -1) || slot != static_cast<int32_t>(slot)) luaL_error(L, "%s has no slot", key.c_str());
        SetSlotOfColumn(key, static_cast<int32_t>(slot));
    });
}

void TakeRoots(lua_State* L) {
    ForEachPair(L, [L] {
        const std::string name = NameOfPair(L);
        const Line root = AddressOfPair(L, name);
        loaded->LuaConfRootTables[name] = root;
    });
    // Looked up only after the loop, since it comes from the map that the loop fills. It is null
    // if no root has that name.
    loaded->DataTables = LuaConfData::GetLuaConfTablePtr("DataTables");
}

void TakeLinesOfTable(lua_State* L) {
    const std::string name = NameOfPair(L);
    // Anything but a table counts as -1 and fails the check below, which also limits the length
    // before memory is taken for it.
    const lua_Integer count = lua_istable(L, -1) ? luaL_len(L, -1) : -1;
    if (count < 0 || count > NativeArena::kMaxSlots) luaL_error(L, "%s is no list of lines", name.c_str());

    // All lines start out null, so a number that the script skipped stays null.
    const Ref<List<Line>> lines = MakeList(std::vector<Line>(count));
    // The map and the loop share this list, so it is filled after being stored. If a line raises
    // an error, the partly filled list remains.
    loaded->LuaConfTableLines[name] = lines;
    ForEachPair(L, [&] {
        const Line line = AddressOfPair(L, name);
        if (!line) QVLog::Error("LoadLuaConfTables TableLineObjs tbl is zero.");
        const lua_Integer number = lua_isinteger(L, -2) ? lua_tointeger(L, -2) : 0;
        // With a count of 3, key 3 fills index 2 and key 4 raises. A key that is no integer became
        // 0 and raises too.
        if (number < 1 || number > count) luaL_error(L, "%s has a line outside 1 to %I", name.c_str(), count);
        (*lines)[number - 1] = line;
    });
}

void TakeLines(lua_State* L) {
    ForEachPair(L, [L] { TakeLinesOfTable(L); });
}

// The global stays on the stack, and `take` finds it on top. The next global is pushed above it,
// which does no harm because each step looks only at the top.
bool TakeGlobal(lua_State* L, const char* name, void (*take)(lua_State*), std::string_view ifAbsent) {
    if (lua_getglobal(L, name) != LUA_TTABLE) {
        QVLog::Error(ifAbsent);
        return false;
    }
    take(L);
    return true;
}

// Stops at the first global that is not a table, and what the earlier steps took over is kept.
bool TakeGlobals(lua_State* L) {
    return TakeGlobal(L, "TableKey2ID", TakeKeys, "LoadLuaConfTables TableKey2ID is nil.") &&
           TakeGlobal(L, "TableRootObjs", TakeRoots, "LoadLuaConfTables TableRootObjs is nil.") &&
           TakeGlobal(L, "TableLineObjs", TakeLines, "LoadLuaConfTables TableLineObjs is nil.");
}

}  // namespace

bool LuaConfData::LoadLuaConfTables() {
    // The old data goes first, so if the entry module throws, no roots or lines are left. Column
    // slots are not cleared.
    DeleteLuaConfTables();
    const Ref<binding::LuaVm> vm = OpenLoadingVm();
    vm->Run("require('DataTable/LuaConfEntry')", "chunk");

    bool complete = false;
    try {
        // An error raised in here is logged below and leaves `complete` false, with whatever was
        // taken before it still in `loaded`.
        vm->WithState([&](lua_State* L) { complete = TakeGlobals(L); });
    } catch (const binding::LuaError& error) {
        QVLog::Error("LoadLuaConfTables error: {0}", error);
    }
    // The native tables lie in the arena and not in the Lua state, so they outlive it.
    vm->Close();
    return complete;
}

void LuaConfData::CheckLoadLuaConfTables() {
    // A load that leaves no roots is tried again on the next call.
    if (loaded->LuaConfRootTables.empty()) LoadLuaConfTables();
}

void LuaConfData::ClearLuaConfTableRefs() {
    loaded->LuaConfRootTables.clear();
    // Drops only the map's references; a list that someone else still holds lives on.
    loaded->LuaConfTableLines.clear();
}

void LuaConfData::DeleteLuaConfTables() {
    loaded->DataTables = nullptr;
    ClearLuaConfTableRefs();
}

const LuaConfTable* LuaConfData::GetLuaConfTablePtr(std::string_view name) {
    const auto found = loaded->LuaConfRootTables.find(name);
    return found == loaded->LuaConfRootTables.end() ? nullptr : found->second;
}

const LuaConfTable* LuaConfData::FindRoot(const void* handle) {
    if (handle == nullptr) return nullptr;
    // Compared apart from the map, because after `ClearLuaConfTableRefs` the map no longer has
    // this root. The handle is only compared here and never read through.
    if (handle == loaded->DataTables) return loaded->DataTables;
    for (const auto& [name, root] : loaded->LuaConfRootTables) {
        if (root == handle) return root;
    }
    return nullptr;
}

const LuaConfTable* LuaConfData::DataTables() {
    return loaded->DataTables;
}

bool LuaConfData::GetDataTableLines(std::string_view dataTableName, Ref<List<Line>>& lines) {
    const auto found = loaded->LuaConfTableLines.find(dataTableName);
    // On a miss `lines` is set to null, whatever the caller had in it.
    lines = found == loaded->LuaConfTableLines.end() ? nullptr : found->second;
    return lines != nullptr;
}

}  // namespace Table

/*
 * Sets up a VM whose script runs in a table of its own, and logs one view twice. Registration
 * comes before the script runs, so that `lua_safe_bind` is there for its top level; the functions
 * called later are looked up in the environment that it filled.
 */
#include "lua/lua_table_data_test.h"

#include "engine/object/log.h"
#include "lua/lua_table_data.h"

namespace QVClient {

namespace Log = engine::Log;

void LuaTableDataTest::OnCreate() {
    vm = Make<binding::LuaVm>();
    LuaTableDataMgr::Register(*vm);
    const binding::LuaTable fallBack = vm->NewTable();
    // Names that the environment lacks are read from the globals, while what the script assigns
    // stays in the environment.
    fallBack.Set("__index", vm->Globals());
    environment = vm->NewTable();
    environment.SetMetatable(fallBack);
    environment.Set("self", Ref(this));
    vm->Run(script, "LuaBehaviour", environment);
    CallScript("awake");
}

void LuaTableDataTest::OnStart() {
    CallScript("start");
}

void LuaTableDataTest::OnDestroy() {
    // The VM must close even when the script's function fails.
    engine::Guarded([&] { CallScript("ondestroy"); });
    vm->Close();
}

void LuaTableDataTest::CallScript(const char* function) const {
    if (const auto found = environment.Get<binding::LuaFunction>(function)) found.Call();
}

void LuaTableDataTest::PrintTable() const {
    const Ref<LuaTableData> view = LuaTableDataMgr::GetLuaTable("one");
    Log::Info("length {0}", view->Length());
    for (int32_t key = 1; key <= view->Length(); ++key) {
        Log::Info("[{0}] type {1}, int {2}, double {3}, string {4}", key, view->GetValueType(key), view->GetInt(key),
                  view->GetDouble(key), view->GetString(key));
    }
    Log::Info("=====================");
    for (int32_t key = 1; key <= view->Length(); ++key) Log::Info("[{0}] {1}", key, (*view)[key]);
}

}  // namespace QVClient

/*
 * Owns the Lua VM: boots it, offers it the host's modules, binds the script functions that the
 * host calls, ticks it and sends it events. `RequireBoot` has to come first, since it creates the
 * VM from which the two sets of callbacks are then read; `UnInit` drops those sets before it
 * closes the VM. The static functions that run code, make tables or fire events go through `Ins()`
 * and do without a VM or a bound function by logging, giving null or doing nothing.
 */
#include "lua/qv_lua_manager.h"

#include <limits>

#include "boot/data/table_loader.h"
#include "core/runtime/qv_lua_co_rountine.h"
#include "engine/time/clock.h"
#include "lua/internal/lua_callbacks.h"
#include "lua/internal/snapshot.h"
#include "lua/messages/pb_module.h"
#include "tables/conf_core.h"
#include "tables/lua_conf_data.h"

namespace QVClient {
namespace {

// `require` runs a module only while `package.loaded` has no entry for it, so dropping the entry
// makes the script run again.
constexpr std::string_view kBootChunk =
    "if(package.loaded['Boot'] ~= nil) then\n"
    "package.loaded['Boot'] = nil\n"
    "end\n"
    "require 'Boot'";

}  // namespace

QVLuaManager::QVLuaManager() : core(std::make_unique<LuaCoreCallbacks>()), game(std::make_unique<LuaGameCallbacks>()) {
    // `isOn` reaches the script as the number 1 or 0, not as a boolean.
    QVLog::GetHooks().infoSwitched = [](bool isOn) { FireEventToLuaInt("ChangeLogEnable", isOn); };
    // The lookup reads `core` at the time of the call, and so uses the ids of the latest binding.
    QVLuaCoRountine::SetLuaEventLookup(Bind(this, &QVLuaManager::QueryLuaEvtId));
}

QVLuaManager::~QVLuaManager() = default;

void QVLuaManager::Init() {
    RequireBoot(false);
    GetLuaCoreFunc();
    GetLuaGameFunc();
}

void QVLuaManager::UnInit() {
    if (!luaEnv) return;
    *core = {};
    *game = {};
    // The additional reference keeps the VM alive until `Close` returns, even if something that
    // runs meanwhile replaces `luaEnv`. The member is cleared only afterwards, so such code still
    // finds the VM.
    Ref(luaEnv)->Close();
    luaEnv = nullptr;
}

// Creates and starts a VM but binds nothing: `core` and `game` keep their former functions until
// `GetLuaCoreFunc` and `GetLuaGameFunc` run.
void QVLuaManager::RequireBoot(bool async) {
    Table::LuaConfData::CheckLoadLuaConfTables();
    // Stored at once: what the boot script calls of the host may need it.
    const Ref<binding::LuaVm> vm = luaEnv = Make<binding::LuaVm>();
    // The searcher and the preloaded modules have to be in place before the boot chunk, whose
    // `require` calls may already need them.
    vm->AddSearcher([](const std::string& module) { return CustomLoader(module); });
    vm->Preload("pb", &Protobuf::luaopen_pb);
    vm->Preload("snapshot", &luaopen_snapshot);
    vm->Preload("conf.core", &Table::luaopen_conf_core);
    // Set ahead of the boot chunk so that the boot script can already see it.
    if (async) vm->Run("_G.INIT_ASYNC = true");
    vm->Run(kBootChunk);
}

void QVLuaManager::GetLuaCoreFunc() {
    *core = LuaCoreCallbacks::From(*LuaEnv());
}

void QVLuaManager::GetLuaGameFunc() {
    const Ref<binding::LuaVm> vm = luaEnv;
    *game = LuaGameCallbacks::From(*vm, mConnectingWaittime, mDefaultGameMsgTime);

    int32_t debugMode = 0;
    ReadGlobal(*vm, "DBG_MODE", debugMode);
    // A `DBG_MODE` other than 0 is only reported; nothing here switches it off.
    if (debugMode != 0)
        QVLog::Error("检测到发布包开启了Lua DBG_MODE 开关，请设置DebugDefine.lua/DBG_MODE = 0, 并重新发布APK");
}

Ref<binding::LuaVm> QVLuaManager::LuaEnv() const {
    return luaEnv;
}

std::optional<Bytes> QVLuaManager::CustomLoader(std::string_view filepath) {
    return ZR::Framework::TableLoader::FromLuaModule(filepath);
}

bool QVLuaManager::DoLuaString(std::string_view luaContent) {
    // The local reference keeps the VM alive while the chunk runs, even if the chunk leads to
    // `UnInit`.
    const Ref<binding::LuaVm> vm = Ins()->LuaEnv();
    if (!vm) {
        QVLog::Error("Lua Env Is Null");
        return false;
    }
    try {
        vm->Run(luaContent);
        return true;
    } catch (const engine::Error& error) {
        // `error` is caught by reference, so `typeid` names the exception's actual class and not
        // just `engine::Error`.
        QVLog::Error("Do Lua String Exception : {0}",
                     Format("{0}: {1}\n{2}", engine::Type::Of(typeid(error)).Name(), error.what(), error.Trace()));
        return false;
    }
}

binding::LuaTable QVLuaManager::NewLuaTable() {
    const Ref<binding::LuaVm> vm = Ins()->LuaEnv();
    return vm && vm->IsOpen() ? vm->NewTable() : nullptr;
}

binding::LuaTable QVLuaManager::NewLuaTable(std::initializer_list<binding::Argument> values) {
    binding::LuaTable table = NewLuaTable();
    // Without an open VM the empty handle is passed on, and callers have to test for it.
    if (!table) return table;
    // Lua lists start at 1: two values land under the keys 1 and 2.
    int32_t key = 1;
    for (const binding::Argument& value : values) table.Set(key++, value);
    return table;
}

void QVLuaManager::Update(float) {
    if (luaEnv) LuaEnv()->Tick();
    // The script gets both times from the clock, the unscaled one first; the function's own
    // argument is not used.
    core->luaUpdate(engine::Clock::UnscaledDeltaTime(), engine::Clock::DeltaTime());
}

float QVLuaManager::LuaDefConnectingWaittime() const {
    return mConnectingWaittime;
}

float QVLuaManager::LuaDefaultGameMsgTime() const {
    return mDefaultGameMsgTime;
}

bool QVLuaManager::InitLegacySoundFlag() {
    // Call it only between `RequireBoot` and `UnInit`, while there is a VM to ask.
    return LuaEnv()->Get<bool>("SoundDisableLegacy");
}

void QVLuaManager::CallLuaResFinish(int32_t handlerHash) {
    core->luaResFinishCBEntry(handlerHash);
}

// Both call a copy of the handle, since a listener may unbind the function or close the VM.
void QVLuaManager::FireEventToLua(std::string_view evtName, binding::LuaTable evtParam, bool disposed) {
    const binding::LuaFunction fire = Ins()->core->luaFireEvent;
    // Between a second boot and its binding, new tables belong to another VM than the function.
    if (!fire || (evtParam && evtParam.Vm() != fire.Vm())) return;
    // An empty handle is sent as an explicit null, so an event without a parameter still calls the
    // function with two arguments.
    fire.Call(evtName, evtParam ? evtParam : nullptr);
    // Comes after the call, when the listeners have returned and no longer need this handle.
    if (disposed) evtParam.Release();
}

void QVLuaManager::FireEventToLuaInt(std::string_view evtName, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
    // All four numbers are passed on, so the script gets a number rather than nil for one that the
    // caller left at its default.
    if (const binding::LuaFunction fire = Ins()->core->luaFireEventInt) fire.Call(evtName, p1, p2, p3, p4);
}

int32_t QVLuaManager::QueryLuaEvtId(std::string_view luaEvtName) const {
    auto found = core->mDictLuaEventName2Id.find(luaEvtName);
    // The smallest `int32_t` stands for an unknown name. Callers have to compare with that, not
    // with 0 or -1.
    return found == core->mDictLuaEventName2Id.end() ? std::numeric_limits<int32_t>::min() : found->second;
}

}  // namespace QVClient

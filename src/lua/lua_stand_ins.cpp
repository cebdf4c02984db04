/*
 * Lets the host call into a Lua table as if it were one of its own objects, and keeps the pool's
 * two fields in the table itself, so that script and host share one copy.
 */
#include "lua/lua_stand_ins.h"

namespace QVClient {
namespace {

template <class... Args>
void CallMethod(const binding::LuaTable& table, const char* name, const Args&... args) {
    if (!table) return;
    // The function is looked up at each call, so one that the script assigns later takes effect at
    // once. Whatever it returns is dropped.
    if (const auto method = table.Get<binding::LuaFunction>(name)) method.Call(table, args...);
}

}  // namespace

LuaGameEventListener::LuaGameEventListener(binding::LuaTable table) : table(std::move(table)) {}

void LuaGameEventListener::OnReceive(Ref<ZR::Framework::GameEvent> ge) {
    CallMethod(table, "OnReceive", ge);
}

LuaPooledObject::LuaPooledObject(binding::LuaTable table) : table(std::move(table)) {}

Ref<IObjPool> LuaPooledObject::Host() const {
    return table.Get<Ref<IObjPool>>("Host");
}

void LuaPooledObject::SetHost(Ref<IObjPool> pool) {
    table.Set("Host", pool);
}

uint32_t LuaPooledObject::PoolSeqID() const {
    return table.Get<uint32_t>("PoolSeqID");
}

void LuaPooledObject::SetPoolSeqID(uint32_t id) {
    table.Set("PoolSeqID", id);
}

void LuaPooledObject::GetFromPool() {
    CallMethod(table, "GetFromPool");
}

void LuaPooledObject::ReturnToPool() {
    CallMethod(table, "ReturnToPool");
}

void LuaPooledObject::ClearPool() {
    CallMethod(table, "ClearPool");
}

}  // namespace QVClient

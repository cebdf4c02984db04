/*
 * Holds one claim of the scripts on a message id and hands a message for it to Lua as an event.
 * Init fills an object taken from the pool, ImplEventParam fires the event, and OnReturnToPool
 * empties the claim for its next use. The argument table outlives a single message, and the next
 * one overwrites its slots.
 */
#include "net/routing/qv_msg_lua_agency.h"

#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"
#include "protocol/message_identifiers.h"

namespace QVClient {

void QVMsgLuaAgency::Init(uint16_t downMsgId, std::string_view protoName, uint16_t upMsgId, bool hasLuaProcFunc) {
    downId = downMsgId;
    upId = upMsgId;
    wantsTable = hasLuaProcFunc;
    // "EditDeckResponse" becomes "Protocol.EditDeckResponse". With an empty name downName stays as
    // it was, and OnLuaRepMsg decodes nothing when it is empty.
    if (!protoName.empty()) downName = Format("Protocol.{0}", protoName);

    // A table from before a second boot would never be delivered.
    if (arguments && arguments.Vm() == QVLuaManager::Ins()->LuaEnv()) return;
    arguments = QVLuaManager::NewLuaTable();
    if (arguments) arguments.Set("__mode", "kv");
}

uint16_t QVMsgLuaAgency::DownMsgID() const {
    return downId;
}

uint16_t QVMsgLuaAgency::UpMsgId() const {
    return upId;
}

std::string QVMsgLuaAgency::DownProtoName() const {
    return downName;
}

bool QVMsgLuaAgency::HasLuaProcFunc() const {
    return wantsTable;
}

bool QVMsgLuaAgency::IfNotify() const {
    return upId == 0;
}

binding::LuaTable QVMsgLuaAgency::evtParamTable() const {
    return arguments;
}

void QVMsgLuaAgency::ImplEventParam(binding::LuaTable msgDataTable) {
    // A listener may give this agency back.
    const uint16_t id = DownMsgID();
    if (const binding::LuaTable values = arguments) {
        // For reply 10006 to request 10005 the slots are 10006, false and the message's table.
        values.Set(1, id);
        values.Set(2, IfNotify());
        values.Set(3, msgDataTable);
        QVLuaManager::FireEventToLua("OnLuaRepMsgSuccess", values, false);
    }
    QVLog::Info("[Net] Receive Lua Message: {0} MsgBodyExists : {1}", MessageIdentifiers::ID(id),
                static_cast<bool>(msgDataTable));
}

void QVMsgLuaAgency::OnReturnToPool() {
    downId = 0;
    downName.clear();
    if (IfNotify()) std::exchange(arguments, nullptr).Release();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient

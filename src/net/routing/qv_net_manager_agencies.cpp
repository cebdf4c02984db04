/*
 * Routes messages from the game connection to the agencies that claimed them, and ends the wait
 * for a reply that is late or refused. CreateLuaMsgAgency stores an agency and points the
 * transport at OnLuaRepMsg, which finds the agency, lets a native handler see the message, decodes
 * it and fires the event. Notification agencies stay in a map, while a single slot holds the
 * awaited reply. Whatever ends that wait also stops its timeout: AgencyFor on arrival,
 * DropResponsiveAgency otherwise.
 */
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/object/scope_exit.h"
#include "engine/time/clock.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_client.h"
#include "net/frames/net_bit_stream.h"
#include "net/routing/qv_msg_lua_agency.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/message_identifiers.h"

namespace QVClient {

using TesselNetwork::NetBitStream, ZR::Framework::NetManager;

Ref<NetManager> QVNetManager::Transport() {
    const Ref<ZR::Framework::NetClientBase> client = GameClient();
    return client ? client->GetNetManager() : nullptr;
}

Ref<QVMsgLuaAgency> QVNetManager::CreateLuaMsgAgency(uint16_t downMsgId, std::string_view downProtoName,
                                                     bool hasLuaProcFunc, uint16_t upMsgId) {
    const Ref<QVMsgLuaAgency> agency = MemObjPool<QVMsgLuaAgency>::GetObj();
    agency->Init(downMsgId, downProtoName, upMsgId, hasLuaProcFunc);
    const Ref<NetManager> transport = Transport();
    if (!transport) return nullptr;
    // Both kinds of agency share this handler; AgencyFor decides on arrival which one a message
    // belongs to.
    transport->RegisterProcessor(downMsgId, Bind(this, &QVNetManager::OnLuaRepMsg),
                                 std::string(NetManager::kLuaReplyHandler));

    if (agency->IfNotify()) {
        // try_emplace leaves the first agency in place, so a second claim on the id fails without
        // disturbing the one in use.
        if (mNotifyMsgAgency.try_emplace(downMsgId, agency).second) return agency;
        QVLog::Error("Message Id Duplicated : {0}", MessageIdentifiers::ID(downMsgId));
    } else {
        if (!mCurResponsiveAgency) return mCurResponsiveAgency = agency;
        QVLog::Error("Responsive Agency Duplicated!!!  Last is : {0}, New Is {1}",
                     MessageIdentifiers::ID(mCurResponsiveAgency->DownMsgID()), MessageIdentifiers::ID(downMsgId));
    }
    return nullptr;
}

Ref<QVMsgLuaAgency> QVNetManager::AgencyFor(uint16_t msgid) {
    if (const Ref<QVMsgLuaAgency> awaited = mCurResponsiveAgency; awaited && awaited->DownMsgID() == msgid) {
        // Stopped before any script runs, so that a request already answered cannot lead to a
        // reconnect. The slot itself stays filled until OnLuaRepMsg ends.
        TimingMgr::StopProcedureFiber(mResponsiveAgencyTimeout);
        Transport()->UnRegisterProcessor(msgid);
        return awaited;
    }
    const auto found = mNotifyMsgAgency.find(msgid);
    return found == mNotifyMsgAgency.end() ? nullptr : found->second;
}

void QVNetManager::OnLuaRepMsg(Ref<NetBitStream> stream) {
    const uint16_t msgid = stream->MSGID();
    RecordRecTime(msgid);
    // Scripts run at several points below, and may cancel the request and make the next with this very agency.
    const Lease<QVMsgLuaAgency> agency = AgencyFor(msgid);
    if (!agency) return QVLog::Error("Received UnRegistered Down Msg, Msg Id : {0}", MessageIdentifiers::ID(msgid));
    // Read now, because a handler run by TryMatchCSProcFunc may return the agency to the pool,
    // which clears its name.
    const std::string type = agency->DownProtoName();
    const bool wantsTable = agency->HasLuaProcFunc();

    Ref<Protobuf::DynamicProto> message;
    binding::LuaTable table;
    // Declared after the message and the table, so it runs before they are destroyed, also when a
    // conversion throws. The slot is emptied only if it still holds this agency; a newer request
    // keeps its own.
    const engine::ScopeExit finish([&] {
        table.Release();
        if (message) Factory()->ReturnToPool(message);
        if (agency && agency.Lock() == mCurResponsiveAgency) std::exchange(mCurResponsiveAgency, {})->ReturnToPool();
    });
    TryMatchCSProcFunc(msgid, stream);
    if (!type.empty()) message = stream->ReadProtoBufDynamic(type);
    if (message && wantsTable) table = QVLuaManager::Ins()->GetMsgPooledObj(type);
    if (table) DynamicProtoToLuaTable(message, table);
    if (agency) agency->ImplEventParam(table);
}

void QVNetManager::OnLuaRepDisabled(uint32_t upMsgId) {
    const Ref<QVMsgLuaAgency> awaited = mCurResponsiveAgency;
    if (!awaited || awaited->UpMsgId() != upMsgId) return;
    // Read before the drop, which zeroes the agency's id. The event comes last, so that a listener
    // finds the slot free for its next request.
    const uint16_t downMsgId = awaited->DownMsgID();
    DropResponsiveAgency();
    QVLuaManager::FireEventToLuaInt("OnLuaRepMsgDisable", downMsgId, static_cast<int32_t>(upMsgId));
}

void QVNetManager::DropResponsiveAgency() {
    // Left running, it would tear down a healthy connection, or lend its deadline to the next request.
    TimingMgr::StopProcedureFiber(mResponsiveAgencyTimeout);
    if (const Ref<QVMsgLuaAgency> awaited = std::exchange(mCurResponsiveAgency, {})) awaited->ReturnToPool();
}

void QVNetManager::RegisterProcessor(uint16_t msgid, NetProcess proc, std::string name) {
    compatiableProcFunc[msgid] = {std::move(proc), std::move(name)};
}

bool QVNetManager::TryMatchCSProcFunc(uint16_t msgId, Ref<NetBitStream> stream) {
    const auto found = compatiableProcFunc.find(msgId);
    // A handler without a call counts as none. OnLuaRepMsg ignores the result, so the agency gets
    // the message either way.
    if (found == compatiableProcFunc.end() || !found->second.call) return false;
    const Processor processor = found->second;  // a copy, since a handler may replace itself
    QVLog::Info("[Net] TryMatchCSProcFunc : {0} 【TimeFrameCount : {1}】", processor.name,
                engine::Clock::FrameNumber());
    processor.call(stream);
    return true;
}

void QVNetManager::StartResponsiveTimeout(float timeout) {
    mResponsiveAgencyTimeout =
        TimingMgr::RunProcedureFiberSingleton(ResponsiveMsgTimeout(timeout), "responsiveMsgTimeout", TagRule::Abort);
}

Routine QVNetManager::ResponsiveMsgTimeout(float timeout) {
    // With a timeout of 10, if the peer clock has moved only 4 seconds when the first wait ends,
    // the loop below waits for the other 6.
    const double asked = engine::Clock::PeerSeconds();
    co_yield TimingMgr::ProcedureWaitTime(timeout, true);
    // A stepped clock may run far ahead of a server that a busy machine keeps waiting: the answer is given up only
    // once the server, too, has had that long. For a player both clocks agree.
    while (engine::Clock::PeerSeconds() - asked < timeout) co_yield TimingMgr::WaitEndOfFrame();
    // Has to stay last: when reconnecting is forbidden, it calls DropResponsiveAgency, which stops
    // this very routine.
    StartReconnect("Recon_ResponsiveMsgTimeout");
}

}  // namespace QVClient

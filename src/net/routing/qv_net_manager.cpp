#include "net/routing/qv_net_manager.h"

#include "battle/model/battle_data_manager.h"
#include "boot/data/table_loader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/codec/json.h"
#include "engine/io/memory_stream.h"
#include "engine/object/map.h"
#include "engine/object/strings.h"
#include "engine/time/clock.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_manager.h"
#include "net/login/zr_net_client.h"
#include "net/routing/msg_time_record.h"
#include "net/routing/procedure_reconnect.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using ZR::Framework::TableLoader;

/// The token of the login under way; asking does not make the root.
std::string CurrentLoginToken() {
    return ZR::ZRRoot::IsCreated() ? ZR::ZRRoot::Instance()->loginToken : std::string();
}

constexpr std::string_view kDescriptorSet = "Message/pack_msg";
constexpr std::string_view kVetoFile = "Config/DisableReconnect_ErrorCode.json";
constexpr int32_t kLatencyPairs = 5;

}  // namespace

void QVNetManager::Init() {
    factory = Make<Protobuf::DynamicProtoFactory>();
    Protobuf::DynamicProtoFactory::SetShared(factory);
    std::optional<Bytes> types = TableLoader::FromFile(kDescriptorSet);
    if (!types) throw engine::Error(Format("Cannot read {0}", kDescriptorSet));
    if (!factory->Register(*Make<engine::MemoryStream>(std::move(*types)))) {
        QVLog::Error("Cannot register {0}: {1}", kDescriptorSet, factory->ErrorMsg());
    }
    ReadVetoCodes();
}

void QVNetManager::ReadVetoCodes() {
    mDictHashet.clear();
    const std::string text = TableLoader::FromFileTxt(kVetoFile);
    if (engine::Strings::IsBlank(text)) return;
    try {
        const engine::Json sets = engine::Json::Parse(text);
        for (const auto& [tag, codes] : sets.Members()) {
            for (const engine::Json& code : codes.Items()) mDictHashet[tag].insert(code.AsInt());
        }
    } catch (const engine::JsonError& error) {
        QVLog::Error("Cannot read {0}: {1}", kVetoFile, error.what());
    }
}

void QVNetManager::UnInit() {
    throw engine::Error("QVNetManager.UnInit is not implemented");
}

void QVNetManager::RegisterMsgPoolInfo() {
    // By index, since the scripts may register more types meanwhile.
    const auto types = Factory()->Descriptors().MsgDescriptors;
    for (size_t index = 0; index < types->size(); ++index) {
        QVLuaManager::Ins()->RegisterMsgPoolInfo(types->nth(index)->first);
    }
}

Ref<Protobuf::DynamicProtoFactory> QVNetManager::Factory() const {
    return factory;
}

float QVNetManager::CONNECT_WAITTIME() const {
    return QVLuaManager::Ins()->LuaDefConnectingWaittime();
}

float QVNetManager::GAME_MSG_TIMEOUT() const {
    return QVLuaManager::Ins()->LuaDefaultGameMsgTime();
}

Ref<ZR::Framework::NetClientBase> QVNetManager::GameClient() {
    return ZR::ZRNetClient::Instance();
}

bool QVNetManager::IsInLiveBattle() {
    const Ref<QVClient::Battle::BattleDataManager> data = QVClient::Battle::BattleDataManager::Ins();
    return data->IfInBattlePhaseNow() && !data->IfLocalMode();
}

void QVNetManager::StartHeartBeat() {
    QVLuaManager::FireEventToLua("StartHeartbeat");
}

void QVNetManager::StopHeartBeat() {
    QVLuaManager::FireEventToLua("StopHeartbeat");
}

// Reconnecting.

void QVNetManager::StartReconnect(std::string_view tag) {
    QVLog::Info("Frame: {0}, StartReconnect ReconnectTag : {1}", engine::Clock::FrameNumber(), tag);
    if (ValidDisableReconnect_LoginCode()) {
        QVLuaManager::CloseCommonWaiting();
        DropResponsiveAgency();
        QVLuaManager::FireEventToLua("ReconnectOver");
        return;
    }
    const Ref<ZRTable> settings = ZRTable::Instance();
    StartReconnect(settings->GetGlobalIntValue("ReconnectTimes"), settings->GetGlobalFloatValue("ReconnectionTimeout"),
                   settings->GetGlobalIntValue("ReconnectionShowManual") == 1, false);
}

template <class T>
Routine QVNetManager::WaitCurrentReconnect(int32_t count, float timeout, bool manualRetry, bool silence) {
    using Procedure = ProcedureReconnect<T>;
    const Ref<Procedure> procedure = MemObjPool<Procedure>::GetObj();
    procedure->Excecute(
        typename Procedure::Param{{{"globe.globalProc.ProcedureReconnect"}}, count, timeout, manualRetry, silence});
    co_yield TimingMgr::WaitUntilDone(procedure->curHandler());
    DropResponsiveAgency();
    QVLuaManager::FireEventToLua("ReconnectOver");
}

void QVNetManager::StartReconnect(int32_t count, float timeout, bool manualRetry, bool silence) {
    const Routine starter = IsInLiveBattle()
                                ? WaitCurrentReconnect<EventBattleWeakReconSuc>(count, timeout, manualRetry, silence)
                                : WaitCurrentReconnect<EventMainWeakReconSuc>(count, timeout, manualRetry, silence);
    TimingMgr::RunProcedureFiberSingleton(starter, "recconecting", TagRule::Abort);
}

void QVNetManager::RecordCommonError(int32_t err, std::string_view from) {
    QVLog::Info("RecordCommonError From {0} errCode : {1}", from, err);
    const auto sessionEnders = mDictHashet.find("loginCode");
    const bool endsTheSession = sessionEnders != mDictHashet.end() && sessionEnders->second.contains(err);
    // A refusal of a request that left before the server's word, answered on a connection of its own, keeps none of
    // its own: the code that ended the session stays, so that no reconnect starts.
    if (SessionEnded() && !endsTheSession) return;
    commonErrorCache = err;
    if (!endsTheSession) return;
    // The server has ended the session (a login elsewhere, a kick-out): what the transport keeps for its next
    // connection belongs to that session, and so does whatever is sent from now on, until the next login. A
    // connection that a send opens would carry it to a server that refuses it, with a box behind the one that tells
    // why, and the send would forget why the session ended, so that the lost connection would be reconnected.
    // Without a login there is no session to end.
    std::string token = CurrentLoginToken();
    if (token.empty()) {
        endedSession.reset();
    } else {
        endedSession = std::move(token);
    }
    if (const Ref<ZR::Framework::NetManager> transport = Transport()) transport->ClearCache();
}

void QVNetManager::ResetCommonError() {
    commonErrorCache = 0;
}

bool QVNetManager::SessionEnded() const {
    return endedSession && *endedSession == CurrentLoginToken();
}

bool QVNetManager::ValidDisableReconnect(std::string_view tag, int32_t errCode) const {
    const auto codes = mDictHashet.find(tag);
    if (codes == mDictHashet.end() || !codes->second.contains(errCode)) return false;
    QVLog::Warning("DisableReconnect Err: {0}", errCode);
    return true;
}

bool QVNetManager::ValidDisableReconnect_LoginCode() const {
    return ValidDisableReconnect("loginCode", commonErrorCache);
}

bool QVNetManager::ValidDisableReconnect_ReconectingCode(int32_t code) const {
    return ValidDisableReconnect("reconCode", code);
}

// Latency.

Ref<MsgTimeRecord> QVNetManager::FindTimeRecord(int32_t reqId) const {
    const auto found = mDictRecordTime.find(reqId);
    return found == mDictRecordTime.end() ? nullptr : found->second;
}

void QVNetManager::RecordSendTime(int32_t reqId) {
    Ref<MsgTimeRecord> record = FindTimeRecord(reqId);
    if (!record) {
        record = mDictRecordTime[reqId] = MemObjPool<MsgTimeRecord>::GetObj();
        record->Init(reqId, kLatencyPairs);
    }
    record->RecordSendTime();
}

void QVNetManager::RecordRecTime(int32_t recId) {
    if (const Ref<MsgTimeRecord> record = FindTimeRecord(recId)) record->RecordRecTime();
}

bool QVNetManager::ValidSendInterval(int32_t reqId) const {
    const Ref<MsgTimeRecord> record = FindTimeRecord(reqId);
    return !record || record->ValidInterval();
}

std::string QVNetManager::GetLatencyInfo(int32_t reqId) const {
    const Ref<MsgTimeRecord> record = FindTimeRecord(reqId);
    return record ? record->GetLatencyInfo() : "";
}

void QVNetManager::ResetIntervalTimeout(int32_t reqId) {
    if (const Ref<MsgTimeRecord> record = FindTimeRecord(reqId)) record->ResetPendingInfo();
}

}  // namespace QVClient

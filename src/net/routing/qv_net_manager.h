// The router between the game server's connection and the scripts.
//
//   router:CreateLuaMsgAgency(10006, "EditDeckResponse", true, 10005)   -- then send 10005
//   Eventer.Listen("OnLuaRepMsgSuccess", function(id, isNotification, message) ... end)
//
// A script claims a message id with an agency, and gets each such message as a table. One request at a time may await
// its reply; if that is late, the router reconnects. The source is split by topic: settings and reconnecting, the
// agencies, and the conversions.

#pragma once

#include <optional>
#include <unordered_set>

#include "binding/lua_value.h"
#include "core/runtime/singleton.h"
#include "engine/object/hash.h"
#include "engine/routine/routine.h"
#include "lua/messages/descriptors.h"

namespace Protocol {
class Record;
struct Field;
}  // namespace Protocol

namespace Protobuf::ProtoData {
class ProtoObj;
}

namespace TesselNetwork {
class NetBitStream;
}

namespace ZR::Framework {
class NetClientBase;
class NetManager;
}  // namespace ZR::Framework

namespace QVClient {

namespace Protobuf {
class DynamicProto;
class DynamicProtoFactory;
class HostValue;
}  // namespace Protobuf

class MsgTimeRecord;
class QVMsgLuaAgency;

class QVNetManager : public QVSingleton<QVNetManager> {
public:
    using NetProcess = Delegate<void(Ref<TesselNetwork::NetBitStream>)>;

    /// Reads the message types and the codes that forbid a reconnect. Throws if the types' file is missing.
    void Init() override;
    /// Throws: the router lasts the whole run.
    void UnInit() override;
    /// Tells the scripts of every message type, so that they can keep tables for it.
    void RegisterMsgPoolInfo();

    /// None before `Init`.
    Ref<Protobuf::DynamicProtoFactory> Factory() const;
    // In seconds. Both are the scripts' settings, and 0 until those are bound.
    float CONNECT_WAITTIME() const;
    float GAME_MSG_TIMEOUT() const;

    static Ref<ZR::Framework::NetClientBase> GameClient();
    /// Whether a battle is running, and on the server.
    static bool IsInLiveBattle();

    // The scripts run the heartbeat.
    void StartHeartBeat();
    void StopHeartBeat();

    // Agencies.

    /// Takes the id over from any handler. With an `upMsgId` it awaits that request's one reply, otherwise every such
    /// message. None, with an error, if a reply is awaited already or the notification has its agency.
    Ref<QVMsgLuaAgency> CreateLuaMsgAgency(uint16_t downMsgId, std::string_view downProtoName, bool hasLuaProcFunc,
                                           uint16_t upMsgId);
    /// The transport's handler of every id that has an agency.
    void OnLuaRepMsg(Ref<TesselNetwork::NetBitStream> stream);
    /// The server will not answer this request.
    void OnLuaRepDisabled(uint32_t upMsgId);

    /// A handler that sees the message before its agency does, in the same buffer. The name is for the log.
    void RegisterProcessor(uint16_t msgid, NetProcess proc, std::string name = "function");
    bool TryMatchCSProcFunc(uint16_t msgId, Ref<TesselNetwork::NetBitStream> stream);

    /// Reconnects after that many real seconds, unless the reply comes first. One that is running keeps its deadline.
    void StartResponsiveTimeout(float timeout);
    Routine ResponsiveMsgTimeout(float timeout);

    // Reconnecting. Either call ends in the event "ReconnectOver", unless a reconnect is running already.

    /// With the tables' settings, unless the last common error forbids it. The tag is the reason, for the log.
    void StartReconnect(std::string_view tag);
    void StartReconnect(int32_t count, float timeout, bool manualRetry, bool silence);

    /// The code counts until the next send. A code of the "loginCode" set ends the session of the current login.
    void RecordCommonError(int32_t err, std::string_view from);
    void ResetCommonError();
    /// Whether the server has ended the session of the current login (a login elsewhere): nothing more is sent on
    /// it, and what the server still answers to it is not told, until the player logs in again.
    bool SessionEnded() const;
    /// Whether the code is in the tag's set of those after which reconnecting is no use.
    bool ValidDisableReconnect(std::string_view tag, int32_t errCode) const;
    SCRIPT_METHOD bool ValidDisableReconnect_LoginCode() const;
    bool ValidDisableReconnect_ReconectingCode(int32_t code) const;

    // Latency. An id has a record from its first `RecordSendTime`.

    void RecordSendTime(int32_t reqId);
    void RecordRecTime(int32_t recId);
    bool ValidSendInterval(int32_t reqId) const;
    std::string GetLatencyInfo(int32_t reqId) const;
    void ResetIntervalTimeout(int32_t reqId);

    // Conversions. The caller gives a message back to the factory.

    /// Sets every number and text, default or not. None if the factory does not know the record.
    Ref<Protobuf::DynamicProto> ProtoCSToDynamic(const Protocol::Record& dataObj);
    /// None, with an error, if the type is unknown or a required or repeated field is missing. Throws `LuaError` for a
    /// value of the wrong kind.
    Ref<Protobuf::DynamicProto> LuaTableToDynamic(std::string_view dynamicName, binding::LuaTable sendData);
    /// An absent number or text is written as its zero. No key is ever cleared.
    void DynamicProtoToLuaTable(Ref<Protobuf::DynamicProto> dynamicProto, binding::LuaTable retTable);

    /// Only the scripts use this.
    int32_t ManualRecRoundCnt = 0;

private:
    struct Processor {
        NetProcess call;
        std::string name;
    };

    void ReadVetoCodes();
    template <class T>
    Routine WaitCurrentReconnect(int32_t count, float timeout, bool manualRetry, bool silence);
    Ref<MsgTimeRecord> FindTimeRecord(int32_t reqId) const;

    static Ref<ZR::Framework::NetManager> Transport();
    Ref<QVMsgLuaAgency> AgencyFor(uint16_t msgid);
    void DropResponsiveAgency();

    NO_SCRIPT void ProtoCSToDynamicList(const Protocol::Record& dataObj, const Protocol::Field& pInfo,
                                        Protobuf::DynamicProto& dynamicRet);
    NO_SCRIPT bool AddLuaValue(Protobuf::DynamicProto& message, const Ref<Protobuf::FieldDescriptorProto>& field,
                               const binding::LuaTable& table, binding::Argument key);
    NO_SCRIPT void SetLuaValue(const binding::LuaTable& table, const binding::LuaValue& key,
                               const Protobuf::HostValue& value, const Protobuf::FieldDescriptorProto& field);
    binding::LuaTable getDataFiledsTable(Ref<Protobuf::DynamicProto> proto, const Protobuf::FieldDescriptorProto& fd);
    static void ProtoObjToLuaTable(const binding::LuaValue& name, Ref<::Protobuf::ProtoData::ProtoObj> o,
                                   const binding::LuaTable& table);
    static binding::LuaTable getOrCreateLuaDataStructTable(const binding::LuaTable& parentTable,
                                                           const binding::LuaValue& key);

    Ref<Protobuf::DynamicProtoFactory> factory;
    engine::HashMap<std::string, std::unordered_set<int32_t>> mDictHashet;
    int32_t commonErrorCache = 0;
    /// The login token of the session that the server ended, if it did.
    std::optional<std::string> endedSession;

    engine::HashMap<uint16_t, Ref<QVMsgLuaAgency>> mNotifyMsgAgency;
    Ref<QVMsgLuaAgency> mCurResponsiveAgency;
    engine::RoutineHandle mResponsiveAgencyTimeout;
    engine::HashMap<uint16_t, Processor> compatiableProcFunc;
    engine::HashMap<int32_t, Ref<MsgTimeRecord>> mDictRecordTime;
};

}  // namespace QVClient

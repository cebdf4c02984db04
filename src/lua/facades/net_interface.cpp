/*
 * Carries script calls over to the router and the net client; the registrations and the enum
 * lookup are thin, and sending holds most of the rules. A request's table becomes a message, its
 * flags decide whether the router checks the interval and records the time, and the outcome of the
 * send decides whether a timeout starts. The message goes back to the factory's pool when the send
 * function ends.
 */
#include "lua/facades/net_interface.h"

#include "core/log/qv_log.h"
#include "engine/object/format.h"
#include "engine/object/scope_exit.h"
#include "lua/messages/descriptors.h"
#include "lua/messages/dynamic_proto.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "net/login/zr_net_client.h"
#include "net/routing/qv_net_manager.h"

namespace QVClient::LuaInterface {

namespace {

constexpr std::string_view kLuaReconnect = "Recon_FromLua";
constexpr std::string_view kIntervalReconnect = "Ping_Interval_Timeout";

int32_t Bit(int32_t msgType, NetInterface::MsgFlag flag) {
    return (msgType & static_cast<int32_t>(flag)) != 0 ? 1 : 0;
}

}  // namespace

void NetInterface::SendNetMsg(uint16_t reqId, std::string_view protoPath, binding::LuaTable luaSendData,
                              int32_t msgType, float timeOut) {
    const Ref<QVNetManager> router = QVNetManager::Ins();
    const Ref<Protobuf::DynamicProtoFactory> factory = router->Factory();
    Ref<Protobuf::DynamicProto> message;
    if (!protoPath.empty() && !factory) {
        QVLog::Error("No message types are loaded, so {0} goes without payload", protoPath);
    } else if (!protoPath.empty()) {
        message = router->LuaTableToDynamic(Format("Protocol.{0}", protoPath), luaSendData);
    }
    // Declared before the branches so that the message goes back on each way out, also when the
    // interval check refuses the send. The factory is not null when there is a message, since one
    // is made only after the factory was found.
    const engine::ScopeExit giveBack([&] {
        if (message) factory->ReturnToPool(message);
    });

    int32_t isResponsive = 0, recordTime = 0, validInterval = 0;
    // A msgType of 5 gives isResponsive 1, recordTime 0 and validInterval 1.
    ParseMsgInt(msgType, isResponsive, recordTime, validInterval);
    // With this flag set, a failed interval check starts a reconnect in place of the send: no time
    // is recorded and no timeout begins.
    if (validInterval == 1 && !router->ValidSendInterval(reqId)) {
        StartReconnect(kIntervalReconnect);
    } else {
        if (recordTime == 1) router->RecordSendTime(reqId);
        // A request that a tester's rule dropped is awaited by nobody.
        const bool sent = ZR::ZRNetClient::Instance()->SendDynamic(reqId, message);
        if (sent && isResponsive == 1) {
            router->StartResponsiveTimeout(timeOut);
        } else if (isResponsive == 1 && router->SessionEnded()) {
            // Nothing will ever answer it: left awaited, it would hold every later request behind it, the entry of
            // the next login among them.
            router->OnLuaRepDisabled(reqId);
        }
    }
}

void NetInterface::ParseMsgInt(int32_t msgType, int32_t& isResponsive, int32_t& recordTime, int32_t& validInterval) {
    isResponsive = Bit(msgType, MsgFlag::IsResponsive);
    recordTime = Bit(msgType, MsgFlag::RecordTime);
    validInterval = Bit(msgType, MsgFlag::ValidInterval);
}

void NetInterface::StartReconnect(std::string_view reason) {
    QVNetManager::Ins()->StartReconnect(reason.empty() ? kLuaReconnect : reason);
}

int32_t NetInterface::GetProtoEnumValue(std::string_view enumPath) {
    const Ref<Protobuf::DynamicProtoFactory> factory = QVNetManager::Ins()->Factory();
    if (!factory) return kUnknownEnumValue;
    // The path is used as given, without the "Protocol." that SendNetMsg puts in front of a
    // message name. A missing value gives the same number as an unloaded schema, so a caller
    // cannot tell the two apart.
    const Ref<Protobuf::EnumValueDescriptorProto> value = factory->GetEnumValue(enumPath);
    return value ? value->number : kUnknownEnumValue;
}

void NetInterface::RegisterResponsiveProcessor(uint16_t downMsgId, std::string_view protoName, bool hasLuaProcFunc,
                                               uint16_t upMsgId) {
    QVNetManager::Ins()->CreateLuaMsgAgency(downMsgId, protoName, hasLuaProcFunc, upMsgId);
}

void NetInterface::RegisterNotifyProcessor(uint16_t downMsgId, std::string_view protoName, bool hasLuaProcFunc) {
    QVNetManager::Ins()->CreateLuaMsgAgency(downMsgId, protoName, hasLuaProcFunc, 0);
}

void NetInterface::SendBattleGm(std::string_view cmd, std::string_view paramInfo) {
    ZR::ZRNetClient::Instance()->SendBattleGM(std::string(cmd), std::string(paramInfo));
}

}  // namespace QVClient::LuaInterface

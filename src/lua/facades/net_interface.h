// How the scripts use the game-server connection: send a request built from a Lua table, register the replies and
// notifications that are to come back to them, read the numbers of the schema's enum values and ask for a reconnect.
// It keeps nothing: the router `QVNetManager` holds the registrations, the latency records and the reconnect state.
//
//   local Net = QVClient.LuaInterface.NetInterface
//   Net.RegisterResponsiveProcessor(10012, "GetMailReply", true, 10011)
//   Net.SendNetMsg(10011, "GetMailRequest", {page = 1}, 7, 10)

#pragma once

#include <cstdint>
#include <string_view>

#include "binding/lua_handle.h"

namespace QVClient::LuaInterface {

class NetInterface {
public:
    /// Bits of the `msgType` of `SendNetMsg`; higher bits mean nothing.
    enum class MsgFlag : int32_t { IsResponsive = 1, RecordTime = 2, ValidInterval = 4 };

    /// The largest int, for an enum value that the schema does not have.
    static constexpr int32_t kUnknownEnumValue = 2147483647;

    NetInterface() = default;

    /// `protoPath` names a type of the schema's package "Protocol"; empty sends no payload. A table that does not
    /// convert is logged, and the request still goes, without payload.
    static void SendNetMsg(uint16_t reqId, std::string_view protoPath, binding::LuaTable luaSendData, int32_t msgType,
                           float timeOut);
    /// Splits the bits of `msgType`, each 0 or 1.
    static void ParseMsgInt(int32_t msgType, int32_t& isResponsive, int32_t& recordTime, int32_t& validInterval);
    /// An empty reason is tagged "Recon_FromLua".
    static void StartReconnect(std::string_view reason);
    /// By the full path: package, enum and value joined by dots.
    static int32_t GetProtoEnumValue(std::string_view enumPath);
    /// One reply of the request `upMsgId`; an `upMsgId` of 0 registers a notification.
    static void RegisterResponsiveProcessor(uint16_t downMsgId, std::string_view protoName, bool hasLuaProcFunc,
                                            uint16_t upMsgId);
    static void RegisterNotifyProcessor(uint16_t downMsgId, std::string_view protoName, bool hasLuaProcFunc);
    static void SendBattleGm(std::string_view cmd, std::string_view paramInfo);
};

}  // namespace QVClient::LuaInterface

// The connection to the game server as the game sees it: handlers by message id, one packet dispatched in each logic
// tick, and requests that wait while it connects.
//
//   manager->RegisterProcessor(msgid, Bind(this, &Account::OnKickOut), "OnKickOut");
//
// Nothing connects until the first request is sent. Where the server is, which order numbers pass and what to do when
// the server is lost are left to the hooks.

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/frames/network_manager.h"

namespace TesselNetwork {
class NetBitStream;
}

namespace ZR::Framework {

using TesselNetwork::NetBitStream;

class WebSocketClient;

class NetManager : public TesselNetwork::NetworkManager {
public:
    /// Gets the frame with its cursor at the payload.
    using NetProcess = Delegate<void(Ref<NetBitStream>)>;

    /// The name of the router's handler, the one whose messages the dispatch does not log.
    NO_SCRIPT static constexpr std::string_view kLuaReplyHandler = "OnLuaRepMsg";

    /// Replaces the id's handler. The name is for the log.
    void RegisterProcessor(uint16_t msgid, NetProcess proc, std::string name = "function");
    NetProcess TryGetProcessor(uint16_t msgid) const;
    void UnRegisterProcessor(uint16_t msgid);

    /// The connection's routines will run on the host.
    void Launch(Ref<Component> routineHost);
    /// Dispatches at most one packet. An exception of its handler is logged.
    void Tick() override;

    /// Answers whether an attempt was started.
    bool ConnectGameSever();
    void Reconnect();
    /// Unless `async`, this blocks until the server has answered or the wait time has passed.
    void CloseConnect(bool async);
    /// Goes on with a new client, and closes nothing. The old one's messages are still dispatched, but not its events.
    void ResetBattle();

    /// While disconnected, this connects and keeps the first frame of each id until then.
    void Send(Ref<NetBitStream> stream);
    void SendCachedPacket();
    void ClearCache();
    bool AlreadyCachedMessage(uint16_t msgid) const;
    bool CheckNoCacheMessage(uint16_t msgId) const;

    uint16_t MessageID(Ref<NetBitStream> stream) const;
    bool StreamIsMessage(Ref<NetBitStream> stream, uint16_t id) const;
    /// Whether it comes from anything but the current client.
    bool IsProxyPacket(Ref<NetBitStream> stream) const;

    /// The socket is open.
    SCRIPT_PROPERTY bool isConnected() const;
    /// The socket is open or closing.
    bool IsConnectedForRecon() const;
    std::string clientInfo() const;
    /// None before `Launch`.
    Ref<WebSocketClient> Client() const;

    // The hooks.

    virtual void OnStart();
    virtual void SetServerIPPort(std::string mainIp, int32_t mainPort);
    /// Fills `ip` and `port`, or answers false, as it does here, if there is nowhere to connect to.
    virtual bool OnSetGameServerIPPort();
    virtual void OnConnectingGameServer();
    virtual void OnConnectServerSuccess(Ref<NetBitStream> stream);
    virtual void OnConnectFailed(Ref<NetBitStream> stream);
    /// Never called.
    virtual void OnSend(Ref<NetBitStream> stream);
    /// Reads what every message starts with.
    virtual void OnReadStreamGlobal(Ref<NetBitStream> stream);
    /// Never called.
    virtual void OnMessageResponse(Ref<NetBitStream> stream);
    /// Answers whether the message is accepted. One without a handler is shown too, so that its number counts.
    virtual bool OnSetOrder(uint16_t msgid, uint32_t order);
    /// The connection was lost twice with nothing sent in between.
    virtual void OnAutoQuickReconectFailed();
    virtual void OnGameServerLost();
    virtual void OnUnknownMessage(uint16_t msgid);

    /// The connection has been lost once since the last message went out.
    bool isQuickReconnect = false;
    /// For testers: the next packet is dropped.
    bool dropDown = false;

protected:
    std::string ip;
    int32_t port = 0;

private:
    struct Processor {
        NetProcess call;
        std::string name;
    };

    bool DropsForTester(uint16_t msgid);
    void OnConnectionRequestAccepted(Ref<NetBitStream> stream);
    void OnConnectionAttemptFailed(Ref<NetBitStream> stream);
    void OnConnectionLost(Ref<NetBitStream> stream);

    std::unordered_map<uint16_t, Processor> processes;
    Ref<WebSocketClient> client;
    std::vector<Ref<NetBitStream>> packetCache;
};

}  // namespace ZR::Framework

/*
 * Dispatches incoming packets to handlers by message id and turns the client's own events into
 * calls of the hooks. `Launch` comes first: it makes the client and puts three connection events
 * into the same table as the server's messages, so that both reach their handlers through `Tick`.
 * `Send` hands a frame to an open connection; otherwise it starts an attempt and may keep the
 * frame in `packetCache`, which the accepted event sends and the failed event empties.
 * `isQuickReconnect` ties sending to losing: `Send` clears it, and a loss that finds it set calls
 * a further hook.
 */
#include "net/connection/net_manager.h"

#include <algorithm>

#include "battle/flow/battle_record_manager.h"
#include "core/log/qv_log.h"
#include "engine/object/log.h"
#include "engine/scene/component.h"
#include "net/connection/msg_drop_debug.h"
#include "net/connection/web_socket_client.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"

namespace ZR::Framework {

using QVClient::QVLog;
using ID = MessageIdentifiers::ID;

namespace {

constexpr const char* kClientName = "WebSocket(client)";

}  // namespace

void NetManager::RegisterProcessor(uint16_t msgid, NetProcess proc, std::string name) {
    processes[msgid] = {std::move(proc), std::move(name)};
}

NetManager::NetProcess NetManager::TryGetProcessor(uint16_t msgid) const {
    const auto found = processes.find(msgid);
    // A missing id gives an empty delegate, which must not be called; `Tick` treats an empty one
    // in the table like a missing one.
    return found == processes.end() ? nullptr : found->second.call;
}

void NetManager::UnRegisterProcessor(uint16_t msgid) {
    processes.erase(msgid);
}

void NetManager::Launch(Ref<Component> routineHost) {
    client = WebSocketClient::CreateWebSocketClient(this, kClientName, routineHost);
    const auto handle = [&](ID event, auto method, const char* name) {
        RegisterProcessor(static_cast<uint16_t>(event), Bind(this, method), name);
    };
    handle(ID::CONNECTION_REQUEST_ACCEPTED, &NetManager::OnConnectionRequestAccepted, "OnConnectionRequestAccepted");
    handle(ID::CONNECTION_ATTEMPT_FAILED, &NetManager::OnConnectionAttemptFailed, "OnConnectionAttemptFailed");
    handle(ID::CONNECTION_LOST, &NetManager::OnConnectionLost, "OnConnectionLost");
    // Comes last, so that the hook finds a client and can replace the three handlers above by
    // registering the same ids again.
    OnStart();
}

// Receiving.

void NetManager::Tick() {
    const Ref<TesselNetwork::NetPacket> packet = GetPacket();
    if (!packet) return;

    uint16_t msgid = 0;
    uint32_t order = 0;
    packet->TOID(msgid);
    packet->TOORDER(order);
    // Stands before the order hook, so a packet dropped here never shows its order number to
    // `OnSetOrder`.
    if (DropsForTester(msgid)) return;

    const auto found = processes.find(msgid);
    if (found == processes.end() || !found->second.call) {
        // The answer does not matter here, since there is nothing to hold back.
        OnSetOrder(msgid, order);
        OnUnknownMessage(msgid);
        return;
    }
    const Processor processor = found->second;  // a copy, since a handler may unbind or replace itself

    // Sized to the packet, so that the battle recorder keeps the message exactly as it arrived.
    const auto stream = Make<NetBitStream>(static_cast<int32_t>(packet->bytes()->size()));
    stream->BeginRead2(packet);
    // `BeginRead2` steps over the id without storing it in the stream, so it is set by hand.
    stream->SetMSGID(msgid);
    // A refused message ends here: no hook reads it, no handler sees it and the recorder does not
    // get it.
    if (!OnSetOrder(msgid, order)) return;
    OnReadStreamGlobal(stream);

    if (processor.name != kLuaReplyHandler) QVLog::Info("[Net] Receive {0} Err: {1}", processor.name, packet->error);
    engine::Guarded([&] {
        processor.call(stream);
        // Shares the guard with the handler and follows it, so a message whose handler throws is
        // not recorded.
        QVClient::Battle::BattleRecordManager::Ins()->TryRecordInfo(msgid, stream);
    });
}

bool NetManager::DropsForTester(uint16_t msgid) {
    // The flag is cleared as it is read, so it costs one packet, whatever its id, and the check by
    // id is skipped for that packet.
    if (std::exchange(dropDown, false)) return true;
    if (!MsgDropDebug::CheckDropDown(msgid)) return false;
    MsgDropDebug::MsgDown(msgid);
    MsgDropDebug::LogDown(msgid);
    return true;
}

void NetManager::OnConnectionRequestAccepted(Ref<NetBitStream> stream) {
    // After `ResetBattle` the old client can still report. Its events must not send or clear the
    // frames that wait for the new one.
    if (IsProxyPacket(stream)) return;
    QVLog::Info("连接到服务器 : {0}", clientInfo());
    // Runs before the hook, so the frames that waited go out ahead of whatever the hook sends.
    SendCachedPacket();
    OnConnectServerSuccess(stream);
}

void NetManager::OnConnectionAttemptFailed(Ref<NetBitStream> stream) {
    if (IsProxyPacket(stream)) return;
    QVLog::Info("连接服务器失败,请退出 : {0}", clientInfo());
    // Runs before the hook: a frame that the hook sends is cached for the next attempt, and
    // clearing afterwards would lose it.
    ClearCache();
    OnConnectFailed(stream);
}

void NetManager::OnConnectionLost(Ref<NetBitStream> stream) {
    if (IsProxyPacket(stream)) return;
    QVLog::Info("失去与服务器的连接 : {0}", clientInfo());
    OnGameServerLost();
    // The hook may have replaced the client.
    if (IsProxyPacket(stream)) return;
    // Read after `OnGameServerLost`, which may have sent something and so cleared the flag. With
    // nothing sent, the first loss sets it, the second calls the hook and clears it, and a third
    // counts as a first again.
    const bool lostBefore = isQuickReconnect;
    if (lostBefore) OnAutoQuickReconectFailed();
    isQuickReconnect = !lostBefore;
}

// Connecting.

bool NetManager::ConnectGameSever() {
    if (!OnSetGameServerIPPort()) return false;
    // The client also answers false while an earlier attempt is still running, so false does not
    // mean that no connection is on its way.
    if (!Client()->Connect(ip, port)) {
        QVLog::Info("连接游戏服务器失败 : {0}", clientInfo());
        return false;
    }
    QVLog::Info("正在连接游戏服务器...  {0} port= {1} clientID:{2}", ip, port, clientInfo());
    OnConnectingGameServer();
    return true;
}

void NetManager::Reconnect() {
    QVLog::Info("重新连接服务器... : {0}", clientInfo());
    if (!ConnectGameSever()) QVLog::Info("连接服务器失败: {0}", clientInfo());
}

void NetManager::CloseConnect(bool async) {
    // A socket that is already closing is left alone, because `isConnected` is true for an open
    // one only.
    if (isConnected()) Client()->Close(async);
}

void NetManager::ResetBattle() {
    // The new client has no socket until the next attempt. The host is taken over from the old
    // client, so `Launch` must have run. Cached frames stay and go out through the new client.
    client = WebSocketClient::CreateWebSocketClient(this, kClientName, client->routineHost.Lock());
}

bool NetManager::isConnected() const {
    return client && client->IsConnect();
}

bool NetManager::IsConnectedForRecon() const {
    return client && client->WebSocketIsConnected();
}

std::string NetManager::clientInfo() const {
    return client ? client->ToString() : "";
}

Ref<WebSocketClient> NetManager::Client() const {
    return client;
}

// Sending.

void NetManager::Send(Ref<NetBitStream> stream) {
    // Must come before both branches: the client sends the storage as it lies, and a cached frame
    // is sent later without passing here again.
    stream->EncodeHeader();
    if (isConnected()) {
        Client()->Send(stream);
        isQuickReconnect = false;
        return;
    }
    // This only starts an attempt. Its outcome arrives as a packet through `Tick`, so caching the
    // frame afterwards is still in time.
    Reconnect();
    const uint16_t msgid = MessageID(stream);
    // With two frames of id 7 sent while disconnected, the second is dropped. The cache holds the
    // stream itself and no copy, so changing it after `Send` changes what goes out.
    if (!AlreadyCachedMessage(msgid) && !CheckNoCacheMessage(msgid)) packetCache.push_back(stream);
}

void NetManager::SendCachedPacket() {
    if (!isConnected()) return;
    // The list is taken out of the member first, so nothing that happens during sending can
    // disturb the loop. Frames go out in the order they were cached.
    for (const Ref<NetBitStream>& stream : std::exchange(packetCache, {})) Client()->Send(stream);
}

void NetManager::ClearCache() {
    packetCache.clear();
}

bool NetManager::AlreadyCachedMessage(uint16_t msgid) const {
    return std::ranges::any_of(packetCache, [&](const auto& cached) { return StreamIsMessage(cached, msgid); });
}

bool NetManager::CheckNoCacheMessage(uint16_t msgId) const {
    // Such a message still starts a connection, but is not kept for it.
    return ID{msgId} == ID::DEPLOYMENT_COMPLETE_REQ;
}

uint16_t NetManager::MessageID(Ref<NetBitStream> stream) const {
    // Reads the id from the frame's bytes, not the one set by `SetMSGID`.
    return stream->GetMsgID();
}

bool NetManager::StreamIsMessage(Ref<NetBitStream> stream, uint16_t id) const {
    return MessageID(stream) == id;
}

bool NetManager::IsProxyPacket(Ref<NetBitStream> stream) const {
    // The client marks its packets with itself, and `BeginRead2` carries the mark over to the
    // stream; this compares it with the client in use now.
    return stream->userData != client;
}

// The hooks.

void NetManager::OnStart() {}

void NetManager::SetServerIPPort(std::string, int32_t) {}

bool NetManager::OnSetGameServerIPPort() {
    // With this default `Send` never connects, and its frames stay in the cache.
    return false;
}

void NetManager::OnConnectingGameServer() {}

void NetManager::OnConnectServerSuccess(Ref<NetBitStream>) {}

void NetManager::OnConnectFailed(Ref<NetBitStream>) {}

void NetManager::OnSend(Ref<NetBitStream>) {}

void NetManager::OnReadStreamGlobal(Ref<NetBitStream>) {}

void NetManager::OnMessageResponse(Ref<NetBitStream>) {}

bool NetManager::OnSetOrder(uint16_t, uint32_t) {
    return true;
}

void NetManager::OnAutoQuickReconectFailed() {}

void NetManager::OnGameServerLost() {}

void NetManager::OnUnknownMessage(uint16_t) {}

}  // namespace ZR::Framework

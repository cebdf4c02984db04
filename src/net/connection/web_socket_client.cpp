#include "net/connection/web_socket_client.h"

#include "core/log/assert_utils.h"
#include "core/log/qv_log.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/component.h"
#include "engine/socket/websocket_framing.h"
#include "net/connection/net_client.h"
#include "net/connection/web_socket.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"

namespace ZR::Framework {

using QVClient::QVLog;
using TesselNetwork::NetPacket;

namespace {

constexpr auto kAccepted = static_cast<uint16_t>(MessageIdentifiers::ID::CONNECTION_REQUEST_ACCEPTED);
constexpr auto kFailed = static_cast<uint16_t>(MessageIdentifiers::ID::CONNECTION_ATTEMPT_FAILED);
constexpr auto kLost = static_cast<uint16_t>(MessageIdentifiers::ID::CONNECTION_LOST);
constexpr const char* kFailedText = "Connect Faied.";

/// A close with the normal status, as a logout or the server's word that the session has ended, is no fault; it is
/// reported as a loss all the same.
void LogTheEnd(std::string_view name, const std::string& error) {
    if (error == ToText(engine::WebSocketStatus::kNormal)) {
        QVLog::Info("WebSocket {0} closed normally", name);
    } else {
        QVLog::Error("WebSocket Error {0}\n{1}", name, error);
    }
}

}  // namespace

Ref<WebSocketClient> WebSocketClient::CreateWebSocketClient(Ref<NetManager> netMgr, std::string name,
                                                            Ref<Component> routineHost) {
    auto client = Make<WebSocketClient>();
    client->netMgr = netMgr;
    client->Name = std::move(name);
    client->routineHost = routineHost;
    return client;
}

bool WebSocketClient::Connect(std::string host, int32_t port) {
    if (processing) return false;
    QVLog::Info("host: {0}", host);
    this->host = std::move(host);
    this->port = port;
    processing = true;  // before closing, which runs scripts that may send
    if (w) DropSocket();

    delayConnect = routineHost ? engine::StartRoutine(routineHost.Lock(), DelayConnect()) : engine::RoutineHandle();
    if (!delayConnect.IsValid()) FailToStart("There is no active object to run the connection on");
    return delayConnect.IsValid();
}

void WebSocketClient::DropSocket() {
    delayConnect.Kill();
    // A connection that has ended since the routine last looked is reported as the routine would have reported it:
    // otherwise nobody hears of the loss once the new connection is made, and nothing resumes what it lost.
    if (isConnected && !w->IsOpen()) {
        if (const std::optional<std::string> error = w->error()) LogTheEnd(Name, *error);
        EndConnection(kLost, "Connect Lost.");
    }
    if (std::exchange(isConnected, false)) {
        Close(false);
        MoveWaitingMessages();
    }
    w = nullptr;
}

void WebSocketClient::FailToStart(std::string_view reason) {
    QVLog::Error("WebSocket Error {0}\n{1}", Name, reason);
    processing = false;
    PushPacket(kFailed, kFailedText);
}

Routine WebSocketClient::DelayConnect() {
    const std::string url = Format("ws://{0}:{1}", host, port);
    QVLog::Info("{0}", url);
    try {
        w = Make<WebSocket>(url);
    } catch (const std::exception& failure) {
        FailToStart(failure.what());
        co_return;
    }
    co_yield w->Connect();
    processing = false;

    while (netMgr && Watch()) co_yield engine::Wait::NextFrame();
}

bool WebSocketClient::Watch() {
    if (const std::optional<std::string> error = w->error()) {
        LogTheEnd(Name, *error);
        EndConnection(isConnected ? kLost : kFailed, isConnected ? "Connect Lost." : kFailedText);
        return false;
    }
    if (w->IsOpen() && w->IsInactive()) {
        QVLog::Error("WebSocket inactive, closing... ");
        EndConnection(kLost, "Connection InActive.");
        return false;
    }
    if (!std::exchange(isConnected, true)) PushPacket(kAccepted, "Connect OK");
    MoveMessage();
    return true;
}

void WebSocketClient::MoveWaitingMessages() {
    // Counted first, or a server that goes on sending could keep this going.
    for (size_t waiting = w->MessagesWaiting(); waiting > 0; --waiting) MoveMessage();
}

void WebSocketClient::MoveMessage() {
    const std::optional<Bytes> message = w->Recv();
    if (!message) return;
    const Ref<NetBitStream> stream = NetClientBase::CreateNetBitStream(*message);
    stream->userData = this;
    netMgr->AddPacket(Make<NetPacket>(stream));
}

void WebSocketClient::EndConnection(uint16_t msgid, std::string text) {
    // A server's last words, such as why it kicks the player out, come right before its close.
    MoveWaitingMessages();
    PushPacket(msgid, std::move(text));
    isConnected = false;

    if (netMgr->Client() != this && netMgr->isConnected()) {
        w->CloseAndKeepPing();
    } else {
        Close(true);
    }
}

void WebSocketClient::Close(bool async) {
    const Ref<WebSocket> socket = w;  // the scripts that hear of it may connect again
    if (!socket) return;
    if (async) {
        socket->CloseAsync();
    } else {
        socket->Close();
    }
}

void WebSocketClient::Send(Ref<NetBitStream> stream) {
    try {
        stream->userData = this;
        Ref(w)->Send(*stream->BYTES());
    } catch (const std::exception& failure) {
        QVLog::Error("Send {0}\n{1}\n{2}", Name, failure.what(), QVClient::AssertUtils::CallStack());
    }
}

bool WebSocketClient::IsConnect() const {
    return w && w->IsOpen();
}

bool WebSocketClient::IsConnecting() const {
    return processing;
}

bool WebSocketClient::WebSocketIsConnected() const {
    return w && w->IsConnected();
}

void WebSocketClient::PushPacket(uint16_t msgid, std::string exception) {
    const Ref<NetPacket> packet = NetPacket::Event(msgid, std::move(exception));
    packet->userData = this;
    netMgr->AddPacket(packet);
}

std::string WebSocketClient::ToString() const {
    return Format("wsID: {0} mb:{1}", w ? ToText(w->Number()) : "socket is null",
                  routineHost ? ToText(routineHost->InstanceId()) : "mb is null");
}

}  // namespace ZR::Framework

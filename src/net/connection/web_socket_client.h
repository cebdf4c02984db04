// Connects a `WebSocket` and watches it: each frame, at most one of its messages becomes a packet, and so does each
// turn of its fate (connected, failed, lost). It never reconnects by itself.

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"

namespace TesselNetwork {
class NetBitStream;
}

namespace ZR::Framework {

class NetManager;
class WebSocket;

class WebSocketClient : public Object {
public:
    static Ref<WebSocketClient> CreateWebSocketClient(Ref<NetManager> netMgr, std::string name,
                                                      Ref<Component> routineHost);

    /// Starts over with a new socket. Answers false while an attempt is in progress, and for one that cannot start,
    /// which is reported as failed like any other.
    bool Connect(std::string host, int32_t port);
    void Close(bool async);
    /// Sends the buffer's whole storage. A failure is logged, and the message is lost.
    void Send(Ref<TesselNetwork::NetBitStream> stream);

    /// The socket is open.
    SCRIPT_METHOD bool IsConnect() const;
    /// The socket is open or closing.
    bool WebSocketIsConnected() const;
    /// An attempt is in progress.
    bool IsConnecting() const;

    /// Queues an event of this client.
    void PushPacket(uint16_t msgid, std::string exception);
    std::string ToString() const override;

    std::string Name;
    Weak<Component> routineHost;

private:
    void DropSocket();
    Routine DelayConnect();
    /// One frame's look at the socket. Answers whether the connection goes on.
    bool Watch();
    void MoveMessage();
    void MoveWaitingMessages();
    void EndConnection(uint16_t msgid, std::string text);
    void FailToStart(std::string_view reason);

    Ref<WebSocket> w;
    Weak<NetManager> netMgr;
    std::string host;
    int32_t port = 0;
    /// The connection has been reported as accepted, and not yet as ended.
    bool isConnected = false;
    bool processing = false;
    engine::RoutineHandle delayConnect;
};

}  // namespace ZR::Framework

// A plain TCP server for the game's frames, which accepts clients for as long as it lives. What it receives, and each
// connection's events, wait in its packet queue with the connection's socket and the object attached to it.
//
//   local server = TesselNetwork.NetTCPServer()
//   Host.Subscribe(server, "setUserData", function(stream) stream.userData = session end)
//   server:CreateTcpServer("0.0.0.0", 7000)
//
// Accepting, receiving and sending run on the socket thread; packets, `setUserData` and `sendComplete` reach the main
// thread in the jobs phase of a following frame. A connection's `setUserData` comes before its id 4 and its frames.

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/runtime/prelude.h"
#include "engine/socket/tcp_socket.h"

namespace engine {
class SocketListener;
class SocketStream;
}  // namespace engine

namespace TesselNetwork {

class NetBitStream;
class NetPacket;
class NetworkManager;

class NetTCPServer : public Object {
public:
    using OnSetUserData = Delegate<void(Ref<NetBitStream>)>;
    using OnSendComplete = Delegate<void(Ref<NetBitStream>)>;

    /// The backlog of connections waiting to be accepted.
    static constexpr int32_t MAX_CONNECRIONS = 5000;
    /// Milliseconds. Only `SyncSend` waits, so only it has a time-out.
    static constexpr int32_t SEND_TIMEOUT = 30000;
    static constexpr int32_t REV_TIMEOUT = 30000;
    /// The longest body accepted from a client; a longer one stops receiving on that connection.
    static constexpr int32_t REV_MAX_LENGTH = 8192;

    NetTCPServer();
    explicit NetTCPServer(Ref<NetworkManager> nm);
    ~NetTCPServer() override;

    /// On "0.0.0.0", or on the first IPv4 address of a name that works.
    bool CreateTcpServer(std::string_view ip, int32_t listenPort);
    /// To the buffer's socket, without waiting.
    void Send(Ref<NetBitStream> stream);
    /// Answers once the frame is out, or has failed.
    bool SyncSend(Ref<NetBitStream> stream);
    Ref<NetPacket> GetNetPacket();

    Ref<NetworkManager> netMgr() const;

    /// Told with each new connection's first buffer, whose `userData` the owner may set.
    OnSetUserData setUserData;
    /// Told on the main thread once a frame has gone out whole.
    OnSendComplete sendComplete;
    /// Read by nothing.
    bool is7Zip = false;

private:
    struct Connection {
        Ref<engine::TcpSocket> socket;
        Weak<Object> userData;
    };

    bool Listen(std::string_view address);
    void Accepted(std::shared_ptr<engine::SocketStream> stream);
    void PushPacket2(uint64_t connection, Bytes frame);
    void Stopped(uint64_t connection, std::string text);
    void Sent(uint64_t send, bool failed, std::string text);
    /// Whether the buffer's socket is connected; if not, says so on the console.
    bool Prepare(NetBitStream& stream);
    void PushPacket(uint16_t msgid, std::string text, Ref<engine::TcpSocket> socket, Weak<Object> userData = nullptr);

    Ref<NetworkManager> _netMgr;
    std::unique_ptr<engine::SocketListener> listener;
    int32_t port = 0;

    uint64_t number;
    uint64_t lastConnection = 0;
    /// Every connection whose receiving still runs.
    std::unordered_map<uint64_t, Connection> connections;
    uint64_t lastSend = 0;
    std::unordered_map<uint64_t, Ref<NetBitStream>> sending;
};

}  // namespace TesselNetwork

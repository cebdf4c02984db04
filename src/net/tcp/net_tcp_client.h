// A plain TCP connection to one server, for the game's frames. What it receives, and its connection events, wait in
// its packet queue.
//
//   local client = TesselNetwork.NetTCPClient()
//   client:Connect("127.0.0.1", 7000)
//   local packet = client:GetNetPacket()        -- later: id 1 once connected, then the frames
//
// Connecting, receiving and sending run on the socket thread; their packets, and `sendComplete`, reach the main thread
// in the jobs phase of a following frame. `Send` blocks only while a connection attempt is under way.

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/runtime/prelude.h"
#include "engine/socket/tcp_socket.h"

namespace engine {
class ManualResetEvent;
}

namespace TesselNetwork {

class NetBitStream;
class NetPacket;
class NetworkManager;

class NetTCPClient : public Object {
public:
    using OnSendComplete = Delegate<void(Ref<NetBitStream>)>;

    /// Milliseconds. A connected socket's sends and receives run asynchronously, where no time-out applies.
    static constexpr int32_t SEND_TIMEOUT = 30000;
    static constexpr int32_t REV_TIMEOUT = 30000;
    /// The longest body accepted from the server; a longer one stops receiving.
    static constexpr int32_t kLongestBody = 16 * 1024 * 1024;

    NetTCPClient();
    explicit NetTCPClient(Ref<NetworkManager> nm);
    ~NetTCPClient() override;

    /// Starts connecting to an IPv4 address, or to a name, which is looked up in the background. False, after id 2,
    /// if the attempt cannot start; its outcome is id 1, id 2 if refused or if the name has no address, or id 3.
    bool Connect(std::string_view host, int32_t remotePort);
    SCRIPT_METHOD bool IsConnect() const;
    /// Sends the buffer's `Length` bytes, whose header must be written already.
    void Send(Ref<NetBitStream> stream);
    /// Waits up to `timeout` seconds for what is still to go out, without blocking.
    void Disconnect(int32_t timeout);

    Ref<NetPacket> GetNetPacket();
    Ref<engine::TcpSocket> GetSocket() const;
    void PushPacket(uint16_t msgid, std::string exception);
    void PushPacket(uint16_t msgid, std::string exception, Ref<engine::TcpSocket> socket);

    Ref<NetworkManager> netMgr() const;

    /// Told on the main thread once a frame has gone out whole.
    OnSendComplete sendComplete;
    /// Read by nothing.
    bool is7Zip = false;

private:
    void Connected(uint64_t connection);
    void AttemptFailed(uint64_t connection, bool refused, std::string text);
    void PushPacket2(uint64_t connection, Bytes frame);
    void Stopped(uint64_t connection, std::string text);
    void Sent(uint64_t send, bool failed);
    Ref<engine::TcpSocket> SocketOf(uint64_t connection) const;

    Ref<NetworkManager> _netMgr;
    Ref<engine::TcpSocket> socket;
    /// Set by the socket thread, so that a waiting `Send` needs nothing of the main thread.
    std::shared_ptr<engine::ManualResetEvent> allDone;
    bool attempting = false;

    uint64_t number;
    uint64_t lastConnection = 0;
    /// Every socket whose receiving still runs, the current one included.
    std::unordered_map<uint64_t, Ref<engine::TcpSocket>> connections;
    uint64_t lastSend = 0;
    std::unordered_map<uint64_t, Ref<NetBitStream>> sending;
};

}  // namespace TesselNetwork

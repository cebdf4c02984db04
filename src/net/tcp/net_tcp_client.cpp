/*
 * Runs one current connection at a time and turns what happens on it into packets in the
 * `NetworkManager` queue. Callbacks on the socket thread carry just numbers and plain data;
 * `PostTo` brings them to the main thread, where the private methods look up the socket or the
 * sent buffer by number. Each `Connect` takes a new connection number, so late events of an
 * earlier socket still name that socket and not the current one. `Send` likewise parks its buffer
 * under a number until `Sent` collects it.
 */
#include "net/tcp/net_tcp_client.h"

#include "core/util/util.h"
#include "engine/codec/pattern.h"
#include "engine/os/worker.h"
#include "engine/socket/socket_stream.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/frames/network_manager.h"
#include "net/tcp/internal/frame_link.h"
#include "protocol/message_identifiers.h"

namespace TesselNetwork {
namespace {

using ID = ::MessageIdentifiers::ID;
using engine::SocketError, engine::SocketResult;

constexpr int32_t kLargestPort = 65535;

bool IsAddressText(std::string_view host) {
    // Only the whole text: "10.0.0.1.example.net" is a name.
    static const engine::Pattern pattern(R"(\A[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\z)");
    return pattern.IsMatch(host);
}

}  // namespace

NetTCPClient::NetTCPClient() : NetTCPClient(Make<NetworkManager>()) {}

NetTCPClient::NetTCPClient(Ref<NetworkManager> nm)
    : _netMgr(std::move(nm)),
      allDone(std::make_shared<engine::ManualResetEvent>()),
      number(FrameLink::Register(Weak<Object>(this))) {}

NetTCPClient::~NetTCPClient() {
    // Calls already posted for this client then find no owner and are dropped.
    FrameLink::Unregister(number);
}

bool NetTCPClient::Connect(std::string_view host, int32_t remotePort) {
    if (IsAddressText(host) && !engine::Addresses::IsValid(host)) {
        PushPacket(static_cast<uint16_t>(ID::CONNECTION_ATTEMPT_FAILED), Format("\"{0}\" is no IP address", host));
        return false;
    }
    // Checked before the cast to `uint16_t` below, which would turn 65536 into 0.
    if (remotePort < 0 || remotePort > kLargestPort) {
        PushPacket(static_cast<uint16_t>(ID::CONNECTION_ATTEMPT_FAILED), Format("{0} is no port", remotePort));
        return false;
    }

    // Reset before the attempt starts, since its callback may set the event at any moment after
    // `Connect` on the stream.
    allDone->Reset();
    attempting = true;
    const std::shared_ptr<engine::SocketStream> stream = engine::SocketStream::Create();
    socket = Make<engine::TcpSocket>(stream);
    const uint64_t connection = ++lastConnection;
    // `socket` is replaced by the next `Connect`, while this entry stays until `AttemptFailed` or
    // `Stopped` removes it.
    connections[connection] = socket;

    const uint64_t owner = number;
    // The callback is handed to the stream itself, so it holds a weak pointer and does not keep
    // the stream alive.
    const std::weak_ptr<engine::SocketStream> weakStream = stream;
    const std::shared_ptr<engine::ManualResetEvent> done = allDone;
    stream->Connect({std::string(host), static_cast<uint16_t>(remotePort)}, [=](SocketResult failure) {
        if (failure) {
            FrameLink::PostTo(owner, [connection, failure](const Ref<Object>& client) {
                // A name without an address leaves nothing to connect to: the attempt did not start.
                const bool refused =
                    failure->kind == SocketError::Kind::Refused || failure->kind == SocketError::Kind::NotFound;
                Cast<NetTCPClient>(client)->AttemptFailed(connection, refused, failure->text);
            });
        } else if (const auto connected = weakStream.lock()) {
            // Posted before receiving starts, so the packet that reports the connection is posted
            // ahead of the first frame.
            FrameLink::PostTo(
                owner, [connection](const Ref<Object>& client) { Cast<NetTCPClient>(client)->Connected(connection); });
            FrameLink::Receive(connected, kLongestBody, false,
                               {.frame =
                                    [owner, connection](Bytes frame) {
                                        FrameLink::PostTo(owner, [connection, frame = std::move(frame)](
                                                                     const Ref<Object>& client) mutable {
                                            Cast<NetTCPClient>(client)->PushPacket2(connection, std::move(frame));
                                        });
                                    },
                                .stopped =
                                    [owner, connection](std::string text) {
                                        FrameLink::PostTo(owner, [connection, text](const Ref<Object>& client) {
                                            Cast<NetTCPClient>(client)->Stopped(connection, text);
                                        });
                                    }});
        }
        // Set last and on every path, failure included; otherwise a `Send` waiting for the attempt
        // would stay blocked.
        done->Set();
    });
    return true;
}

void NetTCPClient::Connected(uint64_t connection) {
    PushPacket(static_cast<uint16_t>(ID::CONNECTION_REQUEST_ACCEPTED), "", SocketOf(connection));
}

void NetTCPClient::AttemptFailed(uint64_t connection, bool refused, std::string text) {
    const ID id = refused ? ID::CONNECTION_ATTEMPT_FAILED : ID::CONNECTION_LOST;
    // The socket has to be looked up before the entry is erased, or the packet would have no peer.
    PushPacket(static_cast<uint16_t>(id), std::move(text), SocketOf(connection));
    connections.erase(connection);
}

void NetTCPClient::PushPacket2(uint64_t connection, Bytes frame) {
    const auto stream = NetBitStream::OfReceivedFrame(std::move(frame));
    stream->socket = SocketOf(connection);
    _netMgr->AddPacket(Make<NetPacket>(stream));
}

void NetTCPClient::Stopped(uint64_t connection, std::string text) {
    PushPacket(static_cast<uint16_t>(ID::CONNECTION_LOST), std::move(text), SocketOf(connection));
    connections.erase(connection);
}

bool NetTCPClient::IsConnect() const {
    return socket && socket->Connected();
}

void NetTCPClient::Send(Ref<NetBitStream> stream) {
    // Taking the flag down means that just the first `Send` after a `Connect` waits. The wait ends
    // as soon as the outcome is known, so `Send` can go ahead while the packet that reports the
    // connection is still a posted job.
    if (std::exchange(attempting, false)) allDone->Wait();
    if (!IsConnect()) {
        Util::DebugLog("Socket is not connected.", true);
        return;
    }
    // Kept on the buffer so that `Sent` reports a failure for the socket that was used, even if
    // `Connect` has replaced it by then.
    stream->socket = socket;
    stream->sendOffset = 0;
    std::string failure;
    std::optional<Bytes> frame = FrameLink::FrameOf(*stream, failure);
    if (!frame) return PushPacket(static_cast<uint16_t>(ID::CONNECTION_LOST), failure + " From function Send.");

    const uint64_t send = ++lastSend;
    // The buffer is a counted object and must stay on the main thread. The write gets a copy of
    // its bytes, and its callback gets the number.
    sending[send] = stream;
    const uint64_t owner = number;
    socket->Stream()->Write(std::move(*frame), [owner, send](SocketResult result) {
        FrameLink::PostTo(owner, [send, failed = result.has_value()](const Ref<Object>& client) {
            Cast<NetTCPClient>(client)->Sent(send, failed);
        });
    });
}

void NetTCPClient::Sent(uint64_t send, bool failed) {
    const auto found = sending.find(send);
    if (found == sending.end()) return;
    // The buffer is taken out and its entry erased before `sendComplete` runs, so a listener may
    // call `Send` again without disturbing this lookup.
    const Ref<NetBitStream> stream = std::move(found->second);
    sending.erase(found);
    // `Send` passed on whether the write failed but not why, so this packet has an empty text.
    if (failed) return PushPacket(static_cast<uint16_t>(ID::CONNECTION_LOST), "", stream->socket);
    stream->sendOffset = stream->Length();
    sendComplete(stream);
}

void NetTCPClient::Disconnect(int32_t timeout) {
    if (!socket) return;
    // Without a connection there is nothing to wait for, so the timeout is ignored.
    if (!socket->Connected()) return socket->Close(0);
    // Receiving is shut down first; what is still to go out then has up to `timeout` seconds.
    socket->ShutdownReceive();
    socket->Close(timeout);
}

Ref<NetPacket> NetTCPClient::GetNetPacket() {
    return _netMgr->GetPacket();
}

Ref<engine::TcpSocket> NetTCPClient::GetSocket() const {
    return socket;
}

void NetTCPClient::PushPacket(uint16_t msgid, std::string exception) {
    // `socket` is null before the first accepted `Connect`. When `Connect` rejects its arguments
    // later on, this is still the socket of the earlier attempt.
    PushPacket(msgid, std::move(exception), socket);
}

void NetTCPClient::PushPacket(uint16_t msgid, std::string exception, Ref<engine::TcpSocket> socket) {
    const Ref<NetPacket> packet = NetPacket::Event(msgid, std::move(exception));
    packet->peer = std::move(socket);
    _netMgr->AddPacket(packet);
}

Ref<NetworkManager> NetTCPClient::netMgr() const {
    return _netMgr;
}

Ref<engine::TcpSocket> NetTCPClient::SocketOf(uint64_t connection) const {
    const auto found = connections.find(connection);
    // Null once the connection has been removed, so callers must expect a packet without a socket.
    return found == connections.end() ? nullptr : found->second;
}

}  // namespace TesselNetwork

/*
 * Listens on one address, gives each accepted stream a connection number and its own receive
 * chain, and queues everything that happens as packets. The listener, the chains and asynchronous
 * writes report on the socket thread, and `PostTo` moves those reports to the main thread, where
 * `connections` and `sending` are used. A connection's entry supplies the socket and user data for
 * its frames and goes when its chain stops. Outgoing buffers name their own socket, so sending
 * does not consult `connections`.
 */
#include "net/tcp/net_tcp_server.h"

#include "core/util/util.h"
#include "engine/object/error.h"
#include "engine/socket/socket_stream.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/frames/network_manager.h"
#include "net/tcp/internal/frame_link.h"
#include "protocol/message_identifiers.h"

namespace TesselNetwork {
namespace {

using ID = ::MessageIdentifiers::ID;
using engine::SocketResult;

constexpr std::string_view kEveryAddress = "0.0.0.0";
constexpr int32_t kLargestPort = 65535;
constexpr uint16_t kLost = static_cast<uint16_t>(ID::CONNECTION_LOST);

}  // namespace

NetTCPServer::NetTCPServer() : NetTCPServer(Make<NetworkManager>()) {}

NetTCPServer::NetTCPServer(Ref<NetworkManager> nm)
    : _netMgr(std::move(nm)), number(FrameLink::Register(Weak<Object>(this))) {}

NetTCPServer::~NetTCPServer() {
    FrameLink::Unregister(number);
}

bool NetTCPServer::CreateTcpServer(std::string_view ip, int32_t listenPort) {
    port = listenPort;
    // Compared as text. This address is listened on directly, while anything else goes through the
    // lookup and may give several candidates.
    if (ip == kEveryAddress) {
        try {
            // Thrown rather than returned, so that a bad port is logged by the same handler as a
            // failure to listen.
            if (listenPort < 0 || listenPort > kLargestPort) throw engine::Error(Format("{0} is no port", listenPort));
            return Listen(ip);
        } catch (const std::exception& failure) {
            Util::ErrorLog(failure, "NetTCPServer CreateTcpServer");
            return false;
        }
    }
    std::vector<std::string> addresses;
    try {
        addresses = engine::Addresses::LookUp(ip);
    } catch (const std::exception& failure) {
        Util::ErrorLog(failure, "NetTCPServer CreateTcpServer");
        return false;
    }
    // The range test must come before `Listen`, which casts the port to 16 bits. On this path a
    // bad port gives false without a log entry.
    if (listenPort < 0 || listenPort > kLargestPort) return false;
    // The first address that can be listened on ends the loop. If the lookup gives none, or all
    // are rejected, the result is false.
    for (const std::string& address : addresses) {
        try {
            return Listen(address);
        } catch (const std::exception&) {
            // Rejected (an IPv6 address, or one that is taken): the next may do.
        }
    }
    return false;
}

bool NetTCPServer::Listen(std::string_view address) {
    const uint64_t owner = number;
    // Failure shows as an exception from the constructor, never as a false result; both callers
    // rely on that. The old listener is replaced after the new one has been made, so an exception
    // leaves `listener` as it was.
    listener = std::make_unique<engine::SocketListener>(
        address, static_cast<uint16_t>(port), MAX_CONNECRIONS,
        [owner](SocketResult failure, std::shared_ptr<engine::SocketStream> stream) {
            // The stream travels as a shared pointer because the counted `TcpSocket` around it has
            // to be made on the main thread. A failed accept is logged and queues no packet.
            FrameLink::PostTo(owner, [failure, stream](const Ref<Object>& server) {
                if (!failure) return Cast<NetTCPServer>(server)->Accepted(stream);
                Util::ErrorLog(engine::Error(failure->text), "NetTCPServer ListenTcpClient");
            });
        });
    return true;
}

void NetTCPServer::Accepted(std::shared_ptr<engine::SocketStream> stream) {
    const uint64_t connection = ++lastConnection;
    auto socket = Make<engine::TcpSocket>(stream);
    auto buffer = Make<NetBitStream>();
    buffer->socket = socket;
    // Runs once the buffer has its socket and before `userData` is read below, so what it stores
    // there goes into the connection's entry and reaches later packets.
    setUserData(buffer);
    // Entered before receiving starts, since `PushPacket2` and `Stopped` drop whatever has no
    // entry.
    connections[connection] = {.socket = socket, .userData = buffer->userData};

    const uint64_t owner = number;
    FrameLink::Receive(stream, REV_MAX_LENGTH, true,
                       {.frame =
                            [owner, connection](Bytes frame) {
                                FrameLink::PostTo(
                                    owner, [connection, frame = std::move(frame)](const Ref<Object>& server) mutable {
                                        Cast<NetTCPServer>(server)->PushPacket2(connection, std::move(frame));
                                    });
                            },
                        .stopped =
                            [owner, connection](std::string text) {
                                FrameLink::PostTo(owner, [connection, text](const Ref<Object>& server) {
                                    Cast<NetTCPServer>(server)->Stopped(connection, text);
                                });
                            }});
    // Queued directly, whereas frames from the chain have to wait for a posted job. The new
    // connection is therefore announced before its first frame, although receiving has already
    // begun.
    PushPacket(static_cast<uint16_t>(ID::NEW_INCOMING_CONNECTION), "", socket, buffer->userData);
}

void NetTCPServer::PushPacket2(uint64_t connection, Bytes frame) {
    const auto found = connections.find(connection);
    // A frame whose connection is gone is dropped, not queued without a socket.
    if (found == connections.end()) return;
    const auto stream = NetBitStream::OfReceivedFrame(std::move(frame));
    stream->socket = found->second.socket;
    stream->userData = found->second.userData;
    _netMgr->AddPacket(Make<NetPacket>(stream));
}

void NetTCPServer::Stopped(uint64_t connection, std::string text) {
    const auto found = connections.find(connection);
    if (found == connections.end()) return;
    // Has to come before the erase, which ends the entry that `found` points to.
    PushPacket(kLost, std::move(text), found->second.socket, found->second.userData);
    // The owner closes the socket: the packet holds it.
    connections.erase(found);
}

bool NetTCPServer::Prepare(NetBitStream& stream) {
    // The caller chooses the recipient by setting `socket` on the buffer. A missing or unconnected
    // socket leads to a log entry and no packet.
    if (stream.socket && stream.socket->Connected()) return true;
    Util::DebugLog("Socket is not connected.", true);
    return false;
}

void NetTCPServer::Send(Ref<NetBitStream> stream) {
    if (!Prepare(*stream)) return;
    stream->sendOffset = 0;
    std::string failure;
    std::optional<Bytes> frame = FrameLink::FrameOf(*stream, failure);
    if (!frame) return PushPacket(kLost, failure + " From function Send.", stream->socket);

    const uint64_t send = ++lastSend;
    // Holds the buffer until the write is done, because the callback on the socket thread may
    // carry just its number.
    sending[send] = stream;
    const uint64_t owner = number;
    stream->socket->Stream()->Write(std::move(*frame), [owner, send](SocketResult result) {
        FrameLink::PostTo(owner, [send, result](const Ref<Object>& server) {
            Cast<NetTCPServer>(server)->Sent(send, result.has_value(), result ? result->text : "");
        });
    });
}

void NetTCPServer::Sent(uint64_t send, bool failed, std::string text) {
    const auto found = sending.find(send);
    if (found == sending.end()) return;
    // Moved out before the erase, so the buffer outlives its entry and `sendComplete` may start
    // another send.
    const Ref<NetBitStream> stream = std::move(found->second);
    sending.erase(found);
    if (failed) return PushPacket(kLost, text + " From function SendCallback.", stream->socket);
    stream->sendOffset = stream->Length();
    sendComplete(stream);
}

bool NetTCPServer::SyncSend(Ref<NetBitStream> stream) {
    if (!Prepare(*stream)) return false;
    std::string failure;
    std::optional<Bytes> frame = FrameLink::FrameOf(*stream, failure);
    if (frame) {
        // Blocks the calling thread until the write ends or times out. Dividing by 1000.0 turns
        // milliseconds into seconds and keeps fractions: 1500 would give 1.5.
        const SocketResult result = stream->socket->Stream()->WriteAndWait(std::move(*frame), SEND_TIMEOUT / 1000.0);
        if (!result) {
            // The result is known here, so the buffer never enters `sending` and `sendComplete` is
            // not called.
            stream->sendOffset = stream->Length();
            return true;
        }
        failure = result->text;
    }
    // Reached both when the buffer gives no frame and when the write fails; `failure` holds the
    // reason in either case.
    PushPacket(kLost, failure + " From function SyncSend.", stream->socket);
    return false;
}

Ref<NetPacket> NetTCPServer::GetNetPacket() {
    return _netMgr->GetPacket();
}

Ref<NetworkManager> NetTCPServer::netMgr() const {
    return _netMgr;
}

void NetTCPServer::PushPacket(uint16_t msgid, std::string text, Ref<engine::TcpSocket> socket, Weak<Object> userData) {
    const Ref<NetPacket> packet = NetPacket::Event(msgid, std::move(text));
    packet->peer = std::move(socket);
    packet->userData = std::move(userData);
    _netMgr->AddPacket(packet);
}

}  // namespace TesselNetwork

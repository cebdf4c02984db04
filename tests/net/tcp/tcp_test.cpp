// The TCP client and server against each other, and against raw sockets, on loopback.

#include <cstring>

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "binding/lua_vm.h"
#include "engine/os/worker.h"
#include "engine/socket/socket_stream.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/frames/network_manager.h"
#include "net/tcp/net_processor.h"
#include "net/tcp/net_struct_manager.h"
#include "net/tcp/net_tcp_client.h"
#include "net/tcp/net_tcp_server.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/python_peer.h"
#include "support/engine/wait_until.h"

namespace TesselNetwork {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using testing_support::WaitUntil;

// Ids of the packets with which the transport reports its own news in the same queue as the
// frames: the client has connected, an attempt has failed, a connection has ended, and the server
// has a new peer.
constexpr uint16_t kAccepted = 1, kFailed = 2, kLost = 3, kIncoming = 4;

// What Take copies out of a packet. The text is the packet's error, which the tests read for
// failed and lost connections.
struct Seen {
    uint16_t id;
    std::string text;
    uint32_t order = 0;
    // Length of the body as the header states it: the two bytes of the id count, the eight of the
    // header do not.
    int32_t length = 0;
};

/// A frame whose body is the id and then `extra` bytes.
Ref<NetBitStream> Frame(uint16_t id, uint32_t order, int32_t extra = 0) {
    auto frame = Make<NetBitStream>(id);
    for (int32_t i = 0; i < extra; ++i) frame->WriteByte(static_cast<uint8_t>(i));
    // The header is encoded after the body is complete because it carries the body's length: 40
    // extra bytes and the id make 42.
    frame->EncodeHeader();
    frame->SetOrder(order);
    return frame;
}

/// A loopback port that nothing listens on at the moment.
uint16_t FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so bind lets the system choose one, and getsockname then tells
    // which it was.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    const bool bound = probe >= 0 && ::bind(probe, generic, size) == 0 && ::getsockname(probe, generic, &size) == 0;
    // Closed before the check below, so that the descriptor is released on failure too, and the
    // port is free for the caller.
    if (probe >= 0) ::close(probe);
    if (!bound) throw std::runtime_error("Cannot find a free port");
    return ntohs(address.sin_port);
}

// Writes a bare header, the length in the first four bytes and the order in the next four, both in
// the byte order of the machine. The length is not compared with any body, which lets a test claim
// whatever it likes.
Bytes Header(int32_t length, uint32_t order) {
    Bytes bytes(8);
    std::memcpy(bytes.data(), &length, 4);
    std::memcpy(bytes.data() + 4, &order, 4);
    return bytes;
}

// Holds a server and a client whose news and frames arrive as packets in their own queues.
// Handlers such as setUserData and sendComplete run on the main thread, which here is the test
// itself, so waiting has to go through Pump or Take: a plain wait would leave those calls queued.
class TcpTest : public testing_support::CheckedFixture {
protected:
    /// Runs the main thread's queued calls until the condition holds.
    void Pump(const std::function<bool()>& condition) {
        // The queued calls run before the condition is looked at, so that it sees their effects in
        // the same round.
        WaitUntil([&] {
            engine::MainThread::RunQueued();
            return condition();
        });
    }

    /// Takes packets until there are `count` of them.
    std::vector<Seen> Take(const Ref<NetworkManager>& queue, size_t count) {
        std::vector<Seen> seen;
        Pump([&] {
            // Empties the queue in each round, so the result can hold more than count packets.
            // Tests for which a surplus matters check the size as well.
            while (const Ref<NetPacket> packet = queue->GetPacket()) {
                Seen item;
                packet->TOID(item.id);
                packet->TOORDER(item.order);
                // The first four bytes of a packet are the body length from the header.
                std::memcpy(&item.length, packet->bytes()->data(), 4);
                item.text = packet->error;
                seen.push_back(item);
                // Keeps the packet itself, so that after Take the test can still look at the
                // buffer, the peer and the user data of the last one through packets.back().
                packets.push_back(packet);
            }
            return seen.size() >= count;
        });
        return seen;
    }

    // Starts the server on a free port with a handler that marks each new connection with the
    // session object. Call it once per test, since each call adds another handler.
    uint16_t Listen() {
        server->setUserData += [this](Ref<NetBitStream> stream) {
            EXPECT_TRUE(engine::MainThread::IsCurrent());
            // The user data must be in place before the first packet is queued, otherwise the
            // packet that announces the connection would come without it.
            EXPECT_EQ(server->netMgr()->PacketSize(), 0) << "before any packet of the connection";
            stream->userData = session;
        };
        const uint16_t port = FreePort();
        EXPECT_TRUE(server->CreateTcpServer("0.0.0.0", port));
        return port;
    }

    /// A connection to the server from a raw socket.
    std::shared_ptr<engine::SocketStream> RawPeer(uint16_t port) {
        auto stream = engine::SocketStream::Create();
        // The callback refers to this local variable, so the function must not return before it
        // has run. The wait below sees to that.
        std::atomic<bool> connected = false;
        stream->Connect({"127.0.0.1", port}, [&](engine::SocketResult failure) {
            EXPECT_FALSE(failure);
            connected = true;
        });
        WaitUntil([&] { return connected.load(); });
        // Takes the packet that announces the connection, so that the next Take of a test starts
        // with what the peer has sent.
        EXPECT_EQ(Take(server->netMgr(), 1)[0].id, kIncoming);
        return stream;
    }

    Ref<NetTCPServer> server = Make<NetTCPServer>();
    Ref<NetTCPClient> client = Make<NetTCPClient>();
    Ref<Object> session = Make<Object>();
    std::vector<Ref<NetPacket>> packets;
};

TEST_F(TcpTest, FramesTravelBothWaysWithTheirConnection) {
    const uint16_t port = Listen();
    std::vector<int32_t> sentLengths;
    // Collects how many bytes went out for each frame, header included: 8 + 2 = 10 for the first
    // and 8 + 8192 = 8200 for the second.
    client->sendComplete += [&](Ref<NetBitStream> stream) {
        EXPECT_TRUE(engine::MainThread::IsCurrent());
        sentLengths.push_back(stream->sendOffset);
    };
    ASSERT_TRUE(client->Connect("127.0.0.1", port));
    EXPECT_EQ(Take(client->netMgr(), 1)[0].id, kAccepted);
    EXPECT_TRUE(client->IsConnect());

    const std::vector<Seen> incoming = Take(server->netMgr(), 1);
    EXPECT_EQ(incoming[0].id, kIncoming);
    // The packet that announces the connection names its socket. The frames that follow must carry
    // the same peer and session, and the answers below are addressed with it.
    const Ref<NetPacket> connection = packets.back();
    EXPECT_EQ(connection->userData.Lock(), session);
    ASSERT_TRUE(connection->peer);

    client->Send(Frame(7, 1));
    // Together with the two bytes of the id this makes a body of 8192 bytes, the longest that the
    // server is shown to take: a later test has 8193 refused.
    client->Send(Frame(9, 2, 8192 - 2));
    const std::vector<Seen> frames = Take(server->netMgr(), 2);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].id, 7);
    EXPECT_EQ(frames[0].order, 1U);
    EXPECT_EQ(frames[0].length, 2);
    EXPECT_EQ(frames[1].id, 9);
    EXPECT_EQ(frames[1].length, 8192);
    // Skips the header of 8 bytes and the id of 2. The extra byte with index 100 has the value
    // 100.
    EXPECT_EQ(packets.back()->bytes()->at(8 + 2 + 100), 100);
    EXPECT_EQ(packets.back()->userData.Lock(), session);
    EXPECT_EQ(packets.back()->peer, connection->peer);
    // The completion handler is queued for the main thread, so the frames can reach the server
    // before both lengths are noted.
    Pump([&] { return sentLengths.size() == 2; });
    EXPECT_THAT(sentLengths, ElementsAre(10, 8200));

    // Answers go to the socket that the buffer names.
    auto answer = Frame(8, 5, 3);
    answer->socket = connection->peer;
    EXPECT_TRUE(server->SyncSend(answer));
    answer = Frame(10, 6);
    answer->socket = connection->peer;
    server->Send(answer);
    const std::vector<Seen> answers = Take(client->netMgr(), 2);
    EXPECT_EQ(answers[0].id, 8);
    EXPECT_EQ(answers[0].length, 5);
    EXPECT_EQ(answers[1].order, 6U);
    EXPECT_EQ(packets.back()->peer, client->GetSocket());

    // The server learns of the close while it waits for the next header, hence the text. The
    // packet still carries the session, so its receiver can tell whose connection ended.
    client->Disconnect(1);
    const std::vector<Seen> lost = Take(server->netMgr(), 1);
    EXPECT_EQ(lost[0].id, kLost);
    EXPECT_EQ(lost[0].text, "In ReceiveHeader");
    EXPECT_EQ(packets.back()->userData.Lock(), session);
}

TEST_F(TcpTest, FramesSplitAnyWayArriveWhole) {
    const auto peer = RawPeer(Listen());
    const Ref<NetBitStream> frame = Frame(12, 3, 40);
    // The buffer may be longer than the frame, so only Length() bytes are copied: 8 of header and
    // 42 of body.
    const Bytes whole(frame->BYTES()->begin(), frame->BYTES()->begin() + frame->Length());
    // Positions at which the 50 bytes are cut. 1 falls inside the length, 4 between length and
    // order, 9 inside the id and 20 inside the body. The empty list sends all at once, and 8 parts
    // the header from the body.
    for (const auto& cuts : std::vector<std::vector<size_t>>{{1, 4, 9, 20}, {}, {8}}) {
        size_t at = 0;
        for (size_t cut : cuts) {
            peer->Write(Bytes(whole.begin() + at, whole.begin() + cut), {});
            engine::MainThread::RunQueued();
            at = cut;
        }
        // Sends what is left behind the last cut, which is the whole frame when there are no cuts.
        peer->Write(Bytes(whole.begin() + at, whole.end()), {});
        const std::vector<Seen> seen = Take(server->netMgr(), 1);
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0].id, 12);
        EXPECT_EQ(seen[0].length, 42);
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), packets.back()->bytes()->begin()));
        EXPECT_EQ(packets.back()->bytes()->size(), 72U);
    }
}

TEST_F(TcpTest, TheServerStopsReceivingALongBody) {
    const auto peer = RawPeer(Listen());
    // One byte more than the longest body that is accepted. The body really follows, so it is the
    // length that is refused and not a missing body.
    peer->Write(Header(8193, 1), {});
    peer->Write(Bytes(8193, 1), {});
    const std::vector<Seen> seen = Take(server->netMgr(), 1);
    EXPECT_EQ(seen[0].id, kLost);
    EXPECT_EQ(seen[0].text, "In ReceiveHeader, receive too long.");
    // A well-formed frame after the refused one must not be received either, as the position in
    // the stream no longer means anything to the server.
    peer->Write(Header(2, 2), {});
    peer->Write(Bytes{7, 0}, {});
    // Nothing more is read: closing the peer would be heard otherwise.
    peer->Close(0);
    engine::MainThread::RunQueued();
    EXPECT_FALSE(server->GetNetPacket());
}

// The peer prints its port first and then, for each line it is given, uses that number as the
// length it claims. A negative length and one just above the limit end the connection with the
// same text. The second round also shows that the client can connect again after such a loss.
TEST_F(TcpTest, TheClientRefusesALyingLength) {
    testing_support::PythonPeer peer("tests/net/tcp/lying_server.py");
    const int32_t port = std::stoi(peer.ReadLine());
    for (const int32_t length : {-1, NetTCPClient::kLongestBody + 1}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(client->Connect("localhost", port));
        EXPECT_EQ(Take(client->netMgr(), 1)[0].id, kAccepted);
        peer.WriteLine(std::to_string(length));
        const std::vector<Seen> seen = Take(client->netMgr(), 1);
        EXPECT_EQ(seen[0].id, kLost);
        EXPECT_EQ(seen[0].text, "In ReceiveHeader, receive too long.");
    }
}

TEST_F(TcpTest, AFailedAttemptIsAnEventAndSendWaitsForIt) {
    const uint16_t freePort = FreePort();
    // True means only that the attempt has begun. The refusal arrives later as a packet.
    ASSERT_TRUE(client->Connect("127.0.0.1", freePort));
    testing::internal::CaptureStdout();
    // Send returns after the attempt has been decided: the message must already be printed when
    // the capture ends on the next line.
    client->Send(Frame(7, 1));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Socket is not connected."));
    const std::vector<Seen> seen = Take(client->netMgr(), 1);
    EXPECT_EQ(seen[0].id, kFailed);
    EXPECT_THAT(seen[0].text, HasSubstr("refused"));

    // A malformed address is turned down by Connect itself, yet the failure is queued as well.
    // Callers can thus rely on the packet alone, whatever Connect returned.
    EXPECT_FALSE(client->Connect("999.0.0.1", freePort));
    EXPECT_EQ(Take(client->netMgr(), 1)[0].id, kFailed);
    // A name is looked up in the background: one without an address fails like a refusal.
    EXPECT_TRUE(client->Connect("no-such-host.invalid", freePort));
    EXPECT_EQ(Take(client->netMgr(), 1)[0].id, kFailed);
    // 70000 lies beyond 65535, the highest TCP port.
    EXPECT_FALSE(client->Connect("127.0.0.1", 70000));
    EXPECT_EQ(Take(client->netMgr(), 1)[0].id, kFailed);
}

// The client connects to the IPv4 loopback address, which works only if the name was resolved to
// that and not to ::1. An address that is IPv6 to begin with is refused.
TEST_F(TcpTest, TheServerListensOnTheFirstIPv4AddressOfAName) {
    const uint16_t port = FreePort();
    ASSERT_TRUE(server->CreateTcpServer("localhost", port));
    ASSERT_TRUE(client->Connect("127.0.0.1", port));
    EXPECT_EQ(Take(client->netMgr(), 1)[0].id, kAccepted);
    EXPECT_FALSE(Make<NetTCPServer>()->CreateTcpServer("::1", 0));
}

class Echo : public MsgProcessor {
public:
    // Emptying the list leaves a mark that the caller can see, because the list is shared and not
    // copied.
    void Process(Ref<SocketList> socketList, Ref<NetPacket>, Ref<NetBitStream>) override { socketList->clear(); }
};

TEST_F(TcpTest, ProcessorsRunByIdAndSayForWhom) {
    // The instance is shared by the whole process, so 30 stays registered after this test. The id
    // 7 must stay without a processor, since the script test below relies on it too.
    NetProcessor::Instance()->Register<Echo>(30);
    const auto sockets = MakeList<Ref<engine::TcpSocket>>({nullptr});
    auto packet = Make<NetPacket>();
    testing::internal::CaptureStdout();
    // An unregistered id is reported on the console by its number, a registered one by the name of
    // its processor.
    NetProcessor::Instance()->Process(7, sockets, packet, nullptr);
    NetProcessor::Instance()->Process(30, sockets, packet, nullptr);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_THAT(console, HasSubstr("Wrong msgid: 7 and socket be closed"));
    EXPECT_THAT(console, HasSubstr("Echo and socket be closed"));
    EXPECT_THAT(*sockets, IsEmpty());
    EXPECT_FALSE(NetProcessor::Instance()->Get(7));
}

TEST_F(TcpTest, RecordsBecomeFixedBytesAndBack) {
    Bytes twenty(20);
    // The header states the size without its own four bytes: 20 - 4 = 16.
    NetStructManager::EncoderHeader(twenty);
    EXPECT_EQ(twenty[0], 16);

    using Record = NetStructManager::TestStruct;
    // The header value 99 is overwritten on encoding with 48 - 4 = 44. The text is too long for
    // its field on purpose.
    const Record record{
        .header = 99, .msgid = 7, .n = -5, .m = 1.5f, .str = "h\u00e9llo, a text that is far too \u00e9ng"};
    const Bytes bytes = NetStructManager::getBytes(record);
    ASSERT_EQ(bytes.size(), 48U);
    EXPECT_EQ(bytes[0], 44);
    const std::optional<Record> back = NetStructManager::fromBytes(bytes, TypeOf<Record>());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header, 44);
    EXPECT_EQ(back->msgid, 7);
    EXPECT_EQ(back->n, -5);
    EXPECT_EQ(back->m, 1.5f);
    // The text that is kept takes 31 bytes in UTF-8. The next character would need two more and is
    // left out whole, so no half character remains at the end.
    EXPECT_EQ(back->str, "h\u00e9llo, a text that is far too ");
    // One byte less than a whole record gives no record instead of a partly filled one.
    EXPECT_FALSE(NetStructManager::fromBytes(engine::ByteView(bytes).first(47), TypeOf<Record>()));
}

TEST_F(TcpTest, ScriptsReachTheTransportAndTheRecords) {
    const uint16_t port = Listen();
    const auto vm = Make<binding::LuaVm>();
    vm->Globals().Set("port", int32_t{port});
    // The script leaves its client in a global so that the test can fetch it afterwards, and
    // returns the result of Connect as its first value.
    EXPECT_TRUE(vm->Run(R"(
        local Records = TesselNetwork.NetStructManager
        local bytes = Records.getBytes({header = 1, msgid = 7, n = 3, m = 0.5, str = "hi"})
        local back = Records.fromBytes(bytes, Records.TestStruct)
        assert(#bytes == 48 and back.n == 3 and back.m == 0.5 and back.str == "hi")
        assert(TesselNetwork.NetProcessor.Instance:Get(7) == nil)

        client = TesselNetwork.NetTCPClient()
        assert(not client:IsConnect() and not client.is7Zip)
        return client:Connect("127.0.0.1", port)
    )")[0]
                    .As<bool>());
    // Hides the fixture's client: from here on the packets are taken from the one that the script
    // made.
    const auto client = vm->Globals().Get("client").As<Ref<NetTCPClient>>();
    EXPECT_EQ(Take(client->netMgr(), 1)[0].id, kAccepted);
    // The accepting packet has just been taken, so the queue is empty and the script sees nil.
    EXPECT_TRUE(vm->Run("return client:IsConnect() and client:GetNetPacket() == nil")[0].As<bool>());
}

}  // namespace
}  // namespace TesselNetwork

// The real transport against the stand-in server.

#include <gmock/gmock.h>

#include "core/log/qv_log.h"
#include "engine/routine/component_routines.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/msg_drop_debug.h"
#include "net/connection/net_client.h"
#include "net/connection/web_socket.h"
#include "net/connection/web_socket_client.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/login.h"
#include "protocol/records/matching.h"
#include "support/engine/wait_until.h"
#include "support/game/stand_in_server.h"

namespace ZR::Framework {
namespace {

using engine::Json;
using testing::ElementsAre, testing::IsEmpty;
using testing_support::StandInServer, testing_support::WaitUntil;
using ID = MessageIdentifiers::ID;
using Texts = std::vector<std::string>;

constexpr uint16_t kPing = 7;
constexpr uint16_t kEnterGame = 10001;
constexpr uint16_t kEntered = 10002;
constexpr uint16_t kKickOut = 15020;

/// Notes its hooks, and checks order numbers as the game does.
class Manager : public NetManager {
public:
    // Notes are the record that the tests compare, so their order is the order in which the hooks
    // and handlers ran.
    void Note(std::string note) { notes.push_back(std::move(note)); }

    void SetServerIPPort(std::string mainIp, int32_t mainPort) override {
        ip = mainIp;
        port = mainPort;
    }
    // An address counts as known only once SetServerIPPort has given a port other than 0.
    bool OnSetGameServerIPPort() override { return port != 0; }
    void OnConnectServerSuccess(Ref<NetBitStream>) override { Note("connected"); }
    void OnConnectFailed(Ref<NetBitStream>) override { Note("failed"); }
    void OnGameServerLost() override { Note("lost"); }
    void OnAutoQuickReconectFailed() override { Note("lost again"); }
    void OnUnknownMessage(uint16_t msgid) override { Note(Format("unknown {0}", msgid)); }

    // A frame from the server carries two strings between its id and its payload. They are read
    // past here so that a handler's ReadProtoBuf starts at the payload.
    void OnReadStreamGlobal(Ref<NetBitStream> stream) override {
        std::string skipped;
        stream->ReadString(skipped);
        stream->ReadString(skipped);
    }

    // Order 0 is accepted without a check and leaves the count alone. Any first number is accepted
    // while the count is still 0, and after that only last + 1 is. With last at 4, a 5 passes,
    // while a 6 is noted and refused and last stays 4, so a 7 is refused too. A refused message
    // does not reach its handler.
    bool OnSetOrder(uint16_t msgid, uint32_t order) override {
        uint32_t& last = LastOrder(msgid);
        if (order == 0) return true;
        // The comma operator writes the note and then returns false.
        if (last != 0 && order != last + 1) return Note(Format("out of order {0}", msgid)), false;
        last = order;
        return true;
    }

    // Battle messages and the rest are numbered separately, so the bool picks slot 1 or 0. The
    // result is a reference because OnSetOrder writes the new number through it.
    uint32_t& LastOrder(uint16_t msgid) { return lastOrders[MessageIdentifiers::IsBattleMessage(msgid)]; }

    Texts notes;
    uint32_t lastOrders[2] = {};
};

class Client : public NetClient<Client> {
public:
    // Stamps an outgoing frame with the last number accepted from the server for the same kind of
    // message, battle or not.
    void OnSetOrder(Ref<NetBitStream> stream) override {
        stream->SetOrder(Cast<Manager>(netMgr)->LastOrder(stream->MSGID()));
    }
};

class ConnectionTest : public testing_support::ServerFixture {
protected:
    // The manager is set before the client is launched on the host component. Only three ids get a
    // handler here. A test that expects others by number must call Listen for them first, or they
    // are noted as "unknown".
    ConnectionTest() {
        BootSample();
        RecordEvents();
        client->SetManager(manager);
        client->Launch(host);
        for (const uint16_t msgid : {kPing, kEntered, kKickOut}) Listen(msgid);
    }

    void Listen(uint16_t msgid) {
        // The manager keeps its handlers, so a strong reference in the capture would keep the
        // manager alive through itself.
        manager->RegisterProcessor(msgid, [weak = Weak(manager)](auto stream) { weak->Note(ToText(stream->MSGID())); });
    }

    // Writes the frame in the order id, user, payload; without a record no payload is written, not
    // even an empty one. It goes through the client, which starts a connection if there is none,
    // so a test may send without calling Connect first.
    void Send(uint16_t msgid, Ref<Protocol::Record> record = nullptr, std::string_view user = "ann") {
        const auto stream = Make<NetBitStream>(msgid);
        stream->WriteString(user);
        if (record) stream->WritePayload(Protocol::Codec::EncodeWithDefaults(*record));
        client->Send(stream);
    }

    // Only sets the address; the connection starts with ConnectGameSever or with the first send.
    void AimAtServer() { manager->SetServerIPPort(StandInServer::kHost, Server().GamePort()); }

    // Takes the "connected" note away, so the notes a test collects afterwards begin with its own
    // actions. A failed ASSERT leaves only this helper, and the calling test runs on.
    void Connect() {
        AimAtServer();
        ASSERT_TRUE(manager->ConnectGameSever());
        ASSERT_THAT(Notes(1), ElementsAre("connected"));
    }

    /// Runs frames and ticks until there are this many notes, and takes them.
    Texts Notes(size_t count) {
        // The tick belongs inside the condition because ticking is what dispatches queued packets
        // and so produces notes. The count is a minimum: further notes that are there by then are
        // returned as well, and an exact matcher then fails on them.
        StepStillUntil([&] {
            client->Tick(0);
            return manager->notes.size() >= count;
        });
        return std::exchange(manager->notes, {});
    }

    /// The next packet as "id text", without dispatching it.
    std::string NextPacket() {
        // Does not tick the client, so the packet stays undispatched and leaves no note. An
        // ordinary message has an empty error text and comes out with a trailing space, as in
        // "15020 ".
        StepStillUntil([&] { return manager->PacketSize() > 0; });
        const auto packet = manager->GetPacket();
        uint16_t msgid = 0;
        packet->TOID(msgid);
        return Format("{0} {1}", msgid, packet->error);
    }

    /// The ids of all requests, once there are this many.
    std::vector<int32_t> Received(int32_t count) {
        const Json requests = Server().Order("received", Json::Object({{"count", count}}).ToString());
        std::vector<int32_t> ids;
        for (const Json& request : requests.Items()) ids.push_back(request["id"].AsInt());
        return ids;
    }

    // Puts raw bytes into the manager's queue as if they had been received, with no socket
    // involved.
    void Queue(engine::ByteView message) {
        manager->AddPacket(Make<TesselNetwork::NetPacket>(Client::CreateNetBitStream(message)));
    }

    // Read from the script's definitions, so the timing tests follow the configured wait rather
    // than a number of their own.
    static float WaitTime() { return QVClient::QVLuaManager::Ins()->LuaDefConnectingWaittime(); }

    Ref<Component> host = Spawn<Component>();
    Ref<Manager> manager = Make<Manager>();
    Ref<Client> client = Client::Instance();
};

TEST_F(ConnectionTest, FirstRequestConnectsAndOneFrameOfEachIdWaits) {
    QVClient::QVLog::SetENABLE_INFO(true);
    AimAtServer();
    // Until the server answers the handshake, every send finds the connection still being made.
    Server().Order("handshake", R"({"mode": "hold"})");
    // The first send starts the connection, and the three after it each log that connecting
    // failed. Of the four, only the first 10001 and the ping reach the server later: the second
    // 10001 does not replace the one already waiting, which the user "first" proves below.
    Send(kEnterGame, Make<Protocol::EnterGameRequest>(), "first");
    Send(kEnterGame, Make<Protocol::EnterGameRequest>(), "second");
    Send(25006);
    Send(kPing, nullptr, "first");
    EXPECT_EQ(TimesLogged("连接游戏服务器失败"), 3);
    EXPECT_EQ(TimesLogged("[Net] Send Msg ID : DEPLOYMENT_COMPLETE_REQ"), 1);
    Server().Order("handshake", R"({"mode": "accept"})");

    EXPECT_THAT(Notes(3), ElementsAre("connected", "10002", "7"));
    EXPECT_EQ(TimesLogged("[Net] Receive OnConnectionRequestAccepted Err: Connect OK"), 1);
    EXPECT_THAT(Received(2), ElementsAre(kEnterGame, kPing));
    const Json requests = Server().Order("received");
    EXPECT_EQ(requests.At(0)["user"].AsText(), "first");
    // The ping uses 8 bytes of header, 2 of id and 2 + 5 for "first", 17 in all. The server still
    // counts 72, because the whole storage of a new frame is sent.
    EXPECT_EQ(requests.At(1)["size"].AsInt(), 72);
    // What waited is removed from the cache once it has been sent.
    EXPECT_FALSE(manager->AlreadyCachedMessage(kEnterGame));
}

TEST_F(ConnectionTest, LongMessagesCrossInFragmentsOneWayAndWholeTheOther) {
    Connect();
    // More than the 65,535 characters that a string's 16-bit length can state, so the text has to
    // travel inside a record, not through WriteString.
    const std::string text(70'000, 'x');
    const auto request = Make<Protocol::EnterGameRequest>();
    request->version = text;
    Send(kEnterGame, request);
    EXPECT_EQ(Server().Order("received", R"({"count": 1})").At(0)["record"]["version"].AsText(), text);

    // Notes the token instead of the id, so that the content is compared and not just the arrival.
    manager->RegisterProcessor(25015, [weak = Weak(manager)](Ref<NetBitStream> stream) {
        weak->Note(stream->ReadProtoBuf<Protocol::PushBattleWaiting>()->token);
    });
    // The server codes every other frame.
    const std::string push = Json::Object({{"id", 25015}, {"record", Json::Object({{"token", text}})}}).ToString();
    Server().Order("push", push);
    Server().Order("push", push);
    // The reply 10002 was not waited for above, so it is still the first note. Comparing inside
    // EXPECT_TRUE keeps a mismatch from printing 140,000 characters.
    EXPECT_TRUE(Notes(3) == (Texts{"10002", text, text}));
}

TEST_F(ConnectionTest, PlaysABattleInOrderAcrossACut) {
    for (const uint16_t msgid : {10010, 15003, 20002, 25002, 25004, 25005, 25007, 25008, 25010, 25011}) Listen(msgid);
    Connect();
    Send(10009, Make<Protocol::CreatePVERoomRequest>());
    Send(25001);
    Send(25003);
    // 25015 has no handler, which must not stall its channel.
    EXPECT_THAT(Notes(6), ElementsAre("10010", "unknown 25015", "25002", "25004", "25010", "25005"));

    // Against the server the fight and the next round's deal come at once.
    Server().Order("drop", R"({"id": 25007})");
    // The dropped 25007 would have carried last + 1. The messages after it carry higher numbers,
    // and since a refusal does not move last, all three are refused.
    Send(25006);
    EXPECT_THAT(Notes(3), ElementsAre("out of order 25011", "out of order 25010", "out of order 25005"));
    Server().Order("cut");
    EXPECT_THAT(Notes(1), ElementsAre("lost"));
    EXPECT_TRUE(TakeError("WebSocket Error WebSocket(client)"));

    // The order numbers start again with the reconnection's reply, so the battle goes on only after it.
    Send(20001);
    // The send makes the new connection itself, and its reply comes after the "connected" note.
    EXPECT_THAT(Notes(2), ElementsAre("connected", "20002"));
    Send(25009);
    EXPECT_THAT(Notes(2), ElementsAre("25008", "15003"));
}

TEST_F(ConnectionTest, ServerStagesMishaps) {
    Listen(1009);
    Connect();
    // Arms one mishap on the server, then sends the request it applies to and a ping. The ping's
    // "7" ends each list and shows that the connection survived the mishap. The last argument is
    // the number of notes to wait for.
    const auto enter = [&](std::string_view mishap, std::string_view arguments, size_t notes) {
        Server().Order(mishap, arguments);
        Send(kEnterGame);
        Send(kPing);
        return Notes(notes);
    };
    // The first 10002 moves last to its own number, so the second no longer carries last + 1.
    EXPECT_THAT(enter("repeat", R"({"id": 10002})", 3), ElementsAre("10002", "out of order 10002", "7"));
    EXPECT_THAT(enter("skip", R"({"id": 10002})", 2), ElementsAre("out of order 10002", "7"));
    EXPECT_THAT(enter("ignore", R"({"id": 10001})", 1), ElementsAre("7"));
    EXPECT_THAT(enter("reject", R"({"id": 10001, "error": -103})", 2), ElementsAre("1009", "7"));
    // The held reply is overtaken by the ping's answer and is still accepted once it is released.
    EXPECT_THAT(enter("delay", R"({"id": 10002})", 1), ElementsAre("7"));
    Server().Order("release");
    EXPECT_THAT(Notes(1), ElementsAre("10002"));
}

TEST_F(ConnectionTest, EveryFailedAttemptEndsAsOneEventAndEmptiesTheCache) {
    Server().Order("handshake", R"({"mode": "refuse"})");
    // Four ways to fail: a server that refuses the handshake, a port without the server behind it,
    // a name that cannot be resolved, and a port above the highest possible one, 65,535.
    const std::pair<const char*, int32_t> addresses[] = {
        {"127.0.0.1", Server().GamePort()}, {"127.0.0.1", 1}, {"no such host", 80}, {"127.0.0.1", 70'000}};
    for (const auto& [ip, port] : addresses) {
        SCOPED_TRACE(Format("{0}:{1}", ip, port));
        manager->SetServerIPPort(ip, port);
        // This send both starts the attempt and leaves the ping in the cache. The cache has to be
        // empty again after the failure, or the check in the next round would pass on the old
        // ping.
        Send(kPing);
        EXPECT_TRUE(manager->AlreadyCachedMessage(kPing));
        EXPECT_THAT(Notes(1), ElementsAre("failed"));
        EXPECT_FALSE(manager->AlreadyCachedMessage(kPing));
        EXPECT_TRUE(TakeError("WebSocket Error"));
        // Further frames without a tick would leave a second failure event lying in the queue,
        // where the size check finds it.
        Step(3);
        EXPECT_EQ(manager->PacketSize(), 0);
    }
}

TEST_F(ConnectionTest, AttemptThatCannotStartFailsAndDoesNotBlockTheNext) {
    AimAtServer();
    // The connecting routine runs on the host's scene object, and it cannot start while that
    // object is inactive.
    host->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(manager->ConnectGameSever());
    // Taken straight from the queue, so no "failed" note is left over to upset the Connect below,
    // which expects exactly one note. The text is matched as the client spells it.
    EXPECT_EQ(NextPacket(), "2 Connect Faied.");
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("WebSocket Error")));

    host->GetSceneObject()->SetActive(true);
    Connect();
}

TEST_F(ConnectionTest, StalledHandshakeTimesOutAfterWholeSeconds) {
    Server().Order("handshake", R"({"mode": "stall"})");
    AimAtServer();
    manager->ConnectGameSever();
    // The timeout counts whole seconds. With a wait of 5, for example, nothing has happened at 5.9
    // seconds, and the attempt has failed by 6.1.
    StepSeconds(WaitTime() + 0.9);
    EXPECT_EQ(manager->PacketSize(), 0);
    // A second call during the attempt is turned down and does not start the wait afresh.
    EXPECT_FALSE(manager->ConnectGameSever());

    StepSeconds(0.2);
    EXPECT_EQ(NextPacket(), "2 Connect Faied.");
    EXPECT_TRUE(TakeError("[########]: OnTimeOut "));
}

TEST_F(ConnectionTest, SilenceEndsAConnectionOnlyOnceItHasHadAMessage) {
    Connect();
    // Twice the wait passes without any message, and the connection still lives. The ping's answer
    // is the first message, and the silence is measured from it.
    StepSeconds(WaitTime() * 2);
    Send(kPing);
    EXPECT_THAT(Notes(1), ElementsAre("7"));

    StepSeconds(WaitTime() - 0.1);
    EXPECT_EQ(manager->PacketSize(), 0);
    // The program's clock has passed the wait; the server's silence counts in real time too, as a busy machine may
    // keep a server waiting far longer than the stepped frames took.
    StepSeconds(0.2);
    StepStillUntil([&] { return manager->PacketSize() > 0; });
    EXPECT_EQ(NextPacket(), "3 Connection InActive.");
    EXPECT_TRUE(TakeError("WebSocket inactive, closing... "));
    EXPECT_EQ(TakeEvents(), "StopPing()");
    Server().Order("connections", R"({"count": 0})");
}

TEST_F(ConnectionTest, MessagesBeforeACloseAllArriveBeforeTheLoss) {
    Connect();
    Server().Order("close", R"({"after": [{"id": 7}, {"id": 10002}, {"id": 15020}]})");
    WaitUntil([&] { return TimesLogged("[########]: OnClose") > 0; });
    // A single frame queues the three messages and the loss, 3 + 1 = 4, although an open
    // connection hands over one message a frame.
    Step();
    EXPECT_EQ(manager->PacketSize(), 4);
    EXPECT_THAT(Notes(4), ElementsAre("7", "10002", "15020", "lost"));
    // A normal close is reported as a loss, and is no error.
    EXPECT_EQ(TimesLogged("WebSocket WebSocket(client) closed normally"), 1);
}

TEST_F(ConnectionTest, ConnectingAgainKeepsWhatWasReceivedAndReportsTheNewConnection) {
    Connect();
    Server().Order("push", R"({"id": 15020})");
    // The second call replaces a live connection. The message pushed over the first one is kept,
    // and no "lost" is noted.
    EXPECT_TRUE(manager->ConnectGameSever());
    EXPECT_THAT(Notes(2), ElementsAre("15020", "connected"));
}

TEST_F(ConnectionTest, ALossThatTheRoutineHasNotSeenIsReportedWhenASendConnectsAgain) {
    Connect();
    Server().Order("close", R"({"after": [{"id": 15020}]})");
    // The server has closed the connection, and a ping goes out before the next frame looks at it.
    WaitUntil([&] { return TimesLogged("[########]: OnClose") > 0; });
    Send(kPing);
    EXPECT_THAT(Notes(4), ElementsAre("15020", "lost", "connected", "7"));
    // The loss noted above has set this flag, and the ping that followed has not cleared it,
    // because it was sent before that loss was dispatched.
    EXPECT_TRUE(manager->isQuickReconnect);
    TakeErrors();
}

TEST_F(ConnectionTest, FloodIsTakenOneMessageAFrameAndLosesNothing) {
    constexpr int32_t kCount = 30'000;
    // The first half uses a bare socket without client or manager, so messages can be read one by
    // one and the backlog measured directly.
    const auto socket = Make<WebSocket>(Format("ws://localhost:{0}", Server().GamePort()));
    const engine::Routine connecting = socket->Connect();
    // Connect only returns a routine; it makes progress once a component runs it.
    engine::StartRoutine(host, connecting);
    StepStillUntil([&] { return socket->IsOpen(); });
    Server().Order("push_bytes", Json::Object({{"hex", "820141"}, {"count", kCount}}).ToString());
    // Stops at the first failure instead of waiting again for each of the remaining messages.
    for (int32_t taken = 0; taken < kCount && !HasFailure(); ++taken) {
        WaitUntil([&] { return socket->RecvString() == "A"; });
        // With 30,000 messages sent at once, fewer than 15,000 may be waiting here at any time, so
        // the rest must be held back until there is room.
        ASSERT_LT(socket->MessagesWaiting(), kCount / 2);
    }

    Connect();
    Server().Order("push_bytes", Json::Object({{"hex", "8200"}, {"count", 100}}).ToString());
    StepStillUntil([&] { return manager->PacketSize() > 0; });
    // One packet has arrived, and nine more frames add at most nine, so 10 is the limit although
    // 100 were pushed. The client is not ticked, so none are taken out meanwhile.
    Step(9);
    EXPECT_LE(manager->PacketSize(), 10);
}

TEST_F(ConnectionTest, SecondLossWithoutASendIsReported) {
    // The first loss sets isQuickReconnect. A second loss with no send in between adds "lost
    // again" and clears it, so the third counts as a first one again and leaves it set for the
    // send below, which has to clear it.
    for (const Texts& expected : {Texts{"lost"}, Texts{"lost", "lost again"}, Texts{"lost"}}) {
        Connect();
        Server().Order("close");
        EXPECT_EQ(Notes(expected.size()), expected);
        EXPECT_EQ(manager->isQuickReconnect, expected.size() == 1);
        TakeErrors();
    }
    Connect();
    Send(kPing);
    EXPECT_FALSE(manager->isQuickReconnect);
}

TEST_F(ConnectionTest, ReplacedClientStillDeliversButNeitherReportsNorStopsTheNewPing) {
    Connect();
    manager->ResetBattle();
    Connect();
    // Connection 0 is the first one made, which the second Connect has replaced. It delivers one
    // more message before it closes.
    Server().Order("close", R"({"connection": 0, "after": [{"id": 15020}]})");
    EXPECT_EQ(NextPacket(), "15020 ");
    // Another packet follows that message, but dispatching it adds no note and sets no flag, and
    // the ping of the new connection is not stopped.
    StepStillUntil([&] { return manager->PacketSize() > 0; });
    client->Tick(0);
    EXPECT_THAT(manager->notes, IsEmpty());
    EXPECT_FALSE(manager->isQuickReconnect);
    EXPECT_EQ(TakeEvents(), "");

    // With no connection in its place, the ping does stop.
    client->ResetConnection(false);
    EXPECT_EQ(NextPacket(), "3 Connect Lost.");
    EXPECT_EQ(TakeEvents(), "StopPing() StopPing()");
    // Both closes were normal ones, and no errors.
    EXPECT_EQ(TimesLogged("WebSocket WebSocket(client) closed normally"), 2);
}

TEST_F(ConnectionTest, BrokenFramingLosesTheConnectionAndBrokenFramesOnlyThemselves) {
    Connect();
    manager->RegisterProcessor(25008,
                               [](auto stream) { stream->template ReadProtoBuf<Protocol::BattleEndResponse>(); });
    // The first frame is read as message 0 and the second as 99, and neither has a handler. The
    // third reaches the handler of 25008, where reading the payload fails. The ping's answer after
    // them shows that the connection is still up.
    for (const char* frame : {"", "ffffff7f0000000063", "0a00000000000000b06100000000ffffff7f"}) {
        Server().Order("push_frame", Json::Object({{"hex", frame}}).ToString());
    }
    Send(kPing);
    EXPECT_THAT(Notes(3), ElementsAre("unknown 0", "unknown 99", "7"));
    EXPECT_TRUE(TakeError("The payload of message 25008 has an impossible length"));

    // Here the length of the WebSocket message itself is impossible, so the stream cannot be
    // followed any further and the connection ends.
    Server().Order("push_bytes", R"({"hex": "827f7fffffffffffffff"})");
    EXPECT_THAT(Notes(1), ElementsAre("lost"));
    EXPECT_TRUE(TakeError("WebSocket Error"));
    EXPECT_EQ(TimesLogged("[########]: OnError The server sent a message that is too long"), 1);
}

TEST_F(ConnectionTest, SendOnAClosedSocketIsLoggedAndOtherSchemesAreRefused) {
    Connect();
    manager->CloseConnect(true);
    // Uses the manager's own socket client directly, because a send through the fixture's client
    // would try to connect.
    manager->Client()->Send(Make<NetBitStream>(ID::PINGPONG));
    EXPECT_TRUE(TakeError("Send WebSocket(client)\nThe WebSocket is not open"));
    EXPECT_THAT([] { Make<WebSocket>("http://host"); },
                testing::ThrowsMessage<engine::Error>("Unsupported protocol: http"));
}

TEST_F(ConnectionTest, AMessageTooShortForItsIdIsReadFromZeros) {
    // Nine bytes end in the middle of the two-byte id. The missing high byte is read as 0, so the
    // id is still 7, and the body length of 2 is taken from the header.
    const Ref<NetBitStream> frame = Client::CreateNetBitStream(Bytes{2, 0, 0, 0, 0, 0, 0, 0, kPing});
    Bytes expected(24, 0);
    expected[0] = 2;
    expected[8] = kPing;
    EXPECT_EQ(*frame->BYTES(), expected);
    EXPECT_EQ(frame->BodyLength(), 2);
    EXPECT_EQ(frame->GetMsgID(), kPing);
}

TEST_F(ConnectionTest, HandlerMayUnbindItselfAndTheRoutersIsNotLogged) {
    manager->RegisterProcessor(
        kPing,
        [weak = Weak(manager), note = std::string(40, 'n')](auto) {
            weak->UnRegisterProcessor(kPing);
            weak->Note(note);
        },
        std::string(NetManager::kLuaReplyHandler));
    for (int i = 0; i < 2; ++i) Queue(Bytes{2, 0, 0, 0, 0, 0, 0, 0, kPing});
    // One tick dispatches one packet. The second is still queued, and by the time it is dispatched
    // the handler is gone.
    client->Tick(0);
    EXPECT_EQ(manager->PacketSize(), 1);
    EXPECT_THAT(Notes(2), ElementsAre(std::string(40, 'n'), "unknown 7"));
    EXPECT_EQ(TimesLogged("[Net] Receive"), 0);
}

TEST_F(ConnectionTest, TestersDropMessagesBothWays) {
    // True if a ping put into the queue reaches its handler.
    const auto arrives = [&] {
        Queue(Bytes{2, 0, 0, 0, 0, 0, 0, 0, kPing});
        client->Tick(0);
        return !std::exchange(manager->notes, {}).empty();
    };
    // No address is set in this test, so a ping that is not dropped stays in the cache. Clearing
    // first keeps an earlier ping from giving the answer.
    const auto leaves = [&] {
        manager->ClearCache();
        Send(kPing);
        return manager->AlreadyCachedMessage(kPing);
    };
    MsgDropDebug::ResetDropDownCountList(kPing, 1);
    // A count alone drops nothing; dropDown and dropUp have to be switched on.
    EXPECT_TRUE(arrives());
    manager->dropDown = client->dropUp = true;
    // Elements in braces are evaluated from left to right, so the calls run as listed. With a
    // count of 1 the first ping is dropped and the second gets through.
    EXPECT_THAT((std::array{arrives(), arrives(), leaves(), leaves()}), ElementsAre(false, true, false, true));

    Lua("local drop = ZR.Framework.MsgDropDebug; drop.InitMsgDropDebug(); drop.ResetDropDownCountList(7, 2);"
        "drop.dropUpCountList[7] = 0");
    EXPECT_THAT((std::array{arrives(), arrives(), arrives()}), ElementsAre(false, false, true));
    EXPECT_EQ(TimesLogged("[Net]MsgDropDebug LogDown : PINGPONG SurplusCount : 0"), 1);
    EXPECT_EQ(TakeEvents(), "RefreshCMDMSGSucc() RefreshCMDMSGSucc()");

    // The second call runs only because the first returns false. Both pings are dropped and take
    // the count from 0 to -2.
    EXPECT_FALSE(leaves() || leaves());
    EXPECT_EQ(TimesLogged("[Net]MsgDropDebug LogUp: PINGPONG SurplusCount : -2 "), 1);
    MsgDropDebug::ResetDropUpCountList(kPing, -1);
    EXPECT_TRUE(leaves());
}

TEST_F(ConnectionTest, ScriptsSeeBothIdEnumerations) {
    // table.concat accepts only strings and numbers, hence the tostring around the ids and the
    // comparison.
    EXPECT_EQ(Lua<std::string>("local old = TesselNetwork.MessageIdentifiers; return table.concat({"
                               "tostring(Host.MessageIdentifiers.ID(10092)), tostring(old.ID(5029)), "
                               "tostring(old.ID.NULL == old.ID(0)), tostring(old.ERRORID(3))}, ' ')"),
              "INFI_DEL_CARD_REQ HEARTBEAT true PASSWORD_WRONG");
}

}  // namespace
}  // namespace ZR::Framework

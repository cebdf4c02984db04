#include <algorithm>

#include "boot/update/patcher/game_patcher.h"
#include "engine/time/clock.h"
#include "net/routing/qv_msg_lua_agency.h"
#include "router_fixture.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"

namespace QVClient {
namespace {

using testing_support::StandInServer;

// The recorded calls are compared as one string, so their order and their arguments count as much
// as their presence.
const std::string kOpening = "CloseCommonWaiting() StopHeartbeat() UIOpenLegacyPanel(UIPanelReconnecting)";
const std::string kSuccess = "UIClosePanel(UIPanelReconnecting,true) StartHeartbeat() ReconnectOver()";
// Both codes refuse, with different reach: after kLoginVeto messages kept for the next connection
// are dropped and a new reconnect ends at once, while kReconnectVeto leaves kept messages alone
// and only takes away the manual retry.
constexpr int32_t kLoginVeto = -311, kReconnectVeto = -106;
/// Enough for a procedure and its starter to end.
constexpr int kFewFrames = 4;

class ReconnectTest : public RouterFixture {
protected:
    // The opening calls are expected without stepping a frame. Checking them here also empties the
    // record, so that a later Outcome holds only what came after the start.
    void Start() {
        router->StartReconnect("test");
        EXPECT_EQ(TakeEvents(), kOpening);
    }

    // Events are handled over the following frames, so a few are stepped before looking. An empty
    // result therefore means that the procedure is still waiting, not that it had no time to
    // react.
    std::string Outcome() {
        Step(kFewFrames);
        return TakeEvents();
    }

    // The condition is pasted behind a Lua return, so it has to be an expression and not a
    // statement. It is evaluated anew after each tick.
    void RunUntil(std::string_view condition) {
        StepStillUntil([&] {
            transport->Tick();
            scripts->Update(0);
            return Lua<bool>(Format("return {0}", condition));
        });
    }
};

// The procedure outside a battle ends on Game_OnReconnected and ignores the battle event, and
// inside a battle it is the other way round. A start while one is running is swallowed: four calls
// of StartReconnect make three attempts.
TEST_F(ReconnectTest, EachKindHearsOnlyItsOwnSuccess) {
    Start();
    router->StartReconnect("meanwhile");
    Fire(EventBattleWeakReconSuc());
    EXPECT_EQ(Outcome(), "");
    Lua("Eventer.FireToHost('Game_OnReconnected')");
    EXPECT_EQ(Outcome(), kSuccess);
    EXPECT_EQ(Lua<std::string>("return lastKind"), "ProcedureReconnect_MAIN");

    // The kind is chosen when a procedure starts, so the replacement has to be in place before the
    // next Start.
    Lua("Host.Replace(QVClient.QVNetManager, 'IsInLiveBattle', function() return true end)");
    Start();
    Lua("Eventer.FireToHost('Game_OnReconnected')");
    EXPECT_EQ(Outcome(), "");
    Fire(EventBattleWeakReconSuc());
    EXPECT_EQ(Outcome(), kSuccess);
    Start();
    // Being kicked out of the procedure with STEP_NOTCHANGE closes the panel and restarts the
    // heartbeat just as a success does.
    Fire(EventKickReconnectProcedure{{}, EventKickReconnectProcedure::E_KICKEVT::STEP_NOTCHANGE});
    EXPECT_EQ(Outcome(), kSuccess);
    EXPECT_EQ(Lua<std::string>("return lastKind"), "ProcedureReconnect_BATTLE");
    EXPECT_EQ(Attempts(), 3);
}

// A failure starts a pause, and a second failure within it must neither add an attempt nor end the
// procedure. With a failure at 0 s and another at 0.5 s the count is still 1, and by 2.5 s it is
// 2. The third failed attempt is the last and leads to the manual retry.
TEST_F(ReconnectTest, FailedAttemptsAreRepeatedAfterAPause) {
    Start();
    for (int attempt : {1, 2}) {
        FireAttemptFailed();
        StepSeconds(0.5);
        FireAttemptFailed();  // late news of the same connection
        EXPECT_EQ(Attempts(), attempt);
        StepSeconds(2);
    }
    EXPECT_EQ(Attempts(), 3);
    EXPECT_EQ(TakeEvents(), "");
    FireAttemptFailed();
    EXPECT_EQ(Outcome(), "ReconPanelShowManualRetry(1,0,0,0) ReconnectOver()");
    EXPECT_TRUE(Lua<bool>("return Connection.trouble.canRetry"));
}

// An interval of 0 in the table falls back to one second, and 1 / 0.5 gives a pause of 2 seconds.
// The steps bracket it: one attempt after 1.9 s, two after 2.1 s. The first argument allows one
// repetition, so the second failure ends the procedure.
TEST_F(ReconnectTest, PauseWithoutAnIntervalIsOneSecondDividedByTheTimeScale) {
    testing_support::InstallTables({{"GlobalDefines", R"({ Key = "ReconnectionInterval", Value = "0" })"}});
    testing_support::LoadTables();
    engine::Clock::SetTimeScale(0.5f);
    router->StartReconnect(1, 0, false, true);
    FireAttemptFailed();
    StepSeconds(1.9);
    EXPECT_EQ(Attempts(), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Attempts(), 2);
    FireAttemptFailed();
    EXPECT_EQ(Outcome(), "CloseCommonWaiting() StopHeartbeat() ReconnectOver()");
}

// Neither refusal is followed by a repetition, so two starts make two attempts. The first argument
// of ReconPanelShowManualRetry tells whether a retry is offered: 0 with the code -106, but 1 after
// Game_ConnectFailed.
TEST_F(ReconnectTest, RefusalEndsItAtOnceAndMayTakeAwayTheRetry) {
    Start();
    Fire(EventWeakReconnectError{{}, kReconnectVeto});
    EXPECT_EQ(Outcome(), "ReconPanelShowManualRetry(0,-106,0,0) ReconnectOver()");
    Start();
    Lua("Eventer.FireToHost('Game_ConnectFailed', -1)");
    EXPECT_EQ(Outcome(), "ReconPanelShowManualRetry(1,0,0,0) ReconnectOver()");
    EXPECT_EQ(Attempts(), 2);
}

TEST_F(ReconnectTest, SamplePassesOnTheServersAnswerToAReconnect) {
    const std::string heard = "OnLuaRepMsgSuccess(10012,true,{}) ";
    Start();
    // 0x08 is the tag of field 1 as a varint. A negative value is extended to 64 bits and so takes
    // ten bytes: the low seven bits of -106 are 0x16, which with the continuation bit become 0x96.
    Receive(10012, Bytes{0x08, 0x96, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});  // -106
    EXPECT_EQ(Outcome(), heard + "ReconPanelShowManualRetry(0,-106,0,0) ReconnectOver()");
    Start();
    // An error of 0 in the answer means success.
    Receive(10012, Bytes{0x08, 0});
    EXPECT_EQ(Outcome(), heard + kSuccess);
}

// The first run passes 0 as its time-out, which stands for CONNECT_WAITTIME, and the others pass
// one second. Each is checked 0.1 s before and 0.1 s after it is due. The integer division run / 5
// expects no upload for runs 1 to 4 and one at run 5.
TEST_F(ReconnectTest, UnansweredAttemptTimesOutAndEveryFifthFailureUploadsTheLogs) {
    Lua(R"(uploads = 0
           Host.Replace(QVClient.ProcedureReconnectBase, "UploadLogs", function() uploads = uploads + 1 end))");
    for (int run = 1; run <= 5; ++run) {
        const float timeOut = run == 1 ? 0 : 1;
        router->StartReconnect(0, timeOut, true, true);
        StepSeconds((timeOut > 0 ? timeOut : router->CONNECT_WAITTIME()) - 0.1);
        EXPECT_EQ(TakeEvents(), "CloseCommonWaiting() StopHeartbeat()");
        StepSeconds(0.2);
        EXPECT_EQ(TakeEvents(), "ReconnectOver()");
        EXPECT_EQ(Lua<int>("return uploads"), run / 5);
    }
}

// The address and the version have to be set before the fifth failure, which is what sends the
// request.
TEST_F(ReconnectTest, FifthFailureAsksTheUploadGateForItsKeyAndTheServersState) {
    testing_support::HttpServer web(
        [](testing_support::HttpServer::Call& call) { call.Answer(200, R"({"uploadreconnect":"0","state":""})"); });
    ZR::Framework::GamePatcher::SetwebServerUrlWithVersion(web.Url());
    ZR::Framework::GamePatcher::newVersion = "1.0.0";
    for (int run = 1; run <= 5; ++run) {
        router->StartReconnect(0, 1, true, true);
        StepSeconds(1.1);
        TakeEvents();
    }
    // The request reaches the web server some time after the failure, so frames are run until it
    // has arrived. Only the start and the end of the target are compared, and the key between them
    // is left open.
    testing_support::RunFramesUntil([&] { return !web.Requests().empty(); });
    const std::string target = web.Requests().at(0).target;
    EXPECT_TRUE(target.starts_with("/cver?k=") && target.ends_with(".1&n=uploadreconnect&n=state")) << target;
}

// After the veto the request's one second passes within the two that are stepped, and no event of
// a time-out may show up. The same holds when a reconnect succeeds while a request is pending.
TEST_F(ReconnectTest, DroppedRequestTakesItsTimeOutAlong) {
    const auto request = [&] {
        EXPECT_TRUE(router->CreateLuaMsgAgency(10006, "", true, 10005));
        router->StartResponsiveTimeout(1);
    };
    request();
    router->RecordCommonError(kLoginVeto, "test");
    router->StartReconnect("vetoed");
    StepSeconds(2);
    EXPECT_EQ(TakeEvents(), "CloseCommonWaiting() ReconnectOver()");

    Lua("Network.Send(7, 'PingPong', {})");
    request();
    Start();
    Fire(EventMainWeakReconSuc());
    StepSeconds(2);
    EXPECT_EQ(TakeEvents(), kSuccess);
    // A new agency can be created only if the earlier request has given up its place, so this last
    // call is itself a check.
    request();
}

TEST_F(ReconnectTest, SampleGetsOverALostReplyAndGoesOnWithItsRequests) {
    transport->SetServerIPPort(StandInServer::kHost, Server().GamePort());
    Server().Order("drop", R"({"id": 10002})");
    // In Lua 0 counts as true, so a reply with error 0 adds "0", and only a nil reply adds "lost".
    Lua(R"lua(
        outcomes = ""
        for _ = 1, 3 do
            Network.Request("EnterGame", 10001, {version = "1"}, function(reply)
                outcomes = outcomes .. (reply and reply.error or "lost") .. " "
            end)
        end)lua");
    // Being connected is not enough: the request must also have left the cache, otherwise it would
    // be sent again on the new connection rather than be lost.
    RunUntil("client:IsConnected() and client:GetNetManager():AlreadyCachedMessage(10001) == false");
    Server().Order("received", R"({"id": 10001, "count": 1})");

    // The lost reply is given up once its time has passed on the game's clock and on the server's.
    SetFrameTime(0.25);
    WaitOnPeers();
    ASSERT_TRUE(StepUntil([] { return Attempts() == 1; }));
    RunUntil("not Network.IsWaiting()");
    // Only the request whose reply was dropped is given up. The two queued behind it are sent
    // after the reconnect and answered normally.
    EXPECT_EQ(Lua<std::string>("return outcomes"), "lost 0 0 ");
    EXPECT_TRUE(Lua<bool>("return Connection.trouble == nil"));
    TakeErrors();  // the old socket reports its close
}

// The agency made here already occupies the place for an awaited reply. Each request is turned
// down with a logged error and its callback gets nil, and the replaced Network.Send counts that
// nothing went out.
TEST_F(ReconnectTest, SampleRequestThatCannotAwaitItsReplyEndsUnsent) {
    ASSERT_TRUE(router->CreateLuaMsgAgency(10006, "", true, 10005));
    Lua(R"lua(
        sent, outcomes = 0, ""
        function Network.Send() sent = sent + 1 end
        for _ = 1, 2 do
            Network.Request("EnterGame", 10001, {version = "1"}, function(reply)
                outcomes = outcomes .. tostring(reply) .. " "
            end)
        end)lua");
    RunUntil("not Network.IsWaiting()");
    EXPECT_EQ(Lua<std::string>("return outcomes"), "nil nil ");
    EXPECT_EQ(Lua<int32_t>("return sent"), 0);
    EXPECT_EQ(TimesLogged("Responsive Agency Duplicated!!!  Last is : EDIT_DECK_REP, New Is ENTER_GAME_REP"), 2);
    TakeErrors();
}

// Send is replaced by the bare conversion, which returns nil when a list is missing. A "true" for
// a deck without cards thus shows that Network.Request has put the empty list in.
TEST_F(ReconnectTest, SampleRequestNamesTheRepeatedFieldsThatItsCallerLeftOut) {
    Lua(R"lua(
        converted = ""
        function Network.Send(id, name, fields)
            converted = converted .. tostring(router:LuaTableToDynamic("Protocol." .. name, fields) ~= nil) .. " "
        end
        Network.Request("EditDeck", 10005, {deck = {did = 1}}))lua");
    RunUntil("converted ~= ''");
    // With Send replaced no reply will come, so the first request is ended by hand to let the
    // second one go.
    Lua(R"(router:OnLuaRepDisabled(10005) Network.Request("ChangeCard", 25003))");
    // The second result of gsub is the number of replacements, here the number of conversions made
    // so far.
    RunUntil("select(2, converted:gsub(' ', '')) == 2");
    EXPECT_EQ(Lua<std::string>("return converted"), "true true ");
    TakeEvents();
}

TEST_F(ReconnectTest, WhatWasKeptForTheNextConnectionIsDroppedOnceTheServerHasEndedTheSession) {
    constexpr uint16_t kHeartbeat = 10003;
    // Without a connection a send is kept for the next one.
    Lua("Network.Send(10003, 'HeartbeatReq', {})");
    ASSERT_TRUE(transport->AlreadyCachedMessage(kHeartbeat));
    // A refusal that leaves the session standing keeps it.
    router->RecordCommonError(kReconnectVeto, "test");
    EXPECT_TRUE(transport->AlreadyCachedMessage(kHeartbeat));
    // The server's word that the session has ended drops it, and the connection made next carries none of it.
    router->RecordCommonError(kLoginVeto, "KickOut");
    EXPECT_FALSE(transport->AlreadyCachedMessage(kHeartbeat));
    transport->SetServerIPPort(StandInServer::kHost, Server().GamePort());
    Lua("Network.Send(7, 'PingPong', {})");
    // That no heartbeat was received means something only once the server has read a message from
    // this connection, so the ping is awaited first.
    StepStillUntil([&] {
        transport->Tick();
        return client->IsConnected() && Server().Order("received", R"({"id": 7})").Items().size() == 1;
    });
    EXPECT_EQ(Server().Order("received", R"({"id": 10003})").Items().size(), 0u);
}

TEST_F(ReconnectTest, SamplePingKeepsAQuietConnectionUntilTheServerFallsSilent) {
    transport->SetServerIPPort(StandInServer::kHost, Server().GamePort());
    Lua("pongs = 0 Eventer.Listen('OnLuaRepMsgSuccess', function(id) if id == 7 then pongs = pongs + 1 end end)");
    const auto pings = [&] { return Server().Order("received", R"({"id": 7})").Items().size(); };
    const auto wait = [&](float seconds) {
        StepSeconds(seconds);
        scripts->Update(0);
    };
    QVLuaManager::FireEventToLua("StartPing");
    // Longer than the connection may stay quiet, which only the answers to the pings keep it from.
    for (int32_t round = 1; round <= 5; ++round) {
        // Game time and ticks are kept apart: three seconds pass so that a ping falls due, then
        // still frames are run until its answer is in.
        wait(3);
        RunUntil(Format("pongs == {0}", round));
    }
    EXPECT_TRUE(client->IsConnected());
    EXPECT_EQ(std::ranges::count(router->GetLatencyInfo(7), '\n'), 2 + 5);

    Server().Order("silence");
    // The silence has to last for the whole waiting time before the client gives up the
    // connection. Three more pings go out meanwhile, which with the five answered ones make the
    // eight below.
    for (int32_t second = 0; second < router->CONNECT_WAITTIME(); ++second) {
        wait(1);
        transport->Tick();
    }
    StepStillUntil([&] {
        transport->Tick();
        return !client->IsConnected();
    });
    EXPECT_TRUE(TakeError("WebSocket inactive, closing... "));
    // The server may not yet have read the last ping that the client sent before it closed: wait until it has.
    EXPECT_EQ(Server().Order("received", R"({"id": 7, "count": 8})").Items().size(), 8u);
    // Stopped with the connection, the ping does not bring it back.
    for (int32_t second = 0; second < 6; ++second) wait(1);
    EXPECT_EQ(pings(), 8u);
    EXPECT_EQ(Server().Order("connections").AsInt(), 0);
    TakeErrors();
}

// The stalled handshake keeps the attempt in its connecting phase. Five seconds pass with a
// time-out of one second, and still no ReconnectOver is recorded.
TEST_F(ReconnectTest, TimeOutStartsOnlyOnceConnectingHasEnded) {
    transport->SetServerIPPort(StandInServer::kHost, Server().GamePort());
    Server().Order("handshake", R"({"mode": "stall"})");
    router->StartReconnect(0, 1, false, true);
    StepSeconds(5);
    EXPECT_EQ(TakeEvents(), "CloseCommonWaiting() StopHeartbeat()");
}

// Each entry is the message id and its flags, with 0 for missing flags. Starting the ping twice
// must not run two of them: eight seconds give two pings, and the four after the stop give none.
// The heartbeat is slower, so 31 seconds hold just one.
TEST_F(ReconnectTest, SamplePingsAndBeatsOnlyBetweenStartAndStop) {
    Lua("sent = '' function Network.Send(id, _, _, flags) sent = sent .. id .. ':' .. (flags or 0) .. ' ' end");
    const auto during = [&](const char* event, int32_t seconds) {
        QVLuaManager::FireEventToLua(event);
        for (int32_t second = 0; second < seconds; ++second) {
            StepSeconds(1);
            scripts->Update(0);
        }
    };
    for (const char* event : {"StartPing", "StartPing", "StopPing"}) during(event, 4);
    EXPECT_EQ(Lua<std::string>("return sent"), "7:6 7:6 ");
    for (const char* event : {"StartHeartbeat", "StopHeartbeat"}) during(event, 31);
    EXPECT_EQ(Lua<std::string>("return sent"), "7:6 7:6 10003:0 ");
}

}  // namespace
}  // namespace QVClient

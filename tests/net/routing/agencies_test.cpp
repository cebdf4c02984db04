/*
 * Tests how the router matches incoming messages to the agencies that Lua code claims. A claim
 * made with a request id waits for one reply, and only one such claim can stand at a time; a claim
 * with request id 0 keeps listening. The tests feed raw message bytes through Receive() and
 * compare the events and errors that follow. The rest covers the response time-out, the latency
 * records, the router's data files and the error codes that end a session.
 */
#include "core/app/zr_root.h"
#include "engine/time/clock.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "net/routing/qv_msg_lua_agency.h"
#include "router_fixture.h"

namespace QVClient {
namespace {

constexpr uint16_t kRequest = 10005, kReply = 10006, kPush = 15003;

class AgenciesTest : public RouterFixture {
protected:
    // The claim most tests start from: a reply with a message table that belongs to a request, so
    // it takes the one place for a pending reply.
    Ref<QVMsgLuaAgency> AwaitReply() { return router->CreateLuaMsgAgency(kReply, "EditDeckResponse", true, kRequest); }
};

TEST_F(AgenciesTest, ReplyIsDeliveredOnceAndEndsItsTimeOut) {
    const Ref<QVMsgLuaAgency> first = AwaitReply();
    const binding::LuaTable arguments = first->evtParamTable();
    // The reply has to call this off; otherwise the two seconds stepped below would run past it.
    router->StartResponsiveTimeout(1);
    // 0x08 is the tag of field 1 as a varint, so these two bytes set "error" to 3. The second
    // reply finds no claim left and brings no event.
    Receive(kReply, Bytes{0x08, 3});
    Receive(kReply);
    StepSeconds(2);
    EXPECT_EQ(TakeEvents(), "OnLuaRepMsgSuccess(10006,false,{})");
    EXPECT_EQ(Lua<int>("return received.error"), 3);
    EXPECT_EQ(TimesLogged("[Net] Receive Lua Message: EDIT_DECK_REP MsgBodyExists : True"), 1);
    // The next claim gets the same parameter table again, so a script must not keep it as its own.
    EXPECT_EQ(AwaitReply()->evtParamTable(), arguments);
    EXPECT_EQ(arguments.Get<std::string>("__mode"), "kv");
}

TEST_F(AgenciesTest, NotificationsKeepComingWithOrWithoutATable) {
    // Three kinds of notification: one with a table, one without a message name and one that
    // declines the table. The last two events come without the third argument.
    router->CreateLuaMsgAgency(kPush, "PushPVEComplete", true, 0);
    router->CreateLuaMsgAgency(100, "", true, 0);
    router->CreateLuaMsgAgency(101, "PushPVEComplete", false, 0);
    // The C++ handler for message 100 runs first and the Lua event follows, which the order of the
    // events below shows.
    router->RegisterProcessor(100, [](Ref<NetBitStream>) { QVLuaManager::FireEventToLua("Host"); }, "OnHundred");
    // The cast to int gives the list one type, since the bare numbers are int.
    for (uint16_t id : {int{kPush}, int{kPush}, 100, 101}) Receive(id);
    EXPECT_EQ(TakeEvents(),
              "OnLuaRepMsgSuccess(15003,true,{}) OnLuaRepMsgSuccess(15003,true,{}) "
              "Host() OnLuaRepMsgSuccess(100,true) OnLuaRepMsgSuccess(101,true)");
    EXPECT_EQ(TimesLogged("TryMatchCSProcFunc : OnHundred"), 1);

    // A tag with no value after it cannot be decoded. The listener still gets its event, just
    // without the table.
    Receive(kPush, Bytes{0x08});
    EXPECT_EQ(TakeEvents(), "OnLuaRepMsgSuccess(15003,true)");
    EXPECT_TRUE(TakeError("Cannot decode message 15003 as Protocol.PushPVEComplete"));
}

TEST_F(AgenciesTest, SampleGivesEachMessageClearedTablesNestedOnesIncluded) {
    // The listener notes the deck's id and its number of cards for each message, or "none" when
    // there is no deck.
    Lua(R"lua(
        seen = ""
        Network.Listen(10006, "EditDeckResponse", function(message)
            local deck = message.deck
            seen = seen .. (deck and deck.did .. ":" .. #deck.cards or "none") .. " "
        end))lua");
    // 0x12 opens the nested deck of 8 bytes: id 4, then field 6 three times, which makes "4:3".
    // The next deck has id 5 and one card, and the third message has none. Anything left over from
    // an earlier message would raise the card count or bring the old deck back.
    Receive(kReply, Bytes{0x08, 0, 0x12, 8, 0x08, 4, 0x30, 1, 0x30, 2, 0x30, 3});
    Receive(kReply, Bytes{0x08, 0, 0x12, 4, 0x08, 5, 0x30, 9});
    Receive(kReply, Bytes{0x08, 0});
    EXPECT_EQ(Lua<std::string>("return seen"), "4:3 5:1 none ");
    TakeEvents();
}

TEST_F(AgenciesTest, SecondClaimIsRefusedAndTheFirstStands) {
    AwaitReply();
    // Another reply is still awaited, so this claim gives null and changes nothing.
    EXPECT_FALSE(router->CreateLuaMsgAgency(10002, "", true, 10001));
    EXPECT_TRUE(TakeError("Responsive Agency Duplicated!!!  Last is : EDIT_DECK_REP, New Is ENTER_GAME_REP"));
    // Message 7 already has a handler of its own, so a notification cannot claim it either.
    EXPECT_FALSE(router->CreateLuaMsgAgency(7, "", true, 0));
    EXPECT_TRUE(TakeError("Message Id Duplicated : PINGPONG"));
    // The refused claim left nothing behind for its id, so its message counts as unregistered.
    Receive(10002);
    EXPECT_TRUE(TakeError("Received UnRegistered Down Msg, Msg Id : ENTER_GAME_REP"));
    Receive(kReply);
    EXPECT_EQ(TakeEvents(), "OnLuaRepMsgSuccess(10006,false,{})");

    client->SetManager(nullptr);
    EXPECT_FALSE(AwaitReply());
}

TEST_F(AgenciesTest, RefusedRequestIsCancelled) {
    AwaitReply();
    router->StartResponsiveTimeout(1);
    // Request 10001 is not the pending one, so refusing it does nothing. The next line names the
    // right request, and that brings the single event.
    router->OnLuaRepDisabled(10001);
    router->OnLuaRepDisabled(kRequest);
    // The refusal also ends the time-out, and the reply that comes late finds nobody waiting.
    StepSeconds(2);
    Receive(kReply);
    EXPECT_EQ(TakeEvents(), "OnLuaRepMsgDisable(10006,10005,0,0)");
    EXPECT_TRUE(TakeError("Received UnRegistered Down Msg"));
}

TEST_F(AgenciesTest, ListenerMayCancelTheRequestAndMakeTheNext) {
    // Inside the delivery of the first reply the listener cancels that request and claims the
    // next.
    Lua(R"lua(Eventer.Listen("OnLuaRepMsgSuccess", function(id)
                  if id ~= 10006 then return end
                  router:OnLuaRepDisabled(10005)
                  nextAgency = router:CreateLuaMsgAgency(10002, "", true, 10001)
              end))lua");
    const Ref<QVMsgLuaAgency> first = AwaitReply();
    Receive(kReply);
    // The same agency object is used again while its first delivery is still running. What the
    // router tidies up after the listener must therefore not wipe out the new claim, which the
    // second reply proves.
    ASSERT_EQ(Lua<Ref<QVMsgLuaAgency>>("return nextAgency"), first);
    TakeEvents();
    Receive(10002);
    EXPECT_EQ(TakeEvents(), "OnLuaRepMsgSuccess(10002,false)");
}

TEST_F(AgenciesTest, ScriptErrorLeavesNoRequestPending) {
    // Makes the delivery fail inside Lua. The pending place has to be freed all the same, or no
    // later request could ever be made.
    Lua("PooledObj.Take = function() error('no tables today') end");
    AwaitReply();
    Receive(kReply);
    EXPECT_TRUE(TakeError("no tables today"));
    EXPECT_TRUE(AwaitReply());
}

TEST_F(AgenciesTest, TimeOutKeepsItsFirstDeadlineInRealTime) {
    // The game runs at a quarter of its speed, but the deadline must not stretch with it.
    engine::Clock::SetTimeScale(0.25f);
    const double asked = engine::Clock::PeerSeconds();
    router->StartResponsiveTimeout(2);
    StepSeconds(0.5);
    // A second start half a second later must not move the first deadline. At 1.9 seconds nothing
    // has happened yet, and at 2.1 the game's own deadline is past.
    router->StartResponsiveTimeout(2);
    StepSeconds(1.4);
    EXPECT_EQ(Attempts(), 0);
    StepSeconds(0.2);
    // The game's deadline has passed; the server, which lives by the system's clock, is given as long before the
    // answer is given up.
    if (engine::Clock::PeerSeconds() - asked < 2) EXPECT_EQ(Attempts(), 0);
    StepStillUntil([&] { return Attempts() == 1; });
    EXPECT_GE(engine::Clock::PeerSeconds() - asked, 2);
    EXPECT_EQ(TimesLogged("ReconnectTag : Recon_ResponsiveMsgTimeout"), 1);
}

TEST_F(AgenciesTest, LatencyListsTheLastFivePairsNewestFirst) {
    // Takes milliseconds and sets the clock in ticks, 10,000 to the millisecond.
    const auto at = [](int64_t milliseconds) { engine::Clock::SetUtcTicks(milliseconds * 10'000); };
    // A message that arrives with no recorded send leaves no entry.
    Receive(7);
    EXPECT_EQ(router->GetLatencyInfo(7), "");
    for (int64_t round = 1; round <= 6; ++round) {
        // Round n is sent at n times 100 ms and received at n times 101 ms, so its lag is n ms and
        // tells the rounds apart.
        at(round * 100);
        router->RecordSendTime(7);
        at(round * 101);
        Receive(7);
        if (round == 1) {
            EXPECT_EQ(router->GetLatencyInfo(7),
                      "Latency Of ReqId : 7\n  LatestRec:【lag:1ms|s:1000000|r:1010000】\n"
                      "【lag:1ms|s:1000000|r:1010000】-index:0\n");
        }
    }
    // Drops the two heading lines and shortens each entry to lag@index. The index is the slot in a
    // ring of five: round 6 has overwritten round 1 in slot 0, and the listing runs back from
    // there.
    EXPECT_EQ(Lua<std::string>(R"lua(
                  return router:GetLatencyInfo(7):gsub("^.-\n.-\n", ""):gsub("【lag:(%d)ms.-index:(%d)\n", "%1@%2 "))lua"),
              "6@0 5@4 4@3 3@2 2@1 ");

    // The last send was at 600 ms. The interval is valid up to 9,999 ms after it and no longer at
    // 10,000, until it is reset. Message 8 was never sent and is valid from the start.
    at(600 + 9'999);
    EXPECT_TRUE(router->ValidSendInterval(7));
    at(600 + 10'000);
    EXPECT_FALSE(router->ValidSendInterval(7));
    router->ResetIntervalTimeout(7);
    EXPECT_TRUE(router->ValidSendInterval(7) && router->ValidSendInterval(8));
}

TEST_F(AgenciesTest, BadFilesAreReported) {
    // A field that claims 127 bytes with none following, so the file ends inside its first value.
    testing_support::InstallDataFile("Message/pack_msg", "\x0A\x7F");
    // The codes must be a list, and here there is a single number. The file is reported, and no
    // code blocks a reconnect.
    testing_support::InstallDataFile("Config/DisableReconnect_ErrorCode.json", R"({"loginCode": 3})");
    router->Init();
    EXPECT_TRUE(TakeError("Cannot register Message/pack_msg: a value runs past the end"));
    EXPECT_TRUE(TakeError("Cannot read Config/DisableReconnect_ErrorCode.json"));
    EXPECT_FALSE(router->ValidDisableReconnect_ReconectingCode(-106));
}

TEST_F(AgenciesTest, ALoginVetoLastsUntilTheNextSendWhichTheSessionThatItEndedMakesNoMore) {
    testing_support::InstallDataFile("Config/DisableReconnect_ErrorCode.json", R"({"loginCode": [-311]})");
    router->Init();
    ZR::ZRRoot::Instance()->loginToken = "first";
    // The code is in the file's login set, so it both raises the veto and ends the session that
    // belongs to the token "first".
    router->RecordCommonError(-311, "CommonErrorMsg");
    EXPECT_TRUE(router->ValidDisableReconnect_LoginCode());
    EXPECT_EQ(TimesLogged("DisableReconnect Err: -311"), 1);
    EXPECT_TRUE(router->SessionEnded());

    const auto stream = Make<NetBitStream>(uint16_t{7});
    // An ended session sends nothing, so the veto is not cleared, and a further error does not
    // replace it.
    EXPECT_FALSE(client->Send(stream));
    router->RecordCommonError(-106, "CommonErrorMsg");
    EXPECT_TRUE(router->ValidDisableReconnect_LoginCode()) << "the ended session made a request or kept a refusal";

    // A new token means a new session, but the veto itself stays until a message has really gone
    // out.
    ZR::ZRRoot::Instance()->loginToken = "second";
    EXPECT_FALSE(router->SessionEnded());
    // Makes the next send get lost on its way up; the one after it goes through and clears the
    // veto.
    client->dropUp = true;
    client->Send(stream);
    EXPECT_TRUE(router->ValidDisableReconnect_LoginCode()) << "a dropped request clears nothing";
    EXPECT_TRUE(client->Send(stream));
    EXPECT_FALSE(router->ValidDisableReconnect_LoginCode());
    router->RecordCommonError(-106, "CommonErrorMsg");
    router->RecordCommonError(0, "CommonErrorMsg");
    EXPECT_FALSE(router->ValidDisableReconnect_LoginCode());
    EXPECT_FALSE(router->ValidDisableReconnect_ReconectingCode(-311)) << "the file has no such set";
    // The code -311 and the two -106 are logged, the zero is not.
    EXPECT_EQ(TimesLogged("DisableReconnect Err"), 3);
}

using RouterWithoutFilesTest = testing_support::GameFixture;

// This fixture installs none of the router's data files, and without them starting has to fail
// with an error.
TEST_F(RouterWithoutFilesTest, DoesNotStart) {
    EXPECT_THROW(QVNetManager::Ins()->Init(), engine::Error);
}

}  // namespace
}  // namespace QVClient

// What a request carries on its way up, and which numbered messages the dispatch lets through on the way down.

#include <cstdlib>

#include <gmock/gmock.h>

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/model/battle_data_manager.h"
#include "core/app/qv_timer_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "engine/codec/ascii.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "login_fixture.h"
#include "net/login/login_events.h"
#include "net/routing/qv_net_manager.h"
#include "net/routing/reconnect_events.h"
#include "player/qv_game_announce_lamp_mgr.h"
#include "player/zr_prize.h"
#include "protocol/codec.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/hero_challenge.h"
#include "protocol/records/login.h"
#include "protocol/records/mail.h"
#include "protocol/records/matching.h"
#include "protocol/records/notices.h"
#include "protocol/records/pve.h"
#include "protocol/records/settings.h"
#include "protocol/records/tower_results.h"
#include "protocol/records/tower_selection.h"
#include "support/engine/project_paths.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_stage_service.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {
namespace {

using QVClient::ZRGE_GetGiftCodeSuccess, QVClient::ZRGE_RegisterSuccessed;
using QVClient::Scope::QVScope;

// One message id for each kind of channel the tests tell apart: the first goes with the token and
// `logicOrder`, the second with `battleOrder`, and the third with neither.
constexpr uint16_t kLogic = 10005;
constexpr uint16_t kBattle = 25009;
constexpr uint16_t kAccount = 1003;

/// The bytes after the id, up to the end of what was written.
std::string Body(const Ref<NetBitStream>& stream) {
    // The first ten bytes are the header, with the order number in bytes 4 to 7. Length() marks
    // the end, because the buffer itself may be longer than what was written.
    const auto& bytes = *stream->BYTES();
    return std::string(bytes.begin() + 10, bytes.begin() + stream->Length());
}

// Reads the four bytes lowest first, so order 9 is stored as 9, 0, 0, 0. The last byte is made
// unsigned before its shift, since a value of 128 or more would otherwise run into the sign bit of
// an int.
uint32_t Order(const Ref<NetBitStream>& stream) {
    const auto& bytes = *stream->BYTES();
    return bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<uint32_t>(bytes[7]) << 24;
}

// A string as the stream writes it: a length of two bytes, low byte first, then the characters.
// "s3cr3t" becomes 6, 0 and six letters, and an empty text is two zero bytes. The high byte is
// fixed at zero, so this holds for short texts only.
std::string Text(std::string_view text) {
    return std::string{static_cast<char>(text.size()), '\0'} + std::string(text);
}

class NetClientTest : public LoginFixture {};

// Nobody is logged in, so the user id is an empty text in each body. Just the logic request adds
// the token after it; 19999 goes without, although it begins with the same digit as 10005.
TEST_F(NetClientTest, RequestsLeadWithTheUserIdAndTheirChannelsTokenOnly) {
    root->loginToken = "s3cr3t";
    struct Case {
        uint16_t id;
        std::string body;
    };
    for (const auto& [id, body] : {Case{kLogic, Text("") + Text("s3cr3t")}, Case{kBattle, Text("")},
                                   Case{kAccount, Text("")}, Case{19999, Text("")}, Case{29999, Text("")}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Body(ZRNetClient::CreateNetBitStream(id)), body);
    }
    // The log may say that a token was sent, but not which one.
    EXPECT_EQ(TimesLogged("s3cr3t"), 0);
    EXPECT_EQ(TimesLogged("CreateNetBitStream : 10005 | channel = token | accountId : "), 1);

    // Without a token the second string is left out altogether, not written as an empty one: the
    // body is two bytes long, not four.
    root->loginToken.clear();
    EXPECT_EQ(Body(ZRNetClient::CreateNetBitStream(kLogic)), Text(""));
}

TEST_F(NetClientTest, RequestsRepeatTheLastOrderNumberOfTheirChannel) {
    // The two counters get different values, so a request that took the wrong one would show.
    root->logicOrder = 5;
    root->battleOrder = 9;
    struct Case {
        uint16_t id;
        uint32_t order;
    };
    // The logic request is sent twice and carries 5 both times: sending does not advance the
    // counter, which moves with the messages that arrive. Ids of neither channel carry 0.
    for (auto [id, order] : {Case{kLogic, 5}, Case{kLogic, 5}, Case{kBattle, 9}, Case{kAccount, 0}, Case{19999, 0}}) {
        SCOPED_TRACE(id);
        const Ref<NetBitStream> request = ZRNetClient::CreateNetBitStream(id);
        EXPECT_TRUE(client->Send(request));
        EXPECT_EQ(Order(request), order);
    }
    // Nowhere to connect to before a login: the requests wait.
    EXPECT_TRUE(transport->AlreadyCachedMessage(kLogic));
}

TEST_F(NetClientTest, ADroppedRequestIsNoSend) {
    // The flag swallows a single request. The second send below succeeds without the test
    // resetting it, and only then is a message waiting.
    client->dropUp = true;
    EXPECT_FALSE(client->SendDynamic(kLogic, nullptr));
    EXPECT_FALSE(transport->AlreadyCachedMessage(kLogic));
    EXPECT_TRUE(client->SendDynamic(kLogic, nullptr));
    EXPECT_TRUE(transport->AlreadyCachedMessage(kLogic));
}

TEST_F(NetClientTest, LogoutCarriesTheTokenAndThenForgetsIt) {
    root->loginToken = "s3cr3t";
    client->Logout();
    EXPECT_EQ(root->loginToken, "");
    // With no server to connect to, the logout request waits in the cache, which shows that it was
    // handed to the transport. Requests made after it carry the user id alone.
    EXPECT_TRUE(transport->AlreadyCachedMessage(15018));
    EXPECT_EQ(Body(ZRNetClient::CreateNetBitStream(kLogic)), Text(""));
}

// Puts a recorder behind one id of each kind, so `handled` shows which messages got past the order
// check and in what sequence.
class OrderCheckTest : public LoginFixture {
protected:
    // Runs the project's patch tool in the temporary folder, so file names in `arguments` are
    // relative to it and its error output lands there in "errors". The arguments go to the shell
    // unquoted, which lets one string hold several of them. -B keeps Python from leaving bytecode
    // beside the sources. True means exit code 0.
    bool RunPatchTool(const std::string& arguments) {
        const std::string tool = testing_support::SourcePath("tools/patch");
        return std::system(Format("cd '{0}' && /usr/bin/python3 -B '{1}' {2} 2>errors", TempFolder(), tool, arguments)
                               .c_str()) == 0;
    }

    OrderCheckTest() {
        // The braces around 1009 give the list a single element type; a plain int beside the two
        // constants would not compile. The lambda copies `id`, since the loop variable is gone
        // when a message arrives.
        for (uint16_t id : {kLogic, kBattle, uint16_t{1009}}) {
            transport->RegisterProcessor(id, [this, id](Ref<NetBitStream>) { handled.push_back(id); });
        }
    }

    std::vector<uint16_t> handled;
};

TEST_F(OrderCheckTest, OnlyTheNextNumberOrNoneOfAChannelPasses) {
    root->logicOrder = 5;
    struct Case {
        uint32_t order;
        bool passes;
        uint32_t counter;
    };
    // The cases build on each other from counter 5. 6 is next and passes; 6 again is a repeat, and
    // 8 skips 7, so both are dropped and the counter stays at 6. 0 means no number: it passes and
    // moves nothing. 7 is next, and 5 is then too old.
    for (auto [order, passes, counter] : {Case{6, true, 6}, Case{6, false, 6}, Case{8, false, 6}, Case{0, true, 6},
                                          Case{7, true, 7}, Case{5, false, 7}}) {
        SCOPED_TRACE(order);
        handled.clear();
        Receive(kLogic, order);
        EXPECT_EQ(handled.size(), passes ? 1u : 0u);
        EXPECT_EQ(root->logicOrder, counter);
    }
    // The line gives the counter at the time of the drop and then the number that came, so the
    // repeat reads 6 and 6 and the gap 6 and 8.
    EXPECT_EQ(TimesLogged("[order] drop invalid package, logicorder: 6 order: 6 msgid: EDIT_DECK_REQ"), 1);
    EXPECT_EQ(TimesLogged("[order] drop invalid package, logicorder: 6 order: 8 msgid: "), 1);

    // A channel with no number yet takes any; messages of neither channel are never checked.
    Receive(kBattle, 40);
    EXPECT_EQ(root->battleOrder, 40u);
    Receive(1009, 3);
    EXPECT_EQ(root->logicOrder, 7u);
    EXPECT_EQ(root->battleOrder, 40u);
    // The last case of the loop cleared the list and was dropped, so exactly these two messages
    // remain.
    EXPECT_EQ(handled, (std::vector<uint16_t>{kBattle, 1009}));
}

TEST_F(OrderCheckTest, TheServerIsUnknownUntilTheLoginNamesIt) {
    EXPECT_FALSE(transport->OnSetGameServerIPPort());
    transport->SetServerIPPort("127.0.0.1", 4000);
    EXPECT_TRUE(transport->OnSetGameServerIPPort());

    // The connection's own messages have no body at all.
    const auto empty = Make<NetBitStream>(uint16_t{1});
    // The stream holds an id and nothing more, so neither call may try to read a body from it.
    // Together they start the ping once.
    transport->OnReadStreamGlobal(empty);
    transport->OnConnectServerSuccess(empty);
    EXPECT_EQ(Heard(), "StartPing()");
}

TEST_F(OrderCheckTest, ABattleReconnectionRestartsOnlyTheLogicNumbers) {
    // The replies below go to handlers that this fixture does not register itself, so the
    // transport has to start first.
    transport->OnStart();
    int errors = 0;
    // The listener refers to a local variable, so the scope is cleared by name before the test
    // returns. Otherwise a later event could write to a variable that no longer exists.
    const Ref<QVScope> scope = QVScope::Create("globe.test.reconnect");
    // Adds the codes up, so -5 at the end also means that the error was told once: twice would
    // give -10.
    scope->Listen<QVClient::EventWeakReconnectError>([&](auto& event) { errors += event.errorCode; });

    root->logicOrder = 12;
    root->battleOrder = 30;
    auto refused = Make<Protocol::BattleReconnectionResponse>();
    refused->error = static_cast<Protocol::ErrorCode>(-5);
    // The refusal asks for a flush as well, to show that the error comes first: the logic counter
    // stays at 12.
    refused->needFlush = true;
    Receive(20002, 31, Protocol::Codec::EncodeWithDefaults(*refused));
    EXPECT_EQ(errors, -5);
    EXPECT_EQ(root->logicOrder, 12u);

    auto flushing = Make<Protocol::BattleReconnectionResponse>();
    flushing->needFlush = true;
    // 31 and 32 follow on from battle counter 30, so both replies pass the order check. The flush
    // sets the logic counter to 0, from where it takes any number, while the battle counter keeps
    // counting.
    Receive(20002, 32, Protocol::Codec::EncodeWithDefaults(*flushing));
    EXPECT_EQ(root->logicOrder, 0u);
    EXPECT_EQ(root->battleOrder, 32u);
    QVScope::Clear("globe.test.reconnect");
}

TEST_F(OrderCheckTest, ABattleThatHasNotStartedOpensTheWaitingPanelAndEndsTheReconnect) {
    using QVClient::EventKickReconnectProcedure, QVClient::Battle::BattleDataManager, QVClient::Battle::QVBattleData;
    transport->OnStart();
    ListenTo({"OpenMatchingPanelWait"});
    std::vector<EventKickReconnectProcedure::E_KICKEVT> kicks;
    const Ref<QVScope> scope = QVScope::Create("globe.test.kicks");
    scope->Listen<EventKickReconnectProcedure>([&](auto& kick) { kicks.push_back(kick.evtType); });
    const Ref<BattleDataManager> battles = BattleDataManager::Ins();
    // The test makes the battle's record and agent itself, and so has to give them back at the
    // end.
    const Ref<QVBattleData> record = QVClient::MemObjPool<QVBattleData>::GetObj();
    battles->SetBattleData(record);
    battles->CreateSyncAgent(BattleDataManager::E_PROTOSYNCTYPE::SERVER);
    // A side other than the one in the reply, so that taking over the reply's side 2 would be
    // noticed.
    battles->InitMyRealSide(1);

    auto waiting = Make<Protocol::BattleReconnectionResponse>();
    waiting->roomType = Protocol::RoomType::INFI_ROOM;
    // Counted in ten-millionths of a second: 95,000,000 is 9.5 seconds, of which the panel gets
    // the 9 whole ones.
    waiting->waitingTime = 95'000'000;
    waiting->token = "battle";
    waiting->side = 2;
    Receive(20002, 0, Protocol::Codec::EncodeWithDefaults(*waiting));
    // The waiting ends 9 whole seconds from now; nothing of the battle is taken from a reply that has none.
    const int32_t end = QVClient::QVTimerMgr::Ins()->ServerTimeInSecond() + 9;
    EXPECT_EQ(Heard(), Format("OpenMatchingPanelWait(4,{0},0,0)", end));
    EXPECT_EQ(kicks, std::vector{EventKickReconnectProcedure::E_KICKEVT::STEP_NOTCHANGE});
    EXPECT_EQ(record->BattleToken(), "");
    EXPECT_EQ(battles->MyRealSide(), 1);

    // The agent is reached through the manager, so it goes back to its pool before the manager
    // forgets it. The record has a local reference and can be returned after it is detached.
    battles->SyncAgent()->ReturnToPool();
    battles->SetSyncAgent(nullptr);
    battles->SetBattleData(nullptr);
    record->ReturnToPool();
    QVScope::Clear("globe.test.kicks");
}

TEST_F(OrderCheckTest, ABattleChannelErrorIsLoggedWithItsTextAndStartsAReconnect) {
    // The Strings text holds a backslash and an "n" as two characters, and the log line is
    // expected to show them so, not as a line break. The GlobalDefines rows give the reconnect its
    // limits.
    testing_support::InstallTables(
        {{"Strings", R"({ ID = -302, Text = "Line\\none" })"},
         {"GlobalDefines", R"({ Key = "Version", Value = "1" }, { Key = "ReconnectTimes", Value = "1" },
                              { Key = "ReconnectionTimeout", Value = "1" }, { Key = "ReconnectionShowManual", Value = "0" })"}});
    testing_support::LoadTables();
    transport->OnStart();
    for (int32_t code : {-302, 12345}) {
        auto error = Make<Protocol::BattleCommonError>();
        error->error = static_cast<Protocol::ErrorCode>(code);
        Receive(25013, 0, Protocol::Codec::EncodeWithDefaults(*error));
    }
    // The table's own text, and the empty text where the code has no row.
    EXPECT_EQ(TimesLogged(engine::Format("BattleCommonError Code Is : {0} Content : Line\\none",
                                         UIMessageBox::ErrorName(-302))),
              1);
    EXPECT_EQ(TimesLogged("BattleCommonError Code Is : 12345 Content : "), 1);
    // Once for each of the two errors: a code without a row in the table starts a reconnect just
    // the same.
    EXPECT_EQ(TimesLogged("StartReconnect ReconnectTag : Recon_BattleCommonError"), 2);
    // The reconnect covers the screen with the sample's panel, whose art this fixture does not load.
    EXPECT_TRUE(TakeError("The panel UIPanelReconnecting could not be made from UI2/Home/UIPanelWaiting"));
    // Whatever other errors are left must come from the same missing panel art; an unrelated one
    // fails the test.
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::HasSubstr("UI2/Home/UIPanelWaiting"));
}

TEST_F(OrderCheckTest, ABattleStartTellsTheBusThatTheWholeBattleStarts) {
    transport->OnStart();
    int started = 0;
    const Ref<QVScope> scope = QVScope::Create("globe.test.start");
    scope->Listen<ZR::EventOnFullBattleStart>([&](auto&) { ++started; });
    // A live battle's agent was made when the match was asked for.
    QVClient::Battle::BattleDataManager::Ins()->CreateSyncAgent(
        QVClient::Battle::BattleDataManager::E_PROTOSYNCTYPE::SERVER);
    // An empty record with order 0 is enough: the event depends on the message's arrival, not on
    // its contents or its number.
    Receive(25002, 0, Protocol::Codec::EncodeWithDefaults(*Make<Protocol::BattleStartResponse>()));
    EXPECT_EQ(started, 1);
    QVScope::Clear("globe.test.start");
}

TEST_F(OrderCheckTest, ABattleStartTellsTheScriptsItsTypeAndAPVEStartAlsoThatAStageBegins) {
    transport->OnStart();
    QVClient::Battle::BattleDataManager::Ins()->CreateSyncAgent(
        QVClient::Battle::BattleDataManager::E_PROTOSYNCTYPE::SERVER);
    RecordEvents();
    uint32_t order = 0;
    for (const Protocol::RoomType room : {Protocol::RoomType::PVE_ROOM, Protocol::RoomType::LADDER_ROOM}) {
        auto start = Make<Protocol::BattleStartResponse>();
        start->roomType = room;
        // The first start goes out with 0, which is not checked, and the second with 1, which a
        // channel without a number accepts. Both therefore reach the handler.
        Receive(25002, order++, Protocol::Codec::EncodeWithDefaults(*start));
    }
    std::vector<std::string> told;
    // Everything is being recorded, so the list is cut down to the two events in question. Their
    // order is kept, which shows that the stage event follows the PVE start and that the ladder
    // start has none.
    for (const std::string& event : engine::Strings::Split(TakeEvents(), " ")) {
        if (event.starts_with("EnterBattleSuccess") || event.starts_with("OnEnterPVEStage")) told.push_back(event);
    }
    EXPECT_EQ(told, (std::vector<std::string>{"EnterBattleSuccess(3,0,0,0)", "OnEnterPVEStage()",
                                              "EnterBattleSuccess(1,0,0,0)"}));
}

TEST_F(OrderCheckTest, KickOutsOtherThanTheTwoEndingOnesShowNothing) {
    testing_support::InstallTables({{"Strings", R"({ ID = 21, Text = "Notice" }, { ID = -311, Text = "Elsewhere" })"}});
    testing_support::LoadTables();
    transport->OnStart();
    // -313 and 0 show nothing. -311 has a row and shows its text, while -312 has none and falls
    // back to its name. Both boxes carry a callback, unlike the plain refusals elsewhere, which
    // pass nil.
    for (int32_t code : {-313, 0, -311, -312}) {
        auto kick = Make<Protocol::KickOut>();
        kick->error = static_cast<Protocol::ErrorCode>(code);
        Receive(15020, 0, Protocol::Codec::EncodeWithDefaults(*kick));
    }
    // A code without a text shows its name.
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,Elsewhere,callback,) ShowMessageBox(Notice,KICKOUT_BYGM,callback,)");
}

TEST_F(OrderCheckTest, AScriptFromTheServerRunsOnlyWhenSigned) {
    transport->OnStart();
    const auto push = [&](std::string text) {
        auto script = Make<Protocol::ClientLuaResponse>();
        script->lua = std::move(text);
        Receive(15038, 0, Protocol::Codec::EncodeWithDefaults(*script));
    };
    // The script counts its own runs, so a text that ran twice would show as well as one that
    // should not have run at all.
    push("ranFromServer = (ranFromServer or 0) + 1");
    EXPECT_EQ(TimesLogged("not signed"), 1);
    EXPECT_EQ(Lua<int32_t>("return ranFromServer or 0"), 0);

    // With the package's key, the signed text runs, and the same text altered after signing does not.
    ASSERT_TRUE(RunPatchTool("keys private public"));
    const std::string keyFile = engine::DataFolders::Application() + "/texts/ScriptPublicKey.txt";
    // The key is stored as Base64 text among the application's data, where the client looks for
    // it; from here on a signed script can be checked.
    engine::File::Write(keyFile, engine::Base64::Encode(engine::File::Read(TempFolder() + "/public")));
    engine::File::Write(TempFolder() + "/push.lua", "ranFromServer = (ranFromServer or 0) + 1");
    ASSERT_TRUE(RunPatchTool("sign --key private push.lua push.signed.lua"));
    const std::string signedText(engine::AsText(engine::File::Read(TempFolder() + "/push.signed.lua")));
    push(signedText);
    EXPECT_EQ(Lua<int32_t>("return ranFromServer or 0"), 1);
    // The added line lies outside what was signed, so the whole text is refused and not just the
    // addition. Had it run, the count would read 100.
    push(signedText + "ranFromServer = 100");
    push("");
    EXPECT_EQ(Lua<int32_t>("return ranFromServer or 0"), 1);
    // The first unsigned push and the altered one make two. The empty push neither runs nor adds a
    // line to the log.
    EXPECT_EQ(TimesLogged("not signed"), 2);
    // The key lies in the application's folder and not in the temporary one, so it would still be
    // there for later tests.
    engine::File::Delete(keyFile);
}

/// The host's own handlers of account, logic and notice messages, with the texts that their boxes show.
class HostHandlerTest : public LoginFixture {
protected:
    // Notes the names of the events that successful replies send to the host, in the order they
    // arrive.
    struct Sent : Object, Framework::GameEventListener {
        void OnReceive(Ref<Framework::GameEvent> ge) override { names.push_back(ge->Name()); }
        std::vector<std::string> names;
    };

    HostHandlerTest()
        : LoginFixture({{"Strings", R"({ ID = 21, Text = "Notice" }, { ID = 57, Text = "Not saved" },
                                       { ID = 74, Text = "Redeemed" }, { ID = 1132, Text = "No state" },
                                       { ID = 1137, Text = "Tower" },
                                       { ID = -300, Text = "Taken" })"}}) {
        transport->OnStart();
        for (const std::string& name : {Framework::GameEvent::Name<ZRGE_RegisterSuccessed>(),
                                        Framework::GameEvent::Name<ZRGE_GetGiftCodeSuccess>()}) {
            // `sent` is declared at the end of the class but has its initializer there, and member
            // initializers run before the constructor's body, so it exists by now.
            root->gameEventSystem->AddListener(name, sent);
        }
        // Writes this event into the same `heard` list in a short form of its own, so Heard()
        // shows it in sequence with the boxes.
        Lua(R"lua(Eventer.Listen("ShowOSDErrorCode", function(code) heard[#heard + 1] = "OSD(" .. code .. ")" end))lua");
    }

    // Fills a record with the error and whatever `fill` adds, then delivers it with order 0, which
    // skips the order check. This template hides the base class's Receive, so the base version has
    // to be called by its full name.
    template <class Record>
    void Receive(uint16_t id, int32_t error, const std::function<void(Record&)>& fill = {}) {
        auto record = Make<Record>();
        record->error = static_cast<Protocol::ErrorCode>(error);
        if (fill) fill(*record);
        LoginFixture::Receive(id, 0, Protocol::Codec::EncodeWithDefaults(*record));
    }

    const Ref<Sent> sent = Make<Sent>();
};

TEST_F(HostHandlerTest, RefusalsShowTheirCodesAndSuccessesHandOnTheirRecords) {
    // Nine replies, eight things shown: code 0 is merely logged. -103 and the refused stage skip
    // appear on screen as OSD codes, a refused setting shows its own fixed text instead of the
    // code's, and the tower uses its own title. The remaining ones show the code's text.
    Receive<Protocol::CommonError>(1009, 0);
    Receive<Protocol::CommonError>(1009, -300);
    Receive<Protocol::CommonError>(1009, -103, [](auto& error) { error.bandMid = 10005; });
    Receive<Protocol::MatchLadderRoomResponse>(10016, -300);
    Receive<Protocol::RegisterResponse>(1004, -300);
    Receive<Protocol::EditSettingResponse>(10029, -300);
    Receive<Protocol::ExchangeGiftCodeResponse>(10037, -300);
    Receive<Protocol::PVESkipResponse>(10020, -300);
    Receive<Protocol::InfiExitStageResponse>(10102, -300);
    EXPECT_EQ(Heard(),
              "ShowMessageBox(Notice,Taken,nil,) OSD(-103) ShowMessageBox(Notice,Taken,nil,) "
              "ShowMessageBox(Notice,Taken,nil,) "
              "ShowMessageBox(Notice,Not saved,nil,) ShowMessageBox(Notice,Taken,nil,) OSD(-300) "
              "ShowMessageBox(Tower,Taken,nil,)");
    EXPECT_EQ(TimesLogged("Receive CommonError: SUCCESS"), 1);
    EXPECT_EQ(TimesLogged("RecordCommonError From CommonErrorMsg errCode : -300"), 1);
    // None of the refusals may send a success event or store an account.
    EXPECT_TRUE(sent->names.empty());
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "");

    // The edit reply is written into the player's settings, so there must be some before it
    // arrives.
    root->setting = Make<ZRSetting>();
    Receive<Protocol::RegisterResponse>(1004, 0, [](auto& reply) {
        reply.username = "wren";
        // The password in the reply is stored as it comes, without another MD5 over it, and is
        // kept out of the log.
        reply.password = "0cc175b9";
    });
    Receive<Protocol::EditSettingResponse>(10029, 0, [](auto& reply) {
        reply.setting = Make<Protocol::SettingSimple>();
        reply.setting->kanban = 3;
    });
    Receive<Protocol::ExchangeGiftCodeResponse>(10037, 0);
    // Registration and settings succeed without a box. The redeemed code shows one and then asks
    // for the gift to be opened.
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,Redeemed,nil,) RequestOpenGift()");
    EXPECT_EQ(ZRUserInfo::LoadUserID(), "wren");
    EXPECT_EQ(ZRUserInfo::LoadUserPassword(), "0cc175b9");
    EXPECT_EQ(TimesLogged("0cc175b9"), 0);
    EXPECT_EQ(root->setting->boardGirl, 3);
    EXPECT_EQ(sent->names, (std::vector<std::string>{Framework::GameEvent::Name<ZRGE_RegisterSuccessed>(),
                                                     Framework::GameEvent::Name<ZRGE_GetGiftCodeSuccess>()}));
}

TEST_F(HostHandlerTest, ARefusalWhoseCodeHasNoTextShowsTheCodesNameAndNeverAnEmptyBox) {
    // -106 has a name but no row in the table, so the name is shown. 424242 has neither and
    // appears as the bare number.
    for (int32_t code : {-106, 424242}) Receive<Protocol::CommonError>(1009, code);
    Receive<Protocol::MatchLadderRoomResponse>(10016, -106);
    Receive<Protocol::RegisterResponse>(1004, -106);
    Receive<Protocol::ExchangeGiftCodeResponse>(10037, -106);
    Receive<Protocol::InfiExitStageResponse>(10102, -106);
    EXPECT_EQ(Heard(),
              "ShowMessageBox(Notice,SESSION_NOT_FIND,nil,) ShowMessageBox(Notice,424242,nil,) "
              "ShowMessageBox(Notice,SESSION_NOT_FIND,nil,) ShowMessageBox(Notice,SESSION_NOT_FIND,nil,) "
              "ShowMessageBox(Notice,SESSION_NOT_FIND,nil,) ShowMessageBox(Tower,SESSION_NOT_FIND,nil,)");
    // The four other replies with -106 do not write this line; it belongs to the common error
    // message.
    EXPECT_EQ(TimesLogged("Receive CommonError: SESSION_NOT_FIND"), 1);
}

TEST_F(HostHandlerTest, OnceTheServerHasEndedTheSessionNothingIsSentOnItAndItsLateRefusalsShowNoBox) {
    // Lists -311 as a code after which no reconnect is tried. The file is in place before Init, so
    // that the router starts with it.
    testing_support::InstallDataFile("Config/DisableReconnect_ErrorCode.json", R"({"loginCode": [-311]})");
    const Ref<QVClient::QVNetManager> router = QVClient::QVNetManager::Ins();
    router->Init();
    // The end of a session is tied to the token in use when the code is recorded, which is why the
    // test sets one first and changes it later.
    root->loginToken = "first";
    router->RecordCommonError(-311, "KickOut");

    // A request sent behind the server's word, or that a timer sends, goes nowhere and keeps the reason: the lost
    // connection is not reconnected.
    EXPECT_FALSE(client->Send(ZRNetClient::CreateNetBitStream(7)));
    EXPECT_FALSE(transport->AlreadyCachedMessage(7));
    EXPECT_TRUE(router->ValidDisableReconnect_LoginCode());
    // A refusal of one that left before the word came, answered on a connection of its own, is no second box.
    Receive<Protocol::CommonError>(1009, -106);
    Receive<Protocol::CommonError>(1009, 0);
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(router->ValidDisableReconnect_LoginCode());
    // The refusal is not lost: the log names it in place of the box. The success after it adds no
    // such line.
    EXPECT_EQ(TimesLogged("The session has ended, and SESSION_NOT_FIND is not shown"), 1);

    // The next login's session is asked and answered as ever.
    root->loginToken = "second";
    // A new token means a new session. The same request now goes out and clears the recorded
    // reason, so a lost connection may be reconnected again and refusals show their boxes.
    EXPECT_TRUE(client->Send(ZRNetClient::CreateNetBitStream(7)));
    EXPECT_FALSE(router->ValidDisableReconnect_LoginCode());
    Receive<Protocol::CommonError>(1009, -106);
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,SESSION_NOT_FIND,nil,)");
}

TEST_F(HostHandlerTest, LeavingATowerStageClosesItsPanelsAndRefreshesEvenWithoutAState) {
    ListenTo({"UIClosePanel", "Infi_SetState", "Infi_ChangeState"});
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    const Ref<InfiStageService> stages = InfiStageService::Instance();
    procedure->SetIsEnterMap(true);
    stages->SetCurLevelAvailable(true);
    // Empties the list of whatever the preparation caused, so that the checks below see the
    // replies' effects alone.
    Heard();

    // A refused exit leaves the player in the stage: no panel closes, and the level stays
    // available.
    Receive<Protocol::InfiExitStageResponse>(10102, -300);
    EXPECT_EQ(Heard(), "ShowMessageBox(Tower,Taken,nil,)");
    EXPECT_TRUE(stages->CurLevelAvailable());

    // A reply without `state` holds TInvalid, which the tower refuses; the panels close and the screens refresh anyway.
    Receive<Protocol::InfiExitStageResponse>(10102, 0);
    EXPECT_EQ(Heard(),
              "UIClosePanel(UIPanelInfiCamp,true) UIClosePanel(UIPanelInfiTreasureNew,true) "
              "UIClosePanel(UIPanelInfiShop,true) ShowMessageBox(Notice,No state,nil,) Infi_ChangeState(0,0,0,0)");
    EXPECT_FALSE(stages->CurLevelAvailable());
    EXPECT_EQ(procedure->CurProcedure(), E_INFIPROCEDURE::ENTRY);

    // With a state in the reply, Infi_SetState takes the place of the "No state" box and the
    // procedure moves on to the map. Only the end is compared, because the panels close before it
    // as they did above.
    Receive<Protocol::InfiExitStageResponse>(10102, 0, [](auto& reply) { reply.state = Protocol::EInfiState::TMap; });
    EXPECT_THAT(Heard(), testing::EndsWith("Infi_SetState(5,0,0,0) Infi_ChangeState(0,0,0,0)"));
    EXPECT_EQ(procedure->CurProcedure(), E_INFIPROCEDURE::MAP);
}

TEST_F(HostHandlerTest, AChallengeReplyNamesTheBattleOnlyWhenGrantedAndTheOthersSucceedQuietly) {
    using QVClient::BattleType;
    const Ref<QVClient::Battle::QVBattleData> battle = QVClient::Battle::BattleDataManager::Ins()->BattleData();
    // Fills all four values first, so that the refused reply has something to overwrite. Its
    // tokens "b-2" and "r-2" must be ignored.
    battle->SaveBattleTokenInfo("b-1", "r-1", BattleType::PVP, true);
    Receive<Protocol::ChallengeHeroResponse>(10261, -3402, [](auto& reply) {
        reply.token = "b-2";
        reply.roomToken = "r-2";
    });
    EXPECT_EQ(battle->BattleToken(), "b-1");
    EXPECT_EQ(battle->BattleRoomToken(), "r-1");
    EXPECT_EQ(battle->BattleType(), BattleType::PVP);
    EXPECT_TRUE(battle->IfRelogin());

    // Granted with neither token on the wire: both are stored empty, as a hero challenge that is no relogin.
    LoginFixture::Receive(10261, 0, engine::Bytes{0x08, 0x00});
    EXPECT_EQ(battle->BattleToken(), "");
    EXPECT_EQ(battle->BattleRoomToken(), "");
    EXPECT_EQ(battle->BattleType(), BattleType::FAVOR);
    EXPECT_FALSE(battle->IfRelogin());
    // Tokens in a granted reply replace the stored ones, here the empty pair left by the reply
    // before.
    Receive<Protocol::ChallengeHeroResponse>(10261, 0, [](auto& reply) {
        reply.hero = 9;
        reply.token = "b-3";
        reply.roomToken = "r-3";
    });
    EXPECT_EQ(battle->BattleToken(), "b-3");
    EXPECT_EQ(battle->BattleRoomToken(), "r-3");

    // A granted ladder match shows nothing; a granted stage report lets the result phase go on.
    int skipped = 0;
    const Ref<QVScope> scope = QVScope::Create("globe.test.skip");
    scope->Listen<QVClient::Battle::SkipPVEComplete>([&](auto&) { ++skipped; });
    Receive<Protocol::MatchLadderRoomResponse>(10016, 0);
    Receive<Protocol::PVESkipResponse>(10020, -300);
    // The refused report must not raise the event, or the result phase would go on without the
    // server's consent.
    EXPECT_EQ(skipped, 0);
    Receive<Protocol::PVESkipResponse>(10020, 0);
    EXPECT_EQ(skipped, 1);
    // This is the first look at the list, so it covers the whole test: the challenge replies, even
    // the refused one, and the granted match showed nothing.
    EXPECT_EQ(Heard(), "OSD(-300)");
    QVScope::Clear("globe.test.skip");
    // The manager lets go of the record before it returns to the pool, so it does not hold one
    // that may be handed out again.
    QVClient::Battle::BattleDataManager::Ins()->SetBattleData(nullptr);
    battle->ReturnToPool();
}

TEST_F(HostHandlerTest, PrizeLinesKeepTheBundlesOrder) {
    auto simples = MakeList<Ref<Protocol::PrizeInfoSimple::PrizeSimple>>();
    // Item 7 comes twice and item 3 in between, so merging equal items or sorting them would
    // change the result. Three entries must give three lines: 7 x 1, 3 x 20, 7 x 2.
    for (auto [item, count] : {std::pair{7, 1}, std::pair{3, 20}, std::pair{7, 2}}) {
        auto simple = Make<Protocol::PrizeInfoSimple::PrizeSimple>();
        simple->itemId = item;
        simple->count = count;
        simples->push_back(simple);
    }
    std::vector<std::pair<int32_t, int32_t>> lines;
    const auto prizes = ZRNetManager::PrizeSimplesToZRPrizes(simples);
    for (const auto& prize : *prizes) lines.emplace_back(prize->itemId, prize->count);
    EXPECT_EQ(lines, (std::vector<std::pair<int32_t, int32_t>>{{7, 1}, {3, 20}, {7, 2}}));
    // An empty bundle gives an empty list and not a null one, so callers can loop over it
    // directly.
    EXPECT_TRUE(ZRNetManager::PrizeSimplesToZRPrizes(MakeList<Ref<Protocol::PrizeInfoSimple::PrizeSimple>>())->empty());
}

TEST_F(NetClientTest, AWithdrawnAnnouncementEndsWithItsPassAndTheOfflineAndActivityNoticesChangeNothing) {
    transport->OnStart();
    const Ref<QVClient::QVGameAnnounceLampMgr> lamps = QVClient::QVGameAnnounceLampMgr::Ins();
    auto lamp = Make<Protocol::AnnounceLamp>();
    lamp->id = 5;
    lamp->content = "The moor gates close at dusk";
    // Two rounds, so without the withdrawal the text would come up once more after its first pass.
    lamp->circleTimes = 2;
    lamps->PushMsg(lamp);
    ASSERT_TRUE(lamps->HasMsg());
    // Both notices arrive without contents. The announcement must survive them, and just one of
    // them writes the offline line.
    Receive(11, 0);
    Receive(15007, 0);
    EXPECT_TRUE(lamps->HasMsg());
    EXPECT_EQ(TimesLogged("Received Offline!!!"), 1);

    auto cancel = Make<Protocol::AnnounceLampCancel>();
    cancel->id = 5;
    Receive(10227, 0, Protocol::Codec::EncodeWithDefaults(*cancel));
    // The pass on show runs out, and the withdrawn one does not come round again.
    EXPECT_EQ(lamps->GetCurrMsg(), "The moor gates close at dusk");
    // Ends the current pass. The id in the withdrawal matched, so the second round is dropped, the
    // call reports that nothing follows, and the current text becomes empty.
    EXPECT_FALSE(lamps->TurnNextMsgRound());
    EXPECT_FALSE(lamps->HasMsg());
    EXPECT_EQ(lamps->GetCurrMsg(), "");
}

}  // namespace
}  // namespace ZR

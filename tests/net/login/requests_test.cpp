// What the host's own requests carry, as the stand-in server decodes them.

#include <gmock/gmock.h>

#include "battle/model/battle_data_manager.h"
#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "core/util/util.h"
#include "engine/object/format.h"
#include "lua/facades/ui_interface.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_net_manager.h"
#include "net/routing/qv_net_manager.h"
#include "player/qv_game_deck_mgr.h"
#include "support/game/stand_in_server.h"
#include "tables/table_string.h"

namespace ZR {
namespace {

using engine::Json;
using testing_support::StandInServer;

/// A member of a decoded record; the server leaves out those at their defaults.
int64_t Member(const Json& record, std::string_view name) {
    // Lets the checks compare with plain zeros whether the server listed the member or left it
    // out.
    return record.Has(name) ? record[name].AsInt() : 0;
}

class RequestsTest : public testing_support::ServerFixture {
protected:
    struct RoutineHost : Component {};

    RequestsTest() {
        // The client gets its transport before it is launched, and the server's address is set
        // before the first request, which opens the connection to it.
        client->SetManager(transport);
        client->Launch(Spawn<RoutineHost>());
        BootSample();
        QVClient::QVNetManager::Ins()->Init();
        transport->SetServerIPPort(StandInServer::kHost, Server().GamePort());
        // The first request opens the connection; until then only the first frame of each id would be kept.
        client->SkipStoryReq(7);
        // Waiting here means the connection is up when a test begins. It also means that one
        // request 15017 with story 7 is already on the server's list in every test.
        Received(15017, 1);
    }

    /// The requests of the id, once there are `count`.
    Json Received(int32_t id, size_t count) {
        // Reads the server's list anew at each step and keeps the latest reading. The list holds
        // all requests of the id since the start, so `count` is a total and not the number of new
        // ones.
        Json requests;
        StepStillUntil([&] {
            // The transport is moved along by hand, between the steps of the world; otherwise the
            // requests would not get to the server.
            transport->Tick();
            // The doubled braces become single ones, so id 15017 asks for {"id": 15017}.
            requests = Server().Order("received", engine::Format(R"({{"id": {0}}})", id));
            return requests.Items().size() >= count;
        });
        return requests;
    }

    const Ref<ZRNetClient> client = ZRNetClient::Instance();
    // A fresh transport for each test, while the client is the shared instance and is given this
    // one in the constructor.
    const Ref<ZRNetManager> transport = Make<ZRNetManager>();
};

TEST_F(RequestsTest, EachSenderFillsItsRecordAsTheServerReadsIt) {
    client->InfiBuyCard(11, 2, 0);
    client->InfiBuyCard(12, 3, -4);
    client->InfiBuyCard(13, 4, 5);
    const Json bought = Received(10093, 3);
    struct Case {
        int64_t type, itemID, slot, param;
    };
    // The sign of the last argument decides the type: 5 gives type 1, while 0 and -4 give type 0.
    // The value itself is sent as param in all three cases, the negative one included.
    const Case cases[] = {{0, 11, 2, 0}, {0, 12, 3, -4}, {1, 13, 4, 5}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Json& record = bought.At(i)["record"];
        // Zeros may be missing from the decoded record, hence the reading through Member.
        EXPECT_EQ(Member(record, "type"), cases[i].type);
        EXPECT_EQ(Member(record, "itemID"), cases[i].itemID);
        EXPECT_EQ(Member(record, "slot"), cases[i].slot);
        EXPECT_EQ(Member(record, "param"), cases[i].param);
    }

    // The chest and the spell-equipment removal each name only the slot.
    client->InfiTakeChest(2);
    client->InfiRemoveTreasueEquip(3);
    EXPECT_EQ(Received(10103, 1).At(0)["record"].ToString(), R"({"slotIndex":2})");
    EXPECT_EQ(Received(10108, 1).At(0)["record"].ToString(), R"({"slotIndex":3})");

    const auto deck = Make<QVClient::QVGameDeckMgr::DeckInfo>();
    deck->deckId = 3;
    deck->deckName = "Mine";
    deck->heroId = 101;
    deck->job = 2;
    deck->skillId = 9;
    // The repeated card must arrive twice and in its place; the list is not a set.
    deck->cards->assign({1104, 1104, 2203});
    deck->weaponId = 31;
    deck->armorId = 32;
    deck->other1Id = 33;
    deck->other2Id = 34;
    client->EditDeck(deck);
    // The weapon, the armor and the two others fill the equipment slots 1 to 4 in that order. The
    // card back, the wins and the shared flag were not set here and go out at their defaults.
    EXPECT_EQ(Received(10005, 1).At(0)["record"]["deck"].ToString(),
              R"({"did":3,"name":"Mine","hero":101,"job":2,"skill":9,"cards":[1104,1104,2203],"equipSlot1":31,)"
              R"("equipSlot2":32,"equipSlot3":33,"equipSlot4":34,"cardBack":0,"wins":0,"shared":false})");
}

TEST_F(RequestsTest, StageAndStoryReportsNameWhatWasPlayedAndLeaveTheHeroAndClassZero) {
    // This is the request that the constructor sent.
    EXPECT_EQ(Received(15017, 1).At(0)["record"].ToString(), R"({"storyID":7})");
    // The stage comes first in the call, while the record puts it in sid and the second argument
    // in cid. The debug shortcut below takes the stage alone and sends cid 1.
    client->SendSkipPVE(1202, 3);
    QVClient::LuaInterface::UIInterface::DebugSkipPVE(2101);
    const Json reports = Received(10019, 2);
    EXPECT_EQ(reports.At(0)["record"].ToString(), R"({"cid":3,"sid":1202,"hero":0,"job":0})");
    EXPECT_EQ(reports.At(1)["record"].ToString(), R"({"cid":1,"sid":2101,"hero":0,"job":0})");
}

TEST_F(RequestsTest, TheBattleGMCommandAndTheDeckRenameCarryTheirTextsAlsoWhenEmpty) {
    client->SendBattleGM("addmana", "3");
    // An empty text has to stay in the record as "", and not be dropped as a member without a
    // value.
    client->SendBattleGM("win", "");
    const Json commands = Received(29000, 2);
    EXPECT_EQ(commands.At(0)["record"].ToString(), R"({"cmd":"addmana","info":"3"})");
    EXPECT_EQ(commands.At(1)["record"].ToString(), R"({"cmd":"win","info":""})");
    client->SetDeckName(5, "Tide");
    client->SetDeckName(6, "");
    const Json renamed = Received(10039, 2);
    EXPECT_EQ(renamed.At(0)["record"].ToString(), R"({"did":5,"name":"Tide"})");
    EXPECT_EQ(renamed.At(1)["record"].ToString(), R"({"did":6,"name":""})");
}

TEST_F(RequestsTest, TheSpeedUpAlwaysIgnoresTheQuickBattleAskWhileTheSettingsSendTheStoredFlag) {
    ZRRoot::Instance()->setting = Make<ZRSetting>();
    // Differs from the 0.25 passed to EditSetting, so the check on the second record can tell
    // which source the volume came from.
    ZRRoot::Instance()->setting->bgmVolume = 0.5f;
    // The fractions are quarters, which a float holds exactly, so they can be compared for
    // equality after the trip.
    client->EditSetting(0.25f, 0.75f, true, false, 4);
    client->SetSpeedUp();
    const Json settings = Received(10028, 2);
    const Json& edited = settings.At(0)["record"]["setting"];
    EXPECT_EQ(edited["soundEffect"].AsDouble(), 0.75);
    EXPECT_EQ(edited["kanban"].AsInt(), 4);
    EXPECT_TRUE(edited["disableBGM"].AsBool());
    // A false flag may be left out of the record, so absent and false both pass.
    EXPECT_FALSE(edited.Has("ignoreQBRequest") && edited["ignoreQBRequest"].AsBool());
    const Json& sped = settings.At(1)["record"]["setting"];
    // The speed-up fills its record from the stored setting: 0.5, not the 0.25 that was just sent.
    EXPECT_EQ(sped["backgroundMusic"].AsDouble(), 0.5);
    EXPECT_TRUE(sped["ignoreQBRequest"].AsBool());
    // Outside a PVE battle, the stored PVP choice.
    const bool choice = ZRUserInfo::LoadPVPBattleAccelerate();
    EXPECT_EQ(sped.Has("quickBattle") && sped["quickBattle"].AsBool(), choice);
    // The choice is logged too, once, with the mode in front of the value.
    EXPECT_EQ(TimesLogged(engine::Format("PVP{0}", choice)), 1);
}

TEST_F(RequestsTest, TheReconnectionNamesTheVersionAloneAndTheLogoutTheAccountBeforeForgettingItsToken) {
    client->MainTownReconnect();
    // Kept in a local because the record below is taken from it by reference.
    const Json reconnections = Received(10011, 1);
    const Json& reconnection = reconnections.At(0)["record"];
    EXPECT_EQ(reconnection["version"].AsText(), Util::LoadVersion());
    // The address may be absent or empty, but must not be filled in.
    EXPECT_FALSE(reconnection.Has("ip") && !reconnection["ip"].AsText().empty());

    const Ref<ZRRoot> root = ZRRoot::Instance();
    root->loginToken = "s3cr3t";
    QVClient::QVGameAccountMgr::Ins()->SetUIDLocal("1001");
    client->Logout();
    // The token is forgotten by the time Logout returns, yet the record checked below still
    // carries it. It therefore has to be put into the request before it is cleared.
    EXPECT_EQ(root->loginToken, "");
    const Json logouts = Received(15018, 1);
    const Json& logout = logouts.At(0)["record"];
    EXPECT_EQ(logout.ToString(), R"({"uid":"1001","token":"s3cr3t"})");
}

TEST_F(RequestsTest, TheNameTheGiftCodeAndTheTowerExitCarryTheirValues) {
    client->SetPlayerName("Wren", 2);
    EXPECT_EQ(Received(10047, 1).At(0)["record"].ToString(), R"({"name":"Wren","gender":2})");
    client->GetGiftCodePrize("MOOR-2026");
    EXPECT_EQ(Received(10036, 1).At(0)["record"].ToString(), R"({"giftCode":"MOOR-2026"})");
    client->InfiExitStage();
    // This request is checked for its arrival alone.
    EXPECT_EQ(Received(10101, 1).Items().size(), 1u);
}

TEST_F(RequestsTest, RequestsThatTheScriptsOwnAreHandedToThemWithTheirValuesInOrder) {
    // These calls end as events for the scripts, so they are recorded here and not looked up on
    // the server.
    RecordEvents();
    client->CreatePVERoom(1, 2, 3, 4);
    client->InfiSelBattleReward(5, 6, 7);
    client->InfiSelectJobReq(8);
    client->ReceiveGift();
    // The events have four places, and unused ones are filled with 0. The room request carries the
    // first, fourth and third arguments, so 1, 2, 3, 4 becomes (1,4,3,0); the 2 does not appear in
    // it.
    EXPECT_EQ(TakeEvents(),
              "CreatePVERoomRequest(1,4,3,0) Infi_SendSelReward(5,6,7,0) Infi_SendSelClass(8,0,0,0) "
              "RequestOpenGift()");
}

TEST_F(RequestsTest, ADeckNamedWithAFilteredWordIsRefusedWithAMessageAndNeverSent) {
    RecordEvents();
    const auto deck = Make<QVClient::QVGameDeckMgr::DeckInfo>();
    deck->deckId = 3;
    // The filtered word stands inside a longer name, so the check must find it there and not
    // compare the whole name.
    deck->deckName = "the mudbrains";
    client->EditDeck(deck);
    // The refusal happens within EditDeck: the message box is already recorded when it returns.
    EXPECT_EQ(TakeEvents(), engine::Format("ShowMessageBox({0},{1})", TableString::Get(21), TableString::Get(214)));
    // A later request arrives on its own: the deck went nowhere.
    client->SkipStoryReq(8);
    // Two are awaited, since the constructor's request is the first. Once this one is in, a deck
    // sent earlier would have been there as well.
    Received(15017, 2);
    // A count of 0 is met by the first reading, so this looks at the list without waiting.
    EXPECT_TRUE(Received(10005, 0).Items().empty());
}

TEST_F(RequestsTest, ADeploymentOutsideABattleGoesOutEmptyAndMakesNoBattleRecord) {
    client->BattleBegin(true);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("No battle is running"));
    // Fetched before the steps below, so the record is in hand before the server's error sets off
    // the reconnect.
    const Json received = Received(25006, 1);
    // The server answers with a battle error, which starts a reconnect.
    StepStillUntil([&] {
        transport->Tick();
        return TimesLogged("BattleCommonError Code Is : BATTLE_NOT_EXIST") > 0;
    });
    // This world has no packed panels, so the reconnect cannot show its waiting panel.
    for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::HasSubstr("UI2/Home/UIPanelWaiting"));
    const Json& record = received.At(0)["record"];
    // The argument is still sent, although there is no battle to describe.
    EXPECT_TRUE(record["penalty"].AsBool());
    // An action list that is absent and one that is empty mean the same here.
    EXPECT_FALSE(record.Has("action") && !record["action"].Items().empty());
    EXPECT_FALSE(QVClient::Battle::BattleDataManager::Ins()->IfInBattlePhaseNow());
}

}  // namespace
}  // namespace ZR

// The game-mode operations of the scripts' interface: prize lists, story texts, the tower's choices passed to the
// scripts and its map-effect targets, the RPG stage entry, the report of a finished map event and the development
// dumps.

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "engine/io/file.h"
#include "lua/facades/ui_interface.h"
#include "net/login/zr_net_client.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "player/zr_prize.h"
#include "protocol/records/common.h"
#include "story/pve/pve_map_events.h"
#include "support/game/script_fixture.h"
#include "support/game/ui_root_fixture.h"
#include "tower/infi_map_show_service.h"
#include "tower/ui/panel_infi_tower_base.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"

namespace QVClient {
namespace {

using LuaInterface::UIInterface;

// Wraps the Eventer.CSFireEvent in place when this text runs and passes each call on, so recording
// by the wrapped function still works. The globals box and opened keep the arguments of the latest
// confirm box and legacy panel, which lets a test read fields or run a callback that a printed
// event could not give it.
constexpr auto kBoot = R"lua(
    local fire = Eventer.CSFireEvent
    function Eventer.CSFireEvent(name, params)
        if name == "ShowConfirmBoxForC" then box = params end
        if name == "UIOpenLegacyPanel" then opened = params end
        fire(name, params)
    end
)lua";

// The story rows form a chain: chapter 7 lists section 71, that lists stage group 711, and that
// lists stage 7101, so changing one id means changing the row that points to it. In the Cn rows
// the doubled backslash is read by Lua, which leaves a backslash and an n as two characters in the
// stored text, not a line break.
const std::map<std::string, std::string> kTables = {
    {"Chapter", R"({ ID = 7, Order = 1, Type = "Normal", SectionList = { 71 }, passStageId = 7101 })"},
    {"Section", R"({ SectionID = 71, ID = 1, Order = 1, stageGroup = { 711 }, sectionType = "Main" })"},
    {"StageGroup", R"({ StageGroupID = 711, stageList = { 7101 } })"},
    {"Stage", R"({ ID = 7101, Order = 1, stageType = "DLCStory" })"},
    {"Strings", R"({ ID = 21, Text = "Story" }, { ID = 97, Text = "Read it now?" })"},
    {"InfiDifficulty", R"({ ID = 3, Name = "Steep", Price = 5 })"},
    {"InfiScore", R"({ ID = 8, Score = 40 })"},
    {"Cn", R"({ Cn = "COND", Text = "first\\nsecond\\n" }, { Cn = "PLAIN", Text = "no breaks" })"},
};

class UIInterfaceModesTest : public testing_support::ScriptFixture {
protected:
    // The order matters twice. kBoot stands last in the script because it wraps a function that
    // must exist by then, and the story data manager is initialised after the boot so that the
    // rows of kTables are already in place.
    UIInterfaceModesTest() {
        BootScript(kTables, std::string(kHearingEventer) + kPlayerPlaces + kBoot);
        QVGamePVEBaseDataMgr::Ins()->Init();
    }

    // Keeps the names of the received events in order of arrival, so a test can tell one delivery
    // from two.
    struct Listener final : Object, ZR::Framework::GameEventListener {
        void OnReceive(Ref<ZR::Framework::GameEvent> ge) override { heard.push_back(ge->Name()); }
        std::vector<std::string> heard;
    };
};

TEST_F(UIInterfaceModesTest, PrizeEntriesOfTheScriptsBecomeNewPrizesInTheirOrder) {
    // The first and third entries are equal on purpose. Three prizes in the result show that equal
    // entries are neither merged nor added up.
    const Ref<List<Ref<ZRPrize>>> prizes = UIInterface::PrizeSimplesToZRPrize(Lua<binding::LuaTable>(
        "return { { itemId = 5, count = 2 }, { itemId = 9, count = 1 }, { itemId = 5, count = 2 } }"));
    ASSERT_EQ(prizes->size(), 3u);
    EXPECT_EQ(prizes->at(0)->itemId, 5);
    EXPECT_EQ(prizes->at(1)->itemId, 9);
    EXPECT_EQ(prizes->at(1)->count, 1);
    // The two compared prizes hold the same item and count, so what differs is the object itself:
    // changing one prize must not change the other.
    EXPECT_NE(prizes->at(0), prizes->at(2));
    EXPECT_TRUE(UIInterface::PrizeSimplesToZRPrize(Lua<binding::LuaTable>("return {}"))->empty());
}

TEST_F(UIInterfaceModesTest, TheLastRewardIsListedUntilItIsReset) {
    const Ref<Protocol::PrizeInfoSimple> prize = Make<Protocol::PrizeInfoSimple>();
    for (int32_t item : {3, 4}) {
        const auto line = Make<Protocol::PrizeInfoSimple::PrizeSimple>();
        line->itemId = item;
        line->count = 10;
        prize->prize->push_back(line);
    }
    // The prize information is put straight into the shared manager, where GetPrizeList looks for
    // it and from where ResetPrizeInfo removes it.
    QVGamePVEDataMgr::Ins()->prizeInfo = prize;
    const Ref<List<Ref<ZRPrize>>> first = UIInterface::GetPrizeList();
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(first->at(1)->itemId, 4);
    EXPECT_NE(UIInterface::GetPrizeList(), first);  // a new list each time
    UIInterface::ResetPrizeInfo();
    // After the reset the result is still a list, merely an empty one, so callers can walk it
    // without testing for null.
    EXPECT_TRUE(UIInterface::GetPrizeList()->empty());
}

TEST_F(UIInterfaceModesTest, TowerChoicesAndResultsReachTheScriptsAsTheyWereGiven) {
    // Takes and drops what was recorded during start-up, because the comparison at the end covers
    // the whole record since the last call.
    Heard();
    UIInterface::OpenInfiTreasure();
    // This choice enters through the network client and not through the facade, yet it must land
    // in the same record, between the facade's own calls and with its five values in the order
    // given.
    ZR::ZRNetClient::Instance()->InfiSelectEvt(4, 2, 17, 1, true);
    UIInterface::SelInfiClass(3);
    UIInterface::OpenInfiCardUpgrade(12);
    UIInterface::InfiShowMapBackBtn(false);
    // Numeric events reach the scripts as four numbers: true becomes 1 and the missing fourth
    // value 0, hence (2,5,1,0). In the same way SelInfiClass(3) gives (3,0,0,0), while the
    // selection event above keeps its true as a boolean.
    UIInterface::RPGMapDataMgrParserPVEComplete(2, 5, true);
    EXPECT_EQ(Heard(),
              "UIOpenPanel{UIPanelInfiTreasureNew} Infi_SendSelEvent{4,2,17,1,true} Infi_SendSelClass(3,0,0,0) "
              "UIOpenPanel{UIPanelInfiDeckUpgrade,12} "
              "Infi_ShowMapBackBtn{false} RPGMapDataMgrParserPVEComplete(2,5,1,0)");
}

TEST_F(UIInterfaceModesTest, TheTowerOpensItsPanelsAsLuaPanelsAndAnInnerOneHandsItsHostPanelBack) {
    Heard();
    // One call asks for two panels, the title first and the tower second, and the record fixes
    // that order.
    UIInterface::InfiOpen();
    EXPECT_EQ(Heard(), "UIOpenLegacyPanel{UIPanelInfiTitleNew} UIOpenLegacyPanel{UIPanelInfiTower}");

    int32_t calls = 0;
    // The callback travels to the scripts inside the open parameters. It captures calls by
    // reference, so it has to run before this test returns.
    UIInterface::OpenInfiInnerPanel("UIPanelInfiCamp", [&](const Ref<ZR::PanelInfiTowerBase>& panel) {
        ++calls;
        EXPECT_FALSE(panel);
    });
    // kBoot kept the arguments of the request: opened[1] is the panel name and opened[2] the
    // parameter table that holds callBack.
    EXPECT_EQ(Lua<std::string>("return opened[1]"), "UIPanelInfiCamp");
    // Answers as a panel script would, but with nil. The host callback must still run once and
    // receive a null panel.
    Lua("opened[2].callBack(nil)");
    EXPECT_EQ(calls, 1);
}

TEST_F(UIInterfaceModesTest, AFinishedMapEventIsSentAtOnce) {
    const Ref<Listener> listener = Make<Listener>();
    const auto events = ZR::ZRRoot::Instance()->gameEventSystem;
    // Listeners are filed under the name of the event type, so this one hears of map-event
    // completion.
    events->AddListener(ZR::Framework::GameEvent::Name<ZR::ZRGE_MapEventComplete>(), listener);
    UIInterface::PVEDataSendMessageMapEventComplete();
    // No frame is stepped between sending and checking, so the event must be delivered within the
    // call itself and not queued for a later update.
    EXPECT_EQ(listener->heard.size(), 1u);
    // The event system belongs to the root object and not to this test, so the listener is taken
    // off again when the check is done.
    events->RemoveListener(Ref<ZR::Framework::GameEventListener>(listener));
}

TEST_F(UIInterfaceModesTest, AStoryStageOfTheRPGChaptersAsksFirstAndEntersNothingUntilYes) {
    UIInterface::EnterRPGStage(7101);
    // The title and the question are the texts of rows 21 and 97 in kTables, which shows that the
    // box is filled from the string table.
    EXPECT_EQ(Lua<std::string>("return box[1].title .. '|' .. box[1].text"), "Story|Read it now?");
    // A selected stage id of -1 means that none is chosen. Opening the box must leave it so,
    // because the player may still refuse.
    EXPECT_EQ(QVGamePVEDataMgr::Ins()->CurPVESelectStageID(), -1);
    // Plays the player's yes by calling the stored callback. The stage and its section are
    // selected at this point.
    Lua("box[1].okCb()");
    EXPECT_EQ(QVGamePVEDataMgr::Ins()->CurPVESelectStageID(), 7101);
    // The section is 1 and not 71: the value is not the row's SectionID. Both ID and Order hold 1
    // in that row.
    EXPECT_EQ(QVGamePVEDataMgr::Ins()->CurPVESelectSectionId(), 1);
    UIInterface::EnterRPGStage(4242);
    EXPECT_TRUE(TakeError("EnterRPGStage : no stage 4242"));
}

TEST_F(UIInterfaceModesTest, TowerRowsAreFoundByIdAndAMissIsNil) {
    // These lookups go through the scripts' own path to the facade, so they also show that a
    // returned row lets Lua read its columns by name.
    EXPECT_EQ(Lua<int32_t>("return QVClient.LuaInterface.UIInterface.GetInfiDifficultyByID(3).Price"), 5);
    EXPECT_EQ(Lua<int32_t>("return QVClient.LuaInterface.UIInterface.GetInfiScoreByID(8).Score"), 40);
    // The comparison with nil is made in Lua, because a missing row has to be a real nil there for
    // a script's plain test to work.
    EXPECT_TRUE(Lua<bool>("return QVClient.LuaInterface.UIInterface.GetInfiDifficultyByID(4) == nil"));
    EXPECT_TRUE(Lua<bool>("return QVClient.LuaInterface.UIInterface.GetInfiScoreByID(9) == nil"));
}

TEST_F(UIInterfaceModesTest, ConditionTextsTurnEachBackslashNIntoALineBreak) {
    // The plain getter returns the text as stored, 15 characters with two backslash-n pairs. The
    // condition getter turns each pair into one line break, which leaves 13, and the pair at the
    // very end is converted as well.
    EXPECT_EQ(UIInterface::PVEDataGetText("COND"), "first\\nsecond\\n");
    EXPECT_EQ(UIInterface::PVEDataGetCondStr("COND"), "first\nsecond\n");
    EXPECT_EQ(UIInterface::PVEDataGetCondStr("PLAIN"), "no breaks");
    // An unknown key gives an empty string and no error.
    EXPECT_EQ(UIInterface::PVEDataGetCondStr("MISSING"), "");
}

TEST_F(UIInterfaceModesTest, APackedTextIsLoggedAsItsCompressedBytesInHexadecimal) {
    UIInterface::TestTTTT("the tower stands");
    const std::vector<std::string> logged = TakeErrors();
    // Stops the test when the count is wrong, since the checks below index the first entry.
    ASSERT_EQ(logged.size(), 1u);
    // The packed form opens with the signature "BZh", and every byte is written in lower-case hexadecimal.
    EXPECT_THAT(logged[0], testing::HasSubstr("425a68"));
    // Looks at the whole logged line, so an upper-case letter from A to F in any wording around
    // the digits would fail it too.
    EXPECT_THAT(logged[0], testing::Not(testing::ContainsRegex("[A-F]")));
}

class UIInterfaceModesOnScreenTest : public testing_support::ScriptFixture {
protected:
    // Each step needs the one before: the pack supplies the template, the template gives the
    // object, and its registration comes before the children are looked up, because the names
    // asked for are the keys in the registration block.
    UIInterfaceModesOnScreenTest() {
        BootScript({}, kHearingEventer);
        ui = testing_support::StartUiRoot({{"map.dat", {{"UI/Map", "ui/Map.template.json", kMap}}}});
        const Ref<SceneObject> root = QVAssetMgr::CreateUIGo("UI/Map", ui->GetRootCanvas(E_UICanvasType::Noraml));
        // EXPECT and not ASSERT, since a fatal assertion of the test library returns from its
        // function and cannot be used in a constructor.
        EXPECT_TRUE(root->GetComponent<QVUIPanelInfoReg>()->Register("UI/Map", false, E_UICanvasType::Noraml, "", 0));
        map = root->InstanceId();
        for (const char* name : {"Silver", "Life", "Deck", "Chest"}) {
            handles[name] = QVUIGoCacheMgr::Ins()->GetChild(map, name);
        }
    }

    // Writes the bytes of the text as they are, without a terminating zero, and so suits the
    // comparison of whole files.
    static void WriteTextFile(const std::string& path, const std::string& text) {
        engine::File::Write(path,
                            engine::ByteView(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    }

    // Uses at(), so a name that was not registered in the constructor throws, where operator[]
    // would quietly add a zero handle.
    Ref<engine::UiTransform> RectOf(const char* name) {
        return QVUIGoCacheMgr::Ins()->GetRectTransform(handles.at(name));
    }

    // Chest is registered like its three siblings but has no components, so it is the plain object
    // without a UiTransform that the effect-target test needs.
    static constexpr auto kMap = R"({
        "components": {
            "UiTransform": {"sizeDelta": [400, 300]},
            "QVUIPanelInfoReg": {"Panelname": "Map", "panelRegInfo": {"key": "MapPanel", "sourceGo": "@",
                "m_childCtlRegInfo": [{"key": "Silver", "sourceGo": "@Silver"}, {"key": "Life", "sourceGo": "@Life"},
                                      {"key": "Deck", "sourceGo": "@Deck"}, {"key": "Chest", "sourceGo": "@Chest"}]}}
        },
        "children": [
            {"name": "Silver", "components": {"UiTransform": {}}}, {"name": "Life", "components": {"UiTransform": {}}},
            {"name": "Deck", "components": {"UiTransform": {}}}, {"name": "Chest"}
        ]})";

    Ref<QVUIManager> ui;
    int32_t map = 0;
    std::map<std::string, int32_t> handles;
};

TEST_F(UIInterfaceModesOnScreenTest, EachMapEffectSlotTakesItsOwnArgumentAndAPlainObjectRecordsNone) {
    using Kind = ZR::InfiMapShowService::E_EFXTYPE;
    const Ref<ZR::InfiMapShowService> show = ZR::InfiMapShowService::Instance();
    // Passes Silver in the chest's place first, so the treasure slot holds a target. Without this
    // the later check for an empty slot would also pass if the slot had simply been left alone.
    UIInterface::InfiRefreshEfxTargetPos(handles["Silver"], handles["Life"], handles["Deck"], handles["Silver"]);
    EXPECT_EQ(show->GetTarget(static_cast<int32_t>(Kind::TREASURE)), RectOf("Silver"));
    // The arguments come as resource, life, deck and chest; the slots go silver, card, treasure and life bar.
    UIInterface::InfiRefreshEfxTargetPos(handles["Silver"], handles["Life"], handles["Deck"], handles["Chest"]);
    // Guards the comparison that follows, which two null references would satisfy as well.
    ASSERT_TRUE(RectOf("Silver"));
    EXPECT_EQ(show->GetTarget(static_cast<int32_t>(Kind::SILVER)), RectOf("Silver"));
    EXPECT_EQ(show->GetTarget(static_cast<int32_t>(Kind::CARD)), RectOf("Deck"));
    EXPECT_EQ(show->GetTarget(static_cast<int32_t>(Kind::HPBAR)), RectOf("Life"));
    EXPECT_FALSE(show->GetTarget(static_cast<int32_t>(Kind::TREASURE)));
    // Shows that life and deck are different rectangles; were they the same, the checks above
    // could not notice the two arguments being swapped.
    EXPECT_NE(RectOf("Life"), RectOf("Deck"));
}

TEST_F(UIInterfaceModesOnScreenTest, ReferenceCountDumpsReplaceTheirFilesUnderTheFileRoot) {
    using ZR::Framework::AssetManager;
    const std::string root = AssetManager::fileRootPath();
    // A long filler, meant to outlast the new dump: if the file were written over without being
    // cut first, its tail would remain and the equality checks below would fail.
    const std::string stale(4096, '#');
    for (const char* name : {"/BundleReference.txt", "/ObjectReference.txt"}) WriteTextFile(root + name, stale);
    UIInterface::DumpRefCount();
    const std::string bundles = engine::File::ReadText(root + "/BundleReference.txt");
    EXPECT_THAT(bundles, testing::HasSubstr("map.dat"));
    // Nothing is loaded or released between the dump and this call, so the file and a fresh dump
    // must agree exactly.
    EXPECT_EQ(bundles, AssetManager::DumpBundleReferenceCount());
    EXPECT_EQ(engine::File::ReadText(root + "/ObjectReference.txt"), AssetManager::DumpObjectReferenceCount());

    // The snapshots are the base of the difference and must be taken while the map is still alive.
    // Destroying it then lowers one bundle and one object by one, and each line reads as the
    // change, a tab and the name.
    AssetManager::SaveSnapshotReferenceCount();
    AssetManager::SaveSnapshotObjectReferenceCount();
    QVUIGoCacheMgr::Ins()->Destroy(map, 1);
    UIInterface::DumpSnapShot();
    EXPECT_EQ(engine::File::ReadText(root + "/BundleReferenceDiff.txt"), "-1\tmap.dat\n");
    EXPECT_EQ(engine::File::ReadText(root + "/ObjectReferenceDiff.txt"), "-1\tUI/Map\n");
}

}  // namespace
}  // namespace QVClient

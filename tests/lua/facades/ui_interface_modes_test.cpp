// The game-mode operations of the scripts' interface: prize lists, the tower's choices passed to the scripts, the RPG
// stage entry and the report of a finished map event.

#include <gmock/gmock.h>

#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "lua/facades/ui_interface.h"
#include "net/login/zr_net_client.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "player/zr_prize.h"
#include "protocol/records/common.h"
#include "story/pve/pve_map_events.h"
#include "support/game/script_fixture.h"

namespace QVClient {
namespace {

using LuaInterface::UIInterface;

constexpr auto kBoot = R"lua(
    local fire = Eventer.CSFireEvent
    function Eventer.CSFireEvent(name, params)
        if name == "ShowConfirmBoxForC" then box = params end
        fire(name, params)
    end
)lua";

const std::map<std::string, std::string> kTables = {
    {"Chapter", R"({ ID = 7, Order = 1, Type = "Normal", SectionList = { 71 }, passStageId = 7101 })"},
    {"Section", R"({ SectionID = 71, ID = 1, Order = 1, stageGroup = { 711 }, sectionType = "Main" })"},
    {"StageGroup", R"({ StageGroupID = 711, stageList = { 7101 } })"},
    {"Stage", R"({ ID = 7101, Order = 1, stageType = "DLCStory" })"},
    {"Strings", R"({ ID = 21, Text = "Story" }, { ID = 97, Text = "Read it now?" })"},
};

class UIInterfaceModesTest : public testing_support::ScriptFixture {
protected:
    UIInterfaceModesTest() {
        BootScript(kTables, std::string(kHearingEventer) + kPlayerPlaces + kBoot);
        QVGamePVEBaseDataMgr::Ins()->Init();
    }

    struct Listener final : Object, ZR::Framework::GameEventListener {
        void OnReceive(Ref<ZR::Framework::GameEvent> ge) override { heard.push_back(ge->Name()); }
        std::vector<std::string> heard;
    };
};

TEST_F(UIInterfaceModesTest, PrizeEntriesOfTheScriptsBecomeNewPrizesInTheirOrder) {
    const Ref<List<Ref<ZRPrize>>> prizes = UIInterface::PrizeSimplesToZRPrize(Lua<binding::LuaTable>(
        "return { { itemId = 5, count = 2 }, { itemId = 9, count = 1 }, { itemId = 5, count = 2 } }"));
    ASSERT_EQ(prizes->size(), 3u);
    EXPECT_EQ(prizes->at(0)->itemId, 5);
    EXPECT_EQ(prizes->at(1)->itemId, 9);
    EXPECT_EQ(prizes->at(1)->count, 1);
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
    QVGamePVEDataMgr::Ins()->prizeInfo = prize;
    const Ref<List<Ref<ZRPrize>>> first = UIInterface::GetPrizeList();
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(first->at(1)->itemId, 4);
    EXPECT_NE(UIInterface::GetPrizeList(), first);  // a new list each time
    UIInterface::ResetPrizeInfo();
    EXPECT_TRUE(UIInterface::GetPrizeList()->empty());
}

TEST_F(UIInterfaceModesTest, TowerChoicesAndResultsReachTheScriptsAsTheyWereGiven) {
    Heard();
    ZR::ZRNetClient::Instance()->InfiSelectEvt(4, 2, 17, 1, true);
    UIInterface::SelInfiClass(3);
    UIInterface::OpenInfiCardUpgrade(12);
    UIInterface::InfiShowMapBackBtn(false);
    UIInterface::RPGMapDataMgrParserPVEComplete(2, 5, true);
    EXPECT_EQ(Heard(),
              "Infi_SendSelEvent{4,2,17,1,true} Infi_SendSelClass(3,0,0,0) UIOpenPanel{UIPanelInfiDeckUpgrade,12} "
              "Infi_ShowMapBackBtn{false} RPGMapDataMgrParserPVEComplete(2,5,1,0)");
}

TEST_F(UIInterfaceModesTest, AFinishedMapEventIsSentAtOnce) {
    const Ref<Listener> listener = Make<Listener>();
    const auto events = ZR::ZRRoot::Instance()->gameEventSystem;
    events->AddListener(ZR::Framework::GameEvent::Name<ZR::ZRGE_MapEventComplete>(), listener);
    UIInterface::PVEDataSendMessageMapEventComplete();
    EXPECT_EQ(listener->heard.size(), 1u);
    events->RemoveListener(Ref<ZR::Framework::GameEventListener>(listener));
}

TEST_F(UIInterfaceModesTest, AStoryStageOfTheRPGChaptersAsksFirstAndEntersNothingUntilYes) {
    UIInterface::EnterRPGStage(7101);
    EXPECT_EQ(Lua<std::string>("return box[1].title .. '|' .. box[1].text"), "Story|Read it now?");
    EXPECT_EQ(QVGamePVEDataMgr::Ins()->CurPVESelectStageID(), -1);
    Lua("box[1].okCb()");
    EXPECT_EQ(QVGamePVEDataMgr::Ins()->CurPVESelectStageID(), 7101);
    EXPECT_EQ(QVGamePVEDataMgr::Ins()->CurPVESelectSectionId(), 1);
    UIInterface::EnterRPGStage(4242);
    EXPECT_TRUE(TakeError("EnterRPGStage : no stage 4242"));
}

}  // namespace
}  // namespace QVClient

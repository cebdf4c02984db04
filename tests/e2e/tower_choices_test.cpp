// A run through the tower in which the player takes something other than the first offer on every screen, against the
// stand-in server: the second class, the second hero (each hero stands on the model stage while she is marked) and the
// second difficulty; in the start shop the second goods (and, back home and in again, the shop as the server keeps
// it), a new offer, and the third goods of that one; on the map, past the battle and the event's fight, the pedlar's
// second card, the only one that the silver left can pay, and the chest's treasure for the second that the run holds.
// After each choice the server's run holds it, and the client's counters show the silver, the deck and the treasures
// that the server keeps; the class's own cards are in the deck, the start shop and the pedlar. The run ends at the
// boss, whose end the tower tells, and it opens at its entry again.

#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/ui/controls/control.h"
#include "support/game/tower_driver.h"
#include "tower/infi_map_show_service.h"
#include "tower/ui/infi_event_option.h"
#include "tower/ui/infi_map_item_new.h"
#include "tower/ui/infi_model.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace testing_support {
namespace {

class TowerChoicesTest : public TowerDriver {
protected:
    /// The panel is open, and no request of the tower's is on its way.
    static bool ShownAndSettled(std::string_view panel) { return Open(panel) && Settled(); }

    /// The offers that a choice screen shows, by their names, in order.
    static std::vector<std::string> Offers(std::string_view panel, std::string_view item, int places) {
        std::vector<std::string> shown;
        for (int place = 1; place <= places; ++place) {
            const std::string key = engine::Format("{0}{1}", item, place);
            const Ref<SceneObject> widget = Widget(panel, key);
            if (widget && widget->IsActiveInHierarchy()) shown.push_back(Text(panel, key + "Name"));
        }
        return shown;
    }

    static bool Clickable(std::string_view panel, std::string_view key) {
        const Ref<SceneObject> widget = Widget(panel, key);
        const Ref<engine::Control> control = widget ? widget->GetComponent<engine::Control>() : nullptr;
        return control && control->Interactable() && widget->IsActiveInHierarchy();
    }

    static bool Marked(std::string_view panel, int place) {
        const Ref<SceneObject> mark = Widget(panel, engine::Format("Choice{0}Mark", place));
        return mark && mark->IsActiveInHierarchy();
    }

    /// The template of the hero's model that the tower's model stage shows, once it has been made.
    static std::string ModelShown() {
        const std::vector<Ref<ZR::InfiModel>> stages = SceneObject::FindComponents<ZR::InfiModel>();
        if (stages.size() != 1 || !stages[0]->modelTag) return "";
        std::string shown;
        for (int32_t index = 0; index < stages[0]->modelTag->ChildCount(); ++index) {
            const Ref<SceneObject> model = stages[0]->modelTag->Child(index)->GetSceneObject();
            if (!model->IsActiveInHierarchy()) continue;
            const std::string name(model->Name());
            shown += (shown.empty() ? "" : " ") + name.substr(0, name.find('#'));
        }
        return shown;
    }

    /// Marks the offer at that place, checks what the screen tells of it, and takes it; the server's answer opens the
    /// next screen.
    void Choose(std::string_view panel, int place, std::string_view detail, std::string_view picture) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, engine::Format("Choice{0}", place)));
        Step(2);
        EXPECT_TRUE(Marked(panel, place));
        EXPECT_FALSE(Marked(panel, 1));
        EXPECT_EQ(Text(panel, "Detail"), detail);
        StepSeconds(0.5f);
        Screenshot(picture);
        ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, "Confirm"));
        ASSERT_TRUE(StepUntil([panel] { return !Open(panel) && Settled(); }, 1200)) << panel << " stays open";
    }

    /// Buys the goods at that place of the shop, and waits until the server's silver has reached the counter.
    void Buy(int place, int silverLeft) {
        const std::string goods = engine::Format("Goods{0}", place);
        ASSERT_TRUE(Clickable("UIPanelInfiShop", goods)) << goods << " cannot be bought";
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", goods));
        ASSERT_TRUE(StepUntil([silverLeft] { return Settled() && Silver() == silverLeft; }, 1200))
            << "the silver stays at " << Silver();
        Step(2);
        EXPECT_EQ(Run()["silver"].AsInt(), silverLeft);
        EXPECT_EQ(Text("UIPanelInfiShop", goods + "Price"), "已售出");
        ExpectTheCountersShowTheServersRun();
    }

    static int Silver() { return Lua<int>("return ZR.InfiAssetService.Instance.Silver"); }

    void ExpectTheCountersShowTheServersRun() {
        const engine::Json run = Run();
        EXPECT_EQ(Text("UIPanelInfiTower", "Silver"), engine::Format("银币 {0}", run["silver"].AsInt()));
        EXPECT_EQ(Text("UIPanelInfiTower", "Deck"), engine::Format("牌库 {0}", run["cards"].Size()));
        EXPECT_EQ(Text("UIPanelInfiTower", "Treasure"),
                  engine::Format("宝物 {0}", run["spellEquips"].Size() + run["souls"].Size()));
    }

    void WinTheBattle(int expectedAfter) {
        ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap([this](int32_t) {
            FillTheBoard();
            return false;
        }));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_TRUE(StepUntil([expectedAfter] { return State() == expectedAfter && Settled(); }, 2400));
    }

    /// The chest's ember pouch, for the second of the two treasures that the run began with, picked on the treasure
    /// view.
    void TakeTheChestForTheSecondTreasure() {
        const auto tile = [] {
            const int32_t handle =
                Lua<int32_t>("local view = UI.open.UIPanelInfiTreasureNew return view and view.heldTiles[2] or 0");
            const Ref<QVClient::QVUIGoCache> entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
            return entry ? entry->sourceObj() : nullptr;
        };
        ASSERT_TRUE(StepUntil([&] { return tile() != nullptr; }, 600));
        Mouse().Click(tile());
        Step(2);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Confirm"));
        ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    }

    /// The cairn's event, whose guardian the player fights rather than leave silver, the first of its options (the
    /// others open the deck's and the treasures' views). The battle's win leaves the level, and the tower comes back at
    /// its map.
    void FaceTheGuardian() {
        ASSERT_TRUE(StepUntil([] { return OptionButton(3) != nullptr; }, 600));
        StepSeconds(1.1f);  // the send lock
        Mouse().Click(OptionButton(3));
        ASSERT_NO_FATAL_FAILURE(WinTheBattle(kMap));
        EXPECT_FALSE(Run()["entered"].AsBool());
    }
};

TEST_F(TowerChoicesTest, ARunThatTakesOtherThanTheFirstOfferEverywhereIsKeptByTheServerAndShownAsItKeepsIt) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return ShownAndSettled("UIPanelInfiEntry"); }, 1200));
    ASSERT_NO_FATAL_FAILURE(WatchTheEntryStory("tower-choices-story"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiEntry", "Confirm"));

    // The classes that the host keeps from the entry, by their rows; the first is marked until another is.
    ASSERT_TRUE(StepUntil([] { return ShownAndSettled("UIPanelInfiSelClass"); }, 1200));
    EXPECT_THAT(Lua<std::string>("local l = ZR.InfiProcedureService.Instance.AvailableClassIdList "
                                 "return l[0] .. ' ' .. l[1]"),
                "1 2");
    EXPECT_THAT(Offers("UIPanelInfiSelClass", "Choice", 3), testing::ElementsAre("荒原", "潮滩"));
    EXPECT_TRUE(Marked("UIPanelInfiSelClass", 1));
    // Each class's description is told once, beside the mark; its row names the heroes whose own class it is.
    EXPECT_EQ(Text("UIPanelInfiSelClass", "Choice1Note"), "雷恩的职业");
    EXPECT_EQ(Text("UIPanelInfiSelClass", "Choice2Note"), "塔姆辛的职业");
    EXPECT_EQ(Text("UIPanelInfiSelClass", "Detail"), "高地荒原上耐心的人们。");
    ASSERT_NO_FATAL_FAILURE(Choose("UIPanelInfiSelClass", 2, "读懂盐沼潮汐的人。", "tower-class"));
    EXPECT_EQ(Run()["job"].AsInt(), 2);
    EXPECT_EQ(Lua<int>("return ZR.InfiCharService.Instance.CurClass"), 2);

    // The class's heroes, its own first; each stands on the model stage while she is marked.
    ASSERT_TRUE(StepUntil([] { return ShownAndSettled("UIPanelInfiSelHero"); }, 1200));
    EXPECT_THAT(Offers("UIPanelInfiSelHero", "Choice", 3), testing::ElementsAre("塔姆辛", "雷恩"));
    EXPECT_EQ(Text("UIPanelInfiSelHero", "Choice1Note"), "潮滩");
    ASSERT_TRUE(StepUntil([] { return ModelShown() == "UI2/Tower/Models/Tamsin"; }, 600)) << ModelShown();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiSelHero", "Choice2"));
    ASSERT_TRUE(StepUntil([] { return ModelShown() == "UI2/Tower/Models/Wren"; }, 600)) << ModelShown();
    ASSERT_NO_FATAL_FAILURE(Choose("UIPanelInfiSelHero", 2, "她熟知穿过沼泽的每一条安全小路。", "tower-hero"));
    EXPECT_EQ(Run()["hero"].AsInt(), 1);
    EXPECT_EQ(Lua<int>("return ZR.InfiCharService.Instance.CurHero"), 1);

    // The difficulties of the table; the second is chosen, and the camps will tell of it.
    ASSERT_TRUE(StepUntil([] { return ShownAndSettled("UIPanelInfiSelDifficulty"); }, 1200));
    EXPECT_THAT(Offers("UIPanelInfiSelDifficulty", "Choice", 3), testing::ElementsAre("提灯", "浓雾"));
    ASSERT_NO_FATAL_FAILURE(
        Choose("UIPanelInfiSelDifficulty", 2, "营火烧得很低。\n营地少回复 10% 的生命。", "tower-difficulty"));
    EXPECT_EQ(Run()["difficulty"].AsInt(), 2);
    EXPECT_EQ(Lua<int>("return InfiFunctionMgr.GetCurrentDifficulty()"), 2);

    // The start shop: its goods priced by the price table against the run's 100 silver, a card of the class first.
    ASSERT_TRUE(StepUntil([] { return ShownAndSettled("UIPanelInfiShop"); }, 1200));
    EXPECT_EQ(State(), 4);
    EXPECT_THAT(Offers("UIPanelInfiShop", "Goods", 4), testing::ElementsAre("捕鳗人", "沼光", "暖魂"));
    EXPECT_EQ(Text("UIPanelInfiShop", "Goods2Price"), "30 银币");
    EXPECT_EQ(Text("UIPanelInfiShop", "Goods3Price"), "45 银币");
    EXPECT_EQ(Text("UIPanelInfiShop", "Goods3Kind"), "宝物");
    EXPECT_EQ(Text("UIPanelInfiShop", "RefreshText"), "换一批：10");
    ASSERT_NO_FATAL_FAILURE(Buy(2, 70));
    EXPECT_FALSE(Clickable("UIPanelInfiShop", "Goods2"));
    StepSeconds(0.5f);
    Screenshot("tower-start-shop");

    // Left for the home screen and entered again, the tower finds its start shop as the server keeps it.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_FALSE(Open("UIPanelInfiShop"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return ShownAndSettled("UIPanelInfiShop"); }, 1200));
    EXPECT_EQ(Text("UIPanelInfiShop", "Goods2Price"), "已售出");
    EXPECT_TRUE(Clickable("UIPanelInfiShop", "Goods1"));
    ExpectTheCountersShowTheServersRun();

    // A new offer, once; the shop has no second.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Refresh"));
    ASSERT_TRUE(StepUntil([] { return Settled() && Silver() == 60; }, 1200));
    Step(2);
    EXPECT_EQ(Run()["refreshes"].AsInt(), 1);
    EXPECT_THAT(Offers("UIPanelInfiShop", "Goods", 4), testing::ElementsAre("荒地雄鹿", "泥滩蟹", "沼泽猎犬"));
    EXPECT_EQ(Text("UIPanelInfiShop", "RefreshText"), "不能再换了");
    EXPECT_FALSE(Clickable("UIPanelInfiShop", "Refresh"));
    ASSERT_NO_FATAL_FAILURE(Buy(3, 30));
    // What is left costs all the silver that is left, and can still be paid.
    EXPECT_TRUE(Clickable("UIPanelInfiShop", "Goods1"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));
    EXPECT_EQ(Run()["state"].AsText(), "TMap");
    ExpectTheCountersShowTheServersRun();

    // The battle, and the event's fight.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(1, kMap));
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(kMap));
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(2, kEvent));
    ASSERT_NO_FATAL_FAILURE(FaceTheGuardian());

    // The pedlar, whose first card is the class's: of its cards only the second is within the silver left.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(3, kShop));
    ASSERT_TRUE(StepUntil([] { return ShownAndSettled("UIPanelInfiShop"); }, 1200));
    EXPECT_THAT(Offers("UIPanelInfiShop", "Goods", 4), testing::ElementsAre("苦咸药水", "沼光", "荒地雄鹿"));
    EXPECT_EQ(Text("UIPanelInfiShop", "Goods2Price"), "28 银币");
    EXPECT_EQ(Text("UIPanelInfiShop", "Goods2Note"), "费用 1\n原价 35 银币");
    EXPECT_FALSE(Widget("UIPanelInfiShop", "Refresh")->IsActiveInHierarchy());
    for (const char* dear : {"Goods1", "Goods3"}) EXPECT_FALSE(Clickable("UIPanelInfiShop", dear)) << dear;
    StepSeconds(0.5f);
    Screenshot("tower-pedlar");
    ASSERT_TRUE(Clickable("UIPanelInfiShop", "Goods2"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Goods2"));
    ASSERT_TRUE(StepUntil([] { return Settled() && Silver() == 2; }, 1200)) << "the silver stays at " << Silver();
    // The cards that are left move up.
    ASSERT_TRUE(StepUntil([] { return Offers("UIPanelInfiShop", "Goods", 4).size() == 2; }, 600));
    EXPECT_THAT(Offers("UIPanelInfiShop", "Goods", 4), testing::ElementsAre("苦咸药水", "荒地雄鹿"));
    ExpectTheCountersShowTheServersRun();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));

    // The server kept every choice and every purchase.
    const engine::Json run = Run();
    EXPECT_EQ((std::tuple{run["job"].AsInt(), run["hero"].AsInt(), run["difficulty"].AsInt()}), std::tuple(2, 1, 2));
    EXPECT_EQ(run["bought"].ToString(), R"([["start",2001],["start",1001],["pedlar",2001,0]])");
    // The class's own card, 1206, came with the deck.
    EXPECT_EQ(run["cards"].ToString(), "[1001,1001,1002,1003,1206,2001,1001,2001]");

    // The camp, the chest and the boss, after which the tower stands at its entry again.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(4, kCamp));
    ASSERT_TRUE(StepUntil([] { return Widget("UIPanelInfiCamp", "Leave") != nullptr; }, 600));
    // The fog's camps give back 10% less of the 60 life: 20% of it.
    EXPECT_THAT(Lua<std::string>("return ZR.InfiCampService.Instance:GetRecoverShowText()"),
                testing::HasSubstr("共 12 点生命"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiCamp", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(5, kChest));
    ASSERT_NO_FATAL_FAILURE(TakeTheChestForTheSecondTreasure());
    EXPECT_EQ(Run()["spellEquips"].ToString(), "[10,7]");
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(6, kMap));
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(kBattleResult));
    EXPECT_EQ(Run()["state"].AsText(), "TBegin");
    // The tower tells the run won before the next round's entry.
    EXPECT_EQ(Text("UIPanelInfiResult", "Title"), "登顶");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiResult", "Continue"));
    ASSERT_TRUE(StepUntil([] { return Widget("UIPanelInfiEntry", "Confirm") != nullptr && Settled(); }, 1200));

    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
}

}  // namespace
}  // namespace testing_support

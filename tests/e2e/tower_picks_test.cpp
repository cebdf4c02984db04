// The tower's deck view and treasure view in a run, against the stand-in server. The cairn's option that takes a card
// opens the deck view, where "Back" leaves the options as they were; the third card is picked there and leaves the
// deck. The drowned chest opens the treasure view, where both of the run's slots are taken, and the second treasure is
// given up for the chest's. The server keeps each pick, and the counters and both views, opened from the counters,
// show the deck and the treasures as it keeps them. In another run the cairn's option that tempers a card opens the
// deck view, where only a card that tempering makes more of can be picked, and the card tempered stands beside what it
// becomes before the choice goes out. In a third, the soul that the cairn offers goes to the run beside its spell
// treasures, with no slot given up. Each tile names its card over the middle of its figures. At each of the sample's
// window sizes, both views open from the counters with their sheets and buttons in the window, and the tempering's
// sheet, over the deck view, cuts across none of the deck view's buttons.

#include <cctype>
#include <functional>
#include <limits>
#include <map>

#include <gmock/gmock.h>

#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/scene/physics/collider.h"
#include "engine/sequence/director.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "support/game/tower_driver.h"
#include "support/game/window_layout.h"
#include "tower/infi_map_show_service.h"
#include "tower/ui/infi_event_option.h"
#include "tower/ui/infi_map_item_new.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace testing_support {
namespace {

class TowerPicksTest : public TowerDriver {
protected:
    using TowerDriver::TowerDriver;

    static std::vector<int> Numbers(const engine::Json& list) {
        std::vector<int> numbers;
        for (const engine::Json& item : list.Items()) numbers.push_back(static_cast<int>(item.AsInt()));
        return numbers;
    }

    static Ref<SceneObject> ObjectOf(int32_t handle) {
        const Ref<QVClient::QVUIGoCache> entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
        return entry ? entry->sourceObj() : nullptr;
    }

    /// The deck view's tile that shows the card at that place of the run's deck, counted from 1; none while it shows
    /// none.
    static Ref<SceneObject> DeckTile(int place) {
        return ObjectOf(Lua<int32_t>(engine::Format(R"(local view = UI.open.UIPanelInfiDeckView
            for item, shown in pairs(view and view.shown or {{}}) do if shown == {0} then return item end end
            return 0)",
                                                    place)));
    }

    /// The captions of the deck view's tiles, in the deck's order.
    static std::vector<std::string> DeckShown() {
        std::vector<std::string> captions;
        const int count = Lua<int>("local view = UI.open.UIPanelInfiDeckView return view and #view.cards or 0");
        for (int place = 1; place <= count; ++place) {
            captions.push_back(Lua<std::string>(engine::Format(R"(local view = UI.open.UIPanelInfiDeckView
                for item, shown in pairs(view.shown) do
                    if shown == {0} then
                        local UIInterface = QVClient.LuaInterface.UIInterface
                        return UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(item, "Caption"))
                    end
                end
                return "")",
                                                               place)));
        }
        return captions;
    }

    /// The captions of the treasure view's held tiles, in its order.
    static std::string TreasuresShown() {
        return Lua<std::string>(
            R"(local view, UIInterface = UI.open.UIPanelInfiTreasureNew, QVClient.LuaInterface.UIInterface
            local captions = {}
            for _, tile in ipairs(view and view.heldTiles or {}) do
                table.insert(captions, UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(tile, "Caption")))
            end
            return table.concat(captions, ", "))");
    }

    static Ref<SceneObject> HeldTile(int place) {
        return ObjectOf(Lua<int32_t>(engine::Format(
            "local view = UI.open.UIPanelInfiTreasureNew return view and view.heldTiles[{0}] or 0", place)));
    }

    /// The screen's rectangle around the widget's corners.
    static engine::Rect OnScreen(const Ref<SceneObject>& widget) {
        engine::Canvas::UpdateAll();
        const Ref<engine::UiTransform> rect = engine::Cast<engine::UiTransform>(widget->GetTransform());
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(widget);
        const Ref<engine::Camera> camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
        constexpr float kFar = std::numeric_limits<float>::max();
        engine::Vec2 low{kFar, kFar}, high{-kFar, -kFar};
        for (const engine::Vec3& corner : rect->WorldCorners()) {
            const engine::Vec2 spot = engine::UiTransform::WorldToScreen(corner, camera);
            low = engine::Vec2::Min(low, spot);
            high = engine::Vec2::Max(high, spot);
        }
        return engine::Rect::FromMinMax(low, high);
    }

    /// A card's tile shows its name and its figures each over the tile's middle, in screen pixels.
    static void ExpectNameOverTheFigures(const Ref<SceneObject>& tile) {
        ASSERT_TRUE(tile);
        const float middle = OnScreen(tile).Center().x;
        const Ref<engine::Canvas> canvas = engine::Canvas::Around(tile);
        for (const char* part : {"Caption", "Figures"}) {
            const Ref<engine::Label> label = tile->FindChild(part)->GetComponent<engine::Label>();
            const engine::Rect ink = label->TextBounds();
            const engine::Vec3 inkCentre =
                label->GetTransform()->LocalToWorldPoint({ink.Center().x, ink.Center().y, 0});
            EXPECT_NEAR(engine::UiTransform::WorldToScreen(inkCentre, canvas->EventCamera()).x, middle, 1.5f)
                << part << " \"" << label->Text() << "\" stands off the middle of its tile";
        }
    }

    /// The tempering's sheet lies clear of the deck view's button beneath it, or covers it wholly: its edge cuts
    /// across none.
    static void ExpectTheUpgradeClearOf(std::string_view key) {
        const Ref<SceneObject> confirm = Widget("UIPanelInfiDeckUpgrade", "Confirm");
        const Ref<SceneObject> beneath = Widget("UIPanelInfiDeckView", key);
        ASSERT_TRUE(confirm && beneath);
        if (!beneath->IsActiveInHierarchy()) return;
        const engine::Rect sheet = OnScreen(confirm->Parent()), button = OnScreen(beneath);
        const bool covered = button.x >= sheet.x && button.XMax() <= sheet.XMax() && button.y >= sheet.y &&
                             button.YMax() <= sheet.YMax();
        EXPECT_TRUE(covered || !sheet.Overlaps(button))
            << "the tempering's sheet, " << sheet.y << " to " << sheet.YMax() << ", cuts across the deck view's " << key
            << ", " << button.y << " to " << button.YMax();
    }

    /// The entry, and the choices before the map, as their screens mark them first.
    void ReachTheMap() {
        ASSERT_NO_FATAL_FAILURE(EnterAsWren());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
        ASSERT_NO_FATAL_FAILURE(WatchTheEntryStory("tower-story"));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiEntry", "Confirm"));
        ASSERT_NO_FATAL_FAILURE(TakeTheFirstChoicesOfTheRun());
        ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    }

    void WinTheBattle() {
        ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap([this](int32_t) {
            FillTheBoard();
            return false;
        }));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 2400));
    }

    /// From the home screen to the cairn's options, through the map's first battle.
    void ReachTheCairn() {
        Servers().PickBattleScenario("short");
        ASSERT_NO_FATAL_FAILURE(ReachTheMap());
        ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
        ASSERT_NO_FATAL_FAILURE(WinTheBattle());
        ASSERT_NO_FATAL_FAILURE(ChooseLevel(2, kEvent));
        ASSERT_TRUE(StepUntil([] { return OptionButton(kTemper) != nullptr; }, 600));
        StepSeconds(1.1f);  // the send lock
    }

    /// Of the cairn's options, as they show: the one that takes a card of the deck.
    static constexpr size_t kLeaveACard = 1, kTakeTheSoul = 2, kTemper = 4;
};

TEST_F(TowerPicksTest, TheCardAndTheTreasurePickedOtherThanFirstAreKeptByTheServerAndShownAsItKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(ReachTheCairn());
    EXPECT_EQ(Numbers(Run()["spellEquips"]), (std::vector<int>{10, 11}));

    // The cairn: its option that takes a card opens the deck view, whose "Back" leaves the options as they were.
    Mouse().Click(OptionButton(kLeaveACard));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiDeckView") && DeckTile(5) != nullptr; }, 600));
    EXPECT_EQ(Text("UIPanelInfiDeckView", "Title"), "留下一张牌");
    // The moor's cards, and the class's own.
    EXPECT_THAT(DeckShown(), testing::ElementsAre("沼泽猎犬", "沼泽猎犬", "鬼火", "荒地雄鹿", "杓鹬斥候"));
    EXPECT_FALSE(ConfirmEnabled("UIPanelInfiDeckView"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiDeckView", "Back"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiDeckView"); }, 60));
    EXPECT_EQ(State(), kEvent);
    EXPECT_EQ(Received(10086), 0u);

    StepSeconds(1.1f);
    ASSERT_TRUE(OptionButton(kLeaveACard));
    Mouse().Click(OptionButton(kLeaveACard));
    ASSERT_TRUE(StepUntil([] { return DeckTile(3) != nullptr; }, 600));
    Mouse().Click(DeckTile(3));
    ASSERT_TRUE(StepUntil([] { return Text("UIPanelInfiDeckView", "Status") == "留下它：鬼火"; }, 60));
    StepSeconds(0.3f);
    Screenshot("tower-deck-view");
    for (int place = 1; place <= 5; ++place) {
        SCOPED_TRACE(place);
        ASSERT_NO_FATAL_FAILURE(ExpectNameOverTheFigures(DeckTile(place)));
    }
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiDeckView", "Confirm"));
    // The server's verdict closes the view, and the event tells the outcome.
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiDeckView") && Settled(); }, 600));
    EXPECT_EQ(Numbers(Run()["cards"]), (std::vector<int>{1001, 1001, 1003, 1102}));
    EXPECT_EQ(Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex"), 1);
    EXPECT_EQ(Text("UIPanelInfiTower", "Deck"), "牌库 4");
    ASSERT_TRUE(StepUntil([] { return OptionButton(0) && !OptionButton(1); }, 600));
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 600));

    // On to the chest, past the pedlar, left without buying, and the peat fire.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(3, kShop));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiShop"); }, 600));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(4, kCamp));
    ASSERT_TRUE(StepUntil([] { return Widget("UIPanelInfiCamp", "Leave") != nullptr; }, 600));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiCamp", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));

    // The chest: both slots are taken, so the treasure to give up is the pick; the second is picked.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(5, kChest));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiTreasureNew") && HeldTile(2) != nullptr; }, 600));
    EXPECT_EQ(Text("UIPanelInfiTreasureNew", "Title"), "一只沉没的箱子");
    EXPECT_EQ(TreasuresShown(), "泥炭灯, 芦苇护符");
    EXPECT_EQ(Text("UIPanelInfiTreasureNew", "Status"), "两个栏位都满了：选出要放弃的宝物");
    EXPECT_FALSE(ConfirmEnabled("UIPanelInfiTreasureNew"));
    Mouse().Click(HeldTile(2));
    ASSERT_TRUE(StepUntil([] { return Text("UIPanelInfiTreasureNew", "Status") == "放弃芦苇护符来换它"; }, 60));
    StepSeconds(0.3f);
    Screenshot("tower-treasure-view");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Confirm"));
    // The take is followed by the way out, whose answer closes the view and brings the map back.
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiTreasureNew") && State() == kMap && Settled(); }, 1200));
    const engine::Json run = Run();
    EXPECT_EQ(Numbers(run["spellEquips"]), (std::vector<int>{10, 7}));
    EXPECT_FALSE(run["entered"].AsBool());
    EXPECT_EQ(Text("UIPanelInfiTower", "Treasure"), "宝物 2");

    // The counters open both views, which show what the server keeps.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Treasure"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiTreasureNew") && HeldTile(2) != nullptr; }, 120));
    EXPECT_EQ(Text("UIPanelInfiTreasureNew", "Title"), "你的宝物");
    EXPECT_EQ(TreasuresShown(), "泥炭灯, 余烬袋");
    EXPECT_FALSE(Widget("UIPanelInfiTreasureNew", "Confirm")->IsActiveInHierarchy());
    StepSeconds(0.3f);
    Screenshot("tower-treasures");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Leave"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiTreasureNew"); }, 60));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Deck"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiDeckView") && DeckTile(4) != nullptr; }, 120));
    EXPECT_EQ(Text("UIPanelInfiDeckView", "Title"), "你的卡组");
    EXPECT_THAT(DeckShown(), testing::ElementsAre("沼泽猎犬", "沼泽猎犬", "荒地雄鹿", "杓鹬斥候"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiDeckView", "Back"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiDeckView"); }, 60));
    EXPECT_EQ(State(), kMap);
}

TEST_F(TowerPicksTest, TheCardTemperedIsPickedFromTheDeckAndShownBesideWhatItBecomesBeforeTheChoiceGoesOut) {
    ASSERT_NO_FATAL_FAILURE(ReachTheCairn());
    Mouse().Click(OptionButton(kTemper));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiDeckView") && DeckTile(4) != nullptr; }, 600));
    EXPECT_EQ(Text("UIPanelInfiDeckView", "Title"), "淬炼一张牌");
    // The will-o'-the-wisp is as strong as it goes; the heath stag is not.
    Mouse().Click(DeckTile(3));
    ASSERT_TRUE(StepUntil([] { return Text("UIPanelInfiDeckView", "Status") == "鬼火已经强到头了"; }, 60));
    EXPECT_FALSE(ConfirmEnabled("UIPanelInfiDeckView"));
    Mouse().Click(DeckTile(4));
    ASSERT_TRUE(StepUntil([] { return ConfirmEnabled("UIPanelInfiDeckView"); }, 60));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiDeckView", "Confirm"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiDeckUpgrade"); }, 60));
    Step(2);
    EXPECT_EQ(
        Lua<std::string>(R"(local UIInterface, panel = QVClient.LuaInterface.UIInterface, UI.open.UIPanelInfiDeckUpgrade
        local function caption(key) return UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(panel:Child(key), "Caption")) end
        return caption("Before") .. " > " .. caption("After"))"),
        "荒地雄鹿 > 巨角荒地雄鹿");
    EXPECT_EQ(Received(10086), 0u);
    StepSeconds(0.3f);
    Screenshot("tower-deck-upgrade");
    for (const char* key : {"Confirm", "Back"}) ASSERT_NO_FATAL_FAILURE(ExpectTheUpgradeClearOf(key));
    for (const char* tile : {"Before", "After"}) {
        ASSERT_NO_FATAL_FAILURE(ExpectNameOverTheFigures(Widget("UIPanelInfiDeckUpgrade", tile)));
    }
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiDeckUpgrade", "Confirm"));
    ASSERT_TRUE(
        StepUntil([] { return !Open("UIPanelInfiDeckView") && !Open("UIPanelInfiDeckUpgrade") && Settled(); }, 600));
    EXPECT_EQ(Numbers(Run()["cards"]), (std::vector<int>{1001, 1001, 1002, 1102, 1004}));
    EXPECT_EQ(Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex"), 4);
    EXPECT_EQ(Lua<int>("return TowerRun.cards[5].id"), 1004);
}

TEST_F(TowerPicksTest, TheSoulOnOfferIsTakenOnTheTreasureViewWithNoSlotGivenUp) {
    ASSERT_NO_FATAL_FAILURE(ReachTheCairn());
    Mouse().Click(OptionButton(kTakeTheSoul));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiTreasureNew") && HeldTile(2) != nullptr; }, 600));
    EXPECT_EQ(Text("UIPanelInfiTreasureNew", "Title"), "荒原的馈赠");
    EXPECT_EQ(Text("UIPanelInfiTreasureNew", "Status"), "它不占栏位");
    EXPECT_TRUE(ConfirmEnabled("UIPanelInfiTreasureNew"));
    // The run's treasures are not the pick: a click on one changes nothing.
    Mouse().Click(HeldTile(1));
    Step(2);
    EXPECT_EQ(Text("UIPanelInfiTreasureNew", "Status"), "它不占栏位");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Confirm"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiTreasureNew") && Settled(); }, 600));
    const engine::Json run = Run();
    EXPECT_EQ(Numbers(run["souls"]), (std::vector<int>{8}));
    EXPECT_EQ(Numbers(run["spellEquips"]), (std::vector<int>{10, 11}));
    EXPECT_EQ(Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex"), 2);
    EXPECT_EQ(Text("UIPanelInfiTower", "Treasure"), "宝物 3");
    // The host's checks of the run now find the soul.
    EXPECT_TRUE(Lua<bool>("return ZR.InfiAssetService.Instance:HasSoul()"));
}

struct WindowSize {
    int32_t width, height;
    const char* name;
};

class TowerViewsInViewTest : public TowerPicksTest, public testing::WithParamInterface<WindowSize> {
protected:
    TowerViewsInViewTest() : TowerPicksTest(GetParam().width, GetParam().height) {}

    /// Every corner of the panel's widget lies in the window.
    static void ExpectInTheWindow(std::string_view panel, std::string_view key) {
        const Ref<SceneObject> widget = Widget(panel, key);
        ASSERT_TRUE(widget) << panel << " has no " << key;
        const engine::Rect spot = OnScreen(widget);
        EXPECT_TRUE(spot.x >= -0.5f && spot.XMax() <= GetParam().width + 0.5f && spot.y >= -0.5f &&
                    spot.YMax() <= GetParam().height + 0.5f)
            << key << " of " << panel << " reaches " << spot.x << ", " << spot.y << " to " << spot.XMax() << ", "
            << spot.YMax();
    }
};

TEST_P(TowerViewsInViewTest, BothViewsOpenFromTheCountersWithTheirSheetsInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ReachTheMap());
    for (const char* counter : {"Silver", "Life", "Deck", "Treasure"}) {
        ASSERT_NO_FATAL_FAILURE(ExpectInTheWindow("UIPanelInfiTower", counter));
    }
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Deck"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiDeckView") && DeckTile(4) != nullptr; }, 120));
    for (const char* key : {"Title", "Cards", "Back"})
        ASSERT_NO_FATAL_FAILURE(ExpectInTheWindow("UIPanelInfiDeckView", key));
    StepSeconds(0.3f);
    Screenshot(engine::Format("tower-deck-{0}", GetParam().name));
    // The tempering of the heath stag, as a shop's or a camp's would open it over the deck view.
    Lua("UI.Open('UIPanelInfiDeckUpgrade', 1003)");
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiDeckUpgrade"); }, 60));
    for (const char* key : {"Before", "After", "Confirm", "Back"}) {
        ASSERT_NO_FATAL_FAILURE(ExpectInTheWindow("UIPanelInfiDeckUpgrade", key));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheUpgradeClearOf("Back"));
    StepSeconds(0.3f);
    Screenshot(engine::Format("tower-deck-upgrade-{0}", GetParam().name));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiDeckUpgrade", "Back"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiDeckUpgrade"); }, 60));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiDeckView", "Back"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiDeckView"); }, 60));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Treasure"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiTreasureNew") && HeldTile(2) != nullptr; }, 120));
    for (const char* key : {"Title", "Held", "Leave"}) {
        ASSERT_NO_FATAL_FAILURE(ExpectInTheWindow("UIPanelInfiTreasureNew", key));
    }
    StepSeconds(0.3f);
    Screenshot(engine::Format("tower-treasures-{0}", GetParam().name));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Leave"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelInfiTreasureNew"); }, 60));
}

// The default window's shape, a phone's wider one and an old monitor's narrower one.
INSTANTIATE_TEST_SUITE_P(Windows, TowerViewsInViewTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{800, 360, "wider"},
                                         WindowSize{480, 360, "narrow"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

/// A window of one of the desktop's shapes, set before the tower opens and changed while each of its rooms shows: the
/// main screen's counters, the start shop, the cairn's event, the pedlar, the peat fire and the chest's view fill it
/// as in a window opened at that shape, every part of them in the window and every button where a click reaches it.
struct RoomWindow {
    int32_t width, height;
    const char* name;
    /// The shape that the window is dragged to and back from while a room shows.
    int32_t otherWidth, otherHeight;
    const char* language = "";
};

class TowerRoomsInViewTest : public TowerPicksTest, public testing::WithParamInterface<RoomWindow> {
protected:
    TowerRoomsInViewTest() : TowerPicksTest(GetParam().width, GetParam().height) {}

    /// The size of the picture drawn for the window.
    static engine::Vec2 Picture() { return engine::Screen::Size(); }

    /// What a player's drag of the window's frame does: the program hears of its new size.
    static void Reshape(int32_t width, int32_t height) {
        engine::Screen::ReportSize(width, height);
        engine::Canvas::UpdateAll();
    }

    /// Where the parts of the open panels stand, by their paths, as parts of the window's width and height.
    using Layout = WindowLayout;

    static Layout LayoutOf(std::string_view panel) {
        Layout layout;
        const Ref<SceneObject> root = Widget(panel);
        if (!root) return layout;
        engine::Canvas::UpdateAll();
        for (const Ref<engine::UiTransform>& part : root->GetComponentsInChildren<engine::UiTransform>()) {
            if (!part->GetSceneObject()->IsActiveInHierarchy()) continue;
            // By name and place among its siblings: pooled items take new numbers in their names.
            std::string path = std::string(panel);
            for (Ref<SceneObject> at = part->GetSceneObject(); at && at != root; at = at->Parent()) {
                const std::string name = at->Name().substr(0, at->Name().find('#'));
                const std::vector<Ref<SceneObject>> siblings = at->Parent()->Children();
                path += engine::Format("/{0}:{1}", name, std::ranges::find(siblings, at) - siblings.begin());
            }
            const engine::Rect shown = OnScreen(part->GetSceneObject());
            layout[path] = {shown.x / Picture().x, shown.y / Picture().y, shown.width / Picture().x,
                            shown.height / Picture().y};
        }
        return layout;
    }

    static Layout RoomLayout(std::string_view panel) {
        Layout layout = LayoutOf("UIPanelInfiTower");
        layout.merge(LayoutOf(panel));
        return layout;
    }

    /// Every part of the room and of the main screen around it stands whole in the window, and is large enough to
    /// be seen: the room fits the window's shape.
    static void ExpectInTheWindow(const Layout& layout) {
        for (const auto& [path, part] : layout) {
            EXPECT_TRUE(part.x >= -kSlack && part.y >= -kSlack && part.XMax() <= 1 + kSlack &&
                        part.YMax() <= 1 + kSlack)
                << path << " reaches " << part.x << ", " << part.y << " to " << part.XMax() << ", " << part.YMax()
                << " of the window";
        }
    }
    /// How far past an edge, as a part of the window, a part may reach for the rounding of its corners.
    static constexpr float kSlack = 0.002f;

    /// The room's screen stands on the main screen's background from edge to edge: no pixel of the window's frame is
    /// left to the clear black behind the canvases.
    static void ExpectTheEdgesFilled(const engine::Bitmap& picture) {
        int32_t empty = 0, points = 0;
        const auto look = [&](int32_t x, int32_t y) {
            const engine::Color pixel = picture.Pixel(x, y);
            ++points;
            if (pixel.r < 0.02f && pixel.g < 0.02f && pixel.b < 0.02f) ++empty;
        };
        for (int32_t x = 1; x < picture.Width() - 1; x += 8) look(x, 1), look(x, picture.Height() - 2);
        for (int32_t y = 1; y < picture.Height() - 1; y += 8) look(1, y), look(picture.Width() - 2, y);
        EXPECT_EQ(empty, 0) << empty << " of " << points << " points along the window's edges are left black";
    }

    /// The words of a label's lines as it is set: a Chinese character is a word of its own, a run of letters, with
    /// what sticks to it, another; marks of punctuation belong to the word before.
    static std::vector<int32_t> WordsByLine(const Ref<engine::Label>& label) {
        const std::string& text = label->Text();
        const engine::TextLayout& layout = label->Arranged();
        std::vector<int32_t> words;
        std::optional<float> line;
        bool inWord = false;
        for (size_t begin = 0; begin < text.size();) {
            size_t end = begin + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            const std::string_view letter(text.data() + begin, end - begin);
            const std::vector<engine::Rect> cover = layout.Cover(begin, end);
            begin = end;
            if (cover.empty()) continue;
            if (!line || std::abs(cover.front().y - *line) > 1) {
                words.push_back(0);
                line = cover.front().y;
                inWord = false;
            }
            const bool wide = letter.size() == 3 && static_cast<unsigned char>(letter[0]) >= 0xE3 &&
                              static_cast<unsigned char>(letter[0]) <= 0xE9;
            const bool mark = std::string_view("。，；：！？、）").find(letter) != std::string_view::npos ||
                              (letter.size() == 1 && std::ispunct(static_cast<unsigned char>(letter[0])));
            const bool space = letter == " " || letter == "\n";
            if (mark) continue;
            if (space) {
                inWord = false;
            } else if (wide) {
                words.back() += 1;
                inWord = false;
            } else if (!inWord) {
                words.back() += 1;
                inWord = true;
            }
        }
        return words;
    }

    /// No label of the room that wraps leaves one word alone on its last line.
    static void ExpectNoWordAlone(std::string_view panel) {
        const Ref<SceneObject> root = Widget(panel);
        ASSERT_TRUE(root);
        for (const Ref<engine::Label>& label : root->GetComponentsInChildren<engine::Label>()) {
            if (!label->GetSceneObject()->IsActiveInHierarchy() || label->LineCount() < 2) continue;
            const std::vector<int32_t> words = WordsByLine(label);
            EXPECT_TRUE(words.size() < 2 || words.back() > 1)
                << "\"" << label->Text() << "\" in " << label->GetSceneObject()->Name() << " of " << panel
                << " leaves its last word alone on a line of its own";
        }
    }

    /// The room that shows at that state, looked at as it opened, then with the window changed to the other shape,
    /// then opened again in that shape by the main screen's back button and the tower's button, and changed back.
    void LookAtTheRoom(int state, std::string_view panel, std::string_view picture,
                       const std::function<bool()>& shows) {
        SCOPED_TRACE(panel);
        const RoomWindow shape = GetParam();
        ASSERT_TRUE(StepUntil([&] { return State() == state && Settled() && Open(panel) && shows(); }, 1200))
            << panel << " does not show; state " << State();
        StepSeconds(kSettleSeconds);
        const Layout opened = RoomLayout(panel);
        ExpectInTheWindow(opened);
        ASSERT_NO_FATAL_FAILURE(ExpectNoWordAlone(panel));
        ExpectTheEdgesFilled(Screenshot(engine::Format("tower-{0}-{1}", picture, shape.name)));

        Reshape(shape.otherWidth, shape.otherHeight);
        StepSeconds(kSettleSeconds);
        const Layout changed = RoomLayout(panel);
        ExpectInTheWindow(changed);
        ASSERT_NO_FATAL_FAILURE(ExpectNoWordAlone(panel));
        ExpectTheEdgesFilled(Screenshot(engine::Format("tower-{0}-{1}-changed", picture, shape.name)));

        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        ASSERT_TRUE(StepUntil([&] { return State() == state && Settled() && Open(panel) && shows(); }, 1200))
            << panel << " does not show again; state " << State();
        StepSeconds(kSettleSeconds);
        ExpectTheSameLayout(RoomLayout(panel), changed, "opened in the shape that it was changed to");

        Reshape(shape.width, shape.height);
        StepSeconds(kSettleSeconds);
        ExpectTheSameLayout(RoomLayout(panel), opened, "changed back to the first shape");
    }
    static constexpr float kSettleSeconds = 1;
    static constexpr int kStartShop = 4;
};

TEST_P(TowerRoomsInViewTest, EachRoomFillsTheWindowAsWhenItOpenedInThatShape) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame(GetParam().language));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
    ASSERT_NO_FATAL_FAILURE(SkipTheStory());
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 600)) << "the entry's story does not end";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiEntry", "Confirm"));
    for (const char* panel : {"UIPanelInfiSelClass", "UIPanelInfiSelHero", "UIPanelInfiSelDifficulty"}) {
        ASSERT_TRUE(StepUntil([panel] { return Open(panel) && Settled(); }, 1200)) << panel << " did not open";
        ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, "Confirm"));
    }
    ASSERT_NO_FATAL_FAILURE(LookAtTheRoom(kStartShop, "UIPanelInfiShop", "start-shop", [] {
        const Ref<SceneObject> refresh = Widget("UIPanelInfiShop", "Refresh");
        return refresh && refresh->IsActiveInHierarchy();
    }));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));

    // The run, climbed past its first battle, is found on the map at the next entry.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Servers().Order("tower_climbed", R"({"user": "wren", "level": 1})");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Open("UIPanelInfiMap") && Settled() && MapBuilt(); }, 1200));
    StepSeconds(kSettleSeconds);
    ExpectInTheWindow(LayoutOf("UIPanelInfiTower"));
    Screenshot(engine::Format("tower-counters-{0}", GetParam().name));

    ASSERT_NO_FATAL_FAILURE(ChooseLevel(2, kEvent));
    ASSERT_NO_FATAL_FAILURE(
        LookAtTheRoom(kEvent, "UIPanelInfiEvent", "event", [] { return OptionButton(0) != nullptr; }));
    StepSeconds(1.1f);  // the send lock
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return OptionButton(0) && !OptionButton(1) && Settled(); }, 600));
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 600));

    ASSERT_NO_FATAL_FAILURE(ChooseLevel(3, kShop));
    ASSERT_NO_FATAL_FAILURE(
        LookAtTheRoom(kShop, "UIPanelInfiShop", "shop", [] { return Widget("UIPanelInfiShop", "Goods1") != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));

    ASSERT_NO_FATAL_FAILURE(ChooseLevel(4, kCamp));
    ASSERT_NO_FATAL_FAILURE(LookAtTheRoom(kCamp, "UIPanelInfiCamp", "camp", [] {
        const Ref<SceneObject> leave = Widget("UIPanelInfiCamp", "Leave");
        return leave && leave->IsActiveInHierarchy();
    }));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiCamp", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));

    ASSERT_NO_FATAL_FAILURE(ChooseLevel(5, kChest));
    ASSERT_NO_FATAL_FAILURE(
        LookAtTheRoom(kChest, "UIPanelInfiTreasureNew", "chest", [] { return HeldTile(1) != nullptr; }));
    Mouse().Click(HeldTile(1));
    Step(2);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Confirm"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
}

// The sweep from 9:16 through 1:1 to 32:9, each dragged to another of them and back, 16:9 among the others; English
// at the narrowest, whose words wrap as in any window that matches the design's width, and at the widest.
INSTANTIATE_TEST_SUITE_P(
    Windows, TowerRoomsInViewTest,
    testing::Values(RoomWindow{720, 1280, "portrait", 3840, 1080}, RoomWindow{1000, 1000, "even", 2560, 1080},
                    RoomWindow{1024, 768, "square", 720, 1280}, RoomWindow{2000, 1000, "twice", 1024, 768},
                    RoomWindow{2560, 1080, "ultrawide", 480, 360}, RoomWindow{3840, 1080, "widest", 1280, 720},
                    RoomWindow{480, 360, "narrow", 2000, 1000}, RoomWindow{480, 360, "narrow_en", 3840, 1080, "en"}),
    [](const testing::TestParamInfo<RoomWindow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

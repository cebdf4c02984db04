// Each screen of the tower that a player opens and leaves by the main screen's back button, without the choice, the
// purchase or the way on that closes it, is where the run goes on when the tower opens again from the home screen: the
// start shop with its offer, the cairn's question, the pedlar with the goods that are left, the peat fire, and the
// chest's treasure; the fire and the chest are found again after a logout too, the fire's picture drawn as at first,
// and the chest's pick after the program was killed. Gone on from as a player goes on, each is passed, and the map
// offers the floor after it.

#include <algorithm>
#include <optional>

#include <gmock/gmock.h>

#include "engine/render/bitmap.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphics/label.h"
#include "support/game/driven_player.h"
#include "support/game/tower_driver.h"
#include "tower/ui/infi_model.h"
#include "tower/ui/ui_panel_infi_event.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace testing_support {
namespace {

class TowerResumeTest : public TowerDriver {
protected:
    using TowerDriver::TowerDriver;

    static constexpr int kStartShop = 4;

    /// The goods that a shop's screen shows, by name.
    static std::vector<std::string> Goods() {
        constexpr int kPlaces = 4;
        std::vector<std::string> shown;
        for (int place = 1; place <= kPlaces; ++place) {
            const std::string key = engine::Format("Goods{0}", place);
            const Ref<SceneObject> widget = Widget("UIPanelInfiShop", key);
            if (widget && widget->IsActiveInHierarchy()) shown.push_back(Text("UIPanelInfiShop", key + "Name"));
        }
        return shown;
    }

    static std::string EventQuestion() {
        const Ref<ZR::UIPanelInfiEvent> panel = SceneObject::FindComponent<ZR::UIPanelInfiEvent>();
        return panel && panel->QuestionText ? panel->QuestionText->Text() : "";
    }

    /// The chest's treasure view's first tile of the treasures that the run holds; none without the view.
    static Ref<SceneObject> HeldTile() {
        const int32_t handle =
            Lua<int32_t>("local view = UI.open.UIPanelInfiTreasureNew return view and view.heldTiles[1] or 0");
        const Ref<QVClient::QVUIGoCache> entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
        return entry ? entry->sourceObj() : nullptr;
    }

    /// The first held treasure shows its mark as the one picked to give up, and "Take" may be pressed.
    static bool PickShown() {
        const Ref<SceneObject> tile = HeldTile();
        const Ref<engine::Transform> mark = tile ? tile->GetTransform()->FindChild("Picked") : nullptr;
        return mark && mark->GetSceneObject()->IsActiveInHierarchy() && ConfirmEnabled("UIPanelInfiTreasureNew");
    }

    /// What the model stage draws beside its character, along the picture's left and right edges, where the fire
    /// never stands: nothing but the clear ground, through which the panel shows, or the pixels that it drew there.
    static std::string FireBackdrop() {
        const Ref<ZR::InfiModel> stage = SceneObject::FindComponent<ZR::InfiModel>();
        const Ref<engine::RenderTexture> target = stage ? stage->RenderTarget() : nullptr;
        if (!target) return "no picture";
        const engine::Bitmap picture = target->ReadPixels();
        int drawn = 0;
        for (int32_t y = 0; y < picture.Height(); ++y) {
            for (int32_t x : {0, picture.Width() - 1}) drawn += picture.Pixel(x, y).a > 0 ? 1 : 0;
        }
        return drawn == 0 ? "clear" : engine::Format("{0} of {1} edge pixels drawn", drawn, 2 * picture.Height());
    }

    /// The deck as the deck view, opened by the main screen's button, lists it, by card id, and the count that the
    /// main screen's button shows.
    std::string DeckShown() {
        ClickWidget("UIPanelInfiTower", "Deck");
        if (!StepUntil([] { return Open("UIPanelInfiDeckView") && Settled(); }, 600)) return "no deck view";
        Step(2);
        std::string listed = Lua<std::string>(
            "local view = UI.open.UIPanelInfiDeckView local ids = {} "
            "for _, id in ipairs(view.cards) do ids[#ids + 1] = tostring(id) end "
            "table.sort(ids) return table.concat(ids, ' ')");
        const std::string counted = Text("UIPanelInfiTower", "Deck");
        ClickWidget("UIPanelInfiDeckView", "Back");
        if (!StepUntil([] { return !Open("UIPanelInfiDeckView"); }, 600)) listed += " (the view stays)";
        return listed + " | " + counted;
    }

    /// The server's deck of the run, by card id, as DeckShown lists it.
    std::string ServersDeck() {
        std::vector<std::string> ids;
        const engine::Json run = Run();
        for (const engine::Json& card : run["cards"].Items()) ids.push_back(std::to_string(card.AsInt()));
        std::sort(ids.begin(), ids.end());
        std::string joined;
        for (const std::string& id : ids) joined += (joined.empty() ? "" : " ") + id;
        return joined;
    }

    /// What a level's screen shows, once it shows it; empty while it does not.
    static std::string Shown(int state) {
        if (!Settled() || State() != state) return "";
        switch (state) {
            case kStartShop:
            case kShop: {
                if (!Open("UIPanelInfiShop")) return "";
                std::string goods;
                for (const std::string& name : Goods()) goods += name + " ";
                return goods.empty() ? "" : "goods " + goods;
            }
            case kEvent: return OptionButton(0) && !Open("UIPanelInfiMap") ? "question " + EventQuestion() : "";
            case kCamp: {
                const Ref<SceneObject> leave = Widget("UIPanelInfiCamp", "Leave");
                return leave && leave->IsActiveInHierarchy() ? "the fire on a ground " + FireBackdrop() : "";
            }
            case kChest: return HeldTile() ? "the treasure" : "";
            default: return "";
        }
    }

    /// Starts a client of its own, on a device of its own, with wren's run climbed to the level, and takes it through
    /// the home screen to the tower's map.
    void OwnClientOnTheMap(std::optional<DrivenPlayer>& killed, int level) {
        Servers().Order("tower_climbed", engine::Format(R"({{"user": "wren", "level": {0}}})", level));
        const std::string package = TempFolder() + "/killed-package";
        InstallPackage(BuiltSample(true), package, Servers().WebUrl());
        killed.emplace(package, TempFolder() + "/killed-data", TempFolder() + "/killed.log");
        ASSERT_TRUE(killed->StartAndLogIn("wren", "moor")) << killed->Errors();
        ASSERT_TRUE(killed->Until("UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        ASSERT_TRUE(killed->Do("widget UIPanelUIMain Tower", "Clicked Tower of UIPanelUIMain"));
        ASSERT_TRUE(killed->Until(engine::Format(
            "QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value == {0} and not Network.IsWaiting()", kMap)));
    }

    /// Leaves the screen by the main screen's back button, or by a logout where the screen covers that button, and
    /// opens the tower again from the home screen, where the screen shows again as it did.
    void LeaveAndComeBack(int state, bool byLogout = false) {
        ASSERT_TRUE(StepUntil([state] { return !Shown(state).empty(); }, 1200)) << "state " << State();
        StepSeconds(1);
        const std::string before = Shown(state);
        const int32_t level = Run()["level"].AsInt();
        Screenshot(engine::Format("tower-left-at-{0}", state));
        if (byLogout) {
            Lua("ZR.ZRRoot.Instance:Logout()");
            ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
            TakeErrors();
            ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        } else {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
        }
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        EXPECT_FALSE(Open("UIPanelInfiTower"));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        ASSERT_TRUE(StepUntil([state] { return !Shown(state).empty(); }, 1200))
            << "the tower opens at state " << State() << ", not at " << state;
        StepSeconds(1);
        EXPECT_EQ(Shown(state), before);
        EXPECT_FALSE(Open("UIPanelInfiMap"));
        EXPECT_EQ(Run()["level"].AsInt(), level) << "the run moved on";
        Screenshot(engine::Format("tower-back-at-{0}", state));
    }
};

TEST_F(TowerResumeTest, TheStartShopLeftByTheBackButtonOpensAgainWithItsOffer) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
    ASSERT_NO_FATAL_FAILURE(WatchTheEntryStory("tower-resume-story"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiEntry", "Confirm"));
    for (const char* panel : {"UIPanelInfiSelClass", "UIPanelInfiSelHero", "UIPanelInfiSelDifficulty"}) {
        ASSERT_TRUE(StepUntil([panel] { return Open(panel) && Settled(); }, 1200)) << panel << " did not open";
        ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, "Confirm"));
    }
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kStartShop));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    EXPECT_EQ(MapFloor(), "1/7");
}

TEST_F(TowerResumeTest, EachLevelLeftByTheBackButtonIsWhereTheRunGoesOnUntilItIsGoneOnFrom) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().Order("tower_climbed", R"({"user": "wren", "level": 1})");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Open("UIPanelInfiMap") && Settled(); }, 1200));

    // The cairn: its question, left and found again, is answered, and its way out taken.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(2, kEvent));
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kEvent));
    EXPECT_EQ(Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex"), -1);
    StepSeconds(1.1f);  // the send lock
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return OptionButton(0) && !OptionButton(1) && Settled(); }, 600));
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 600));
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    EXPECT_EQ(MapFloor(), "3/7");

    // The pedlar, whose goods are all there when it is found again.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(3, kShop));
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kShop));
    EXPECT_EQ(Goods().size(), 3u);
    // One of them bought: the pedlar, left again, offers the two that are left, and the run keeps what it paid.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Goods2"));
    ASSERT_TRUE(StepUntil([] { return Settled() && Goods().size() == 2; }, 1200)) << Goods().size() << " goods";
    const std::vector<std::string> left = Goods();
    const auto silver = Run()["silver"].AsInt();
    EXPECT_LT(silver, 100);
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kShop));
    EXPECT_EQ(Goods(), left);
    EXPECT_EQ(Run()["silver"].AsInt(), silver);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    EXPECT_EQ(MapFloor(), "4/7");

    // The peat fire, left by the back button and by a logout, and then on the road by its own button.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(4, kCamp));
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kCamp));
    EXPECT_EQ(Shown(kCamp), "the fire on a ground clear");
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kCamp, true));
    EXPECT_EQ(Shown(kCamp), "the fire on a ground clear");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiCamp", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    EXPECT_EQ(MapFloor(), "5/7");

    // The chest, left by the back button and by a logout; its treasure is taken for the first that the run holds,
    // picked before the chest was left and still picked when it is found again.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(5, kChest));
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kChest));
    ASSERT_TRUE(StepUntil([] { return !Shown(kChest).empty(); }, 600));
    EXPECT_FALSE(PickShown());
    Mouse().Click(HeldTile());
    ASSERT_TRUE(StepUntil([] { return PickShown(); }, 60)) << "the pick is not shown";
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kChest));
    EXPECT_TRUE(PickShown()) << "the pick was forgotten by the back button";
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kChest, true));
    EXPECT_TRUE(PickShown()) << "the pick was forgotten by a logout";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Confirm"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    EXPECT_EQ(MapFloor(), "6/7");
    EXPECT_EQ(Run()["level"].AsInt(), 5);
}

TEST_F(TowerResumeTest, ThePedlarsCardBoughtIsInTheDeckAndOffNoMoreAfterTheBackButtonOrAKill) {
    // A client of its own climbs to the pedlar, buys the first of its cards, and is killed at its shelf.
    std::optional<DrivenPlayer> killed;
    ASSERT_NO_FATAL_FAILURE(OwnClientOnTheMap(killed, 2));
    // The map's walk to the pedlar's node ends in this request.
    killed->Ask("Eventer.Fire('InfiSelectStageRequest', 3) return true");
    ASSERT_TRUE(killed->Until("UI.open.UIPanelInfiShop ~= nil and not Network.IsWaiting()")) << killed->Errors();
    ASSERT_TRUE(killed->Do("widget UIPanelInfiShop Goods1", "Clicked Goods1 of UIPanelInfiShop"));
    ASSERT_TRUE(killed->Until("#TowerRun.cards == 6 and not Network.IsWaiting()")) << killed->Errors();
    killed->Process().Kill();
    killed.reset();
    const std::string afterTheKill = ServersDeck();
    EXPECT_EQ(Run()["bought"].Size(), 1u);

    // Started again, the client finds the pedlar with the two cards left and the bought one in the deck.
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return !Shown(kShop).empty(); }, 1200)) << "state " << State();
    StepSeconds(1);
    EXPECT_EQ(Goods().size(), 2u);
    EXPECT_EQ(DeckShown(), afterTheKill + " | " + Text("UIPanelInfiTower", "Deck"));
    EXPECT_THAT(Text("UIPanelInfiTower", "Deck"), testing::HasSubstr("6"));
    Screenshot("tower-pedlar-after-a-kill");

    // A second card bought at the pedlar found again is in the deck after the back button, and off the shelf.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Goods1"));
    ASSERT_TRUE(StepUntil([] { return Settled() && Goods().size() == 1; }, 1200)) << Goods().size() << " goods";
    const std::vector<std::string> left = Goods();
    const std::string bought = ServersDeck();
    EXPECT_NE(bought, afterTheKill);
    EXPECT_EQ(DeckShown(), bought + " | " + Text("UIPanelInfiTower", "Deck"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndComeBack(kShop));
    EXPECT_EQ(Goods(), left);
    EXPECT_EQ(ServersDeck(), bought);
    EXPECT_EQ(DeckShown(), bought + " | " + Text("UIPanelInfiTower", "Deck"));
    EXPECT_THAT(Text("UIPanelInfiTower", "Deck"), testing::HasSubstr("7"));
    Screenshot("tower-deck-after-the-back-button");
}

TEST_F(TowerResumeTest, TheChestsPickStandsAfterAKill) {
    // A client of its own climbs to the chest, picks the first treasure that the run holds to give up, and is killed
    // with the pick made.
    std::optional<DrivenPlayer> killed;
    ASSERT_NO_FATAL_FAILURE(OwnClientOnTheMap(killed, 4));
    killed->Ask("Eventer.Fire('InfiSelectStageRequest', 5) return true");
    ASSERT_TRUE(
        killed->Until("UI.open.UIPanelInfiTreasureNew ~= nil and UI.open.UIPanelInfiTreasureNew.heldTiles ~= nil "
                      "and #UI.open.UIPanelInfiTreasureNew.heldTiles > 0 and not Network.IsWaiting()"))
        << killed->Errors();
    // The first held tile, which the view laid out, is clicked where it shows.
    const std::string tile = killed->Ask("return UI.open.UIPanelInfiTreasureNew.heldTiles[1]");
    ASSERT_TRUE(killed->Do("handle " + tile, "Clicked handle " + tile)) << killed->Errors();
    const std::string pickShown(
        "(function() local view = UI.open.UIPanelInfiTreasureNew if not view or not view.heldTiles then return false "
        "end "
        "local mark = QVClient.LuaInterface.UIInterface.GetChildByNameKey(view.heldTiles[1], 'Picked') "
        "return view.picked ~= nil and QVClient.LuaInterface.UIInterface.GameObjIsActive(mark) "
        "and not Network.IsWaiting() end)()");
    ASSERT_TRUE(killed->Until(pickShown)) << "the pick is not made; " << killed->Errors();
    killed->Process().Kill();
    killed.reset();

    // Started again on the same device and logged in, the client finds the chest with the same treasure picked.
    DrivenPlayer again(TempFolder() + "/killed-package", TempFolder() + "/killed-data", TempFolder() + "/again.log");
    ASSERT_TRUE(again.StartAndLogIn("wren", "moor")) << again.Errors();
    ASSERT_TRUE(again.Until("UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
    ASSERT_TRUE(again.Do("widget UIPanelUIMain Tower", "Clicked Tower of UIPanelUIMain"));
    EXPECT_TRUE(again.Until(pickShown)) << "the pick was forgotten by the kill; " << again.Errors();
    EXPECT_EQ(again.Shot(TempFolder() + "/tower-chest-pick-after-a-kill.png"), "written");
    ASSERT_TRUE(again.Do("widget UIPanelInfiTreasureNew Confirm", "Clicked Confirm of UIPanelInfiTreasureNew"));
    ASSERT_TRUE(again.Until(engine::Format(
        "QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value == {0} and not Network.IsWaiting()", kMap)))
        << again.Errors();
    EXPECT_EQ(Run()["level"].AsInt(), 5);
}

}  // namespace
}  // namespace testing_support

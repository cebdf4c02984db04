// A run through the infinite tower as a player meets it, against the stand-in server. A client of its own enters the
// tower from the home screen, where the warden's story plays, confirms the entry with its button, chooses the class,
// the hero and the difficulty, leaves the start shop, and is killed on the map. Started again, the client logs in and
// enters the tower from the home screen to find the run where the server keeps it, and tells no story; each level is
// chosen by a click on its node of the 3D map, whose opening walks the avatar there; the run climbs a battle, an event
// whose checked option costs silver, a shop, a camp, a chest and the boss; the host's procedure passes each of those
// states, and the tower then opens at its entry again, for the next round, which tells no story, and where the button
// begins the next run. The class, the hero, the difficulty and the shops are taken as their screens mark them first,
// and left without buying (tower_choices_test.cpp chooses otherwise); the chest's is made on its treasure view. A
// client killed at an event that it opened finds the event again at the next start.

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <gmock/gmock.h>

#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "engine/codec/json.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "story/dialog_manager.h"
#include "support/game/tower_driver.h"
#include "tower/infi_map_show_service.h"
#include "tower/ui/infi_event_option.h"
#include "tower/ui/infi_map_item_new.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace testing_support {
namespace {

class TowerTest : public TowerDriver {
protected:
    /// Notes every procedure state that the host tells the scripts, in order.
    static void RecordStates() {
        Lua(R"(towerStates = {}
               Eventer.Listen("Infi_SetState", function(state) table.insert(towerStates, state) end))");
    }

    /// The states noted since the last call.
    static std::string States() {
        return Lua<std::string>("local noted = table.concat(towerStates, ' ') towerStates = {} return noted");
    }

    /// The corners of the window through which the home's camera sees past the moor's pictures; none while the moor
    /// fills the window. The moor's camera looks at one of its two pictures of the moor, by the home's own choice.
    static std::string CornersPastTheMoor() {
        const Ref<engine::Scene> moor = engine::Scenes::Find("Main");
        const Ref<SceneObject> root = moor && !moor->Roots().empty() ? moor->Roots()[0] : nullptr;
        if (!root) return "no moor";
        const std::vector<Ref<engine::Camera>> cameras = root->GetComponentsInChildren<engine::Camera>();
        if (cameras.empty()) return "no camera";
        const std::vector<Ref<engine::SpriteRenderer>> pictures =
            root->GetComponentsInChildren<engine::SpriteRenderer>();
        constexpr float kInset = 2;
        const float width = static_cast<float>(engine::Screen::Width()) - kInset;
        const float height = static_cast<float>(engine::Screen::Height()) - kInset;
        std::string past;
        for (const engine::Vec2 corner : {engine::Vec2(kInset, kInset), engine::Vec2(width, kInset),
                                          engine::Vec2(kInset, height), engine::Vec2(width, height)}) {
            const engine::Ray ray = cameras[0]->ScreenToRay(corner);
            const bool seen = std::ranges::any_of(pictures, [&](const Ref<engine::SpriteRenderer>& picture) {
                return picture->sprite && picture->WorldBounds().Hit(ray).has_value();
            });
            if (!seen) past += engine::Format("{0},{1} ", corner.x, corner.y);
        }
        return past;
    }

    /// The next notice of the run's assets, once the server's push has brought one.
    std::string TakeNotice() {
        EXPECT_TRUE(
            StepUntil([] { return Lua<bool>("return ZR.InfiProcedureService.Instance:QueryMsg() ~= ''"); }, 600));
        return Lua<std::string>("return QVClient.LuaInterface.InfiInterface.GetInfiOSD()");
    }

    /// The camp's leave button: the exit goes out, and its answer brings the map back.
    void LeaveTheCamp() {
        ASSERT_TRUE(StepUntil([] { return Widget("UIPanelInfiCamp", "Leave") != nullptr; }, 600));
        StepSeconds(0.5f);
        Screenshot("tower-camp");
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiCamp", "Leave"));
        ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    }

    /// The chest's treasure view, where both of the run's slots are taken: the first treasure is given up for the
    /// chest's, and the way out that follows brings the map back.
    void TakeTheChestForTheFirstTreasure() {
        const auto tile = [] {
            const int32_t handle =
                Lua<int32_t>("local view = UI.open.UIPanelInfiTreasureNew return view and view.heldTiles[1] or 0");
            const Ref<QVClient::QVUIGoCache> entry = QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
            return entry ? entry->sourceObj() : nullptr;
        };
        ASSERT_TRUE(StepUntil([&] { return tile() != nullptr; }, 600));
        Mouse().Click(tile());
        Step(2);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTreasureNew", "Confirm"));
        ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    }

    /// The versus show of a tower battle tells of its enemy by the tower's enemy row: its name, its line and its own
    /// hero's portrait.
    static void ExpectTheEnemyShown(std::string_view name, std::string_view line, std::string_view portrait) {
        EXPECT_EQ(Text("UIPanelBattleStartVs", "TheirName"), name);
        EXPECT_EQ(Text("UIPanelBattleStartVs", "TheirTalk"), line);
        const auto enemy = QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(kEnemySide);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->GetBigPicPath(), portrait);
    }

    /// A tower battle from its swap to the result, won by the units that the hand can pay for, and back to the
    /// tower.
    void WinTheBattle(int expectedAfter, std::string_view picture) {
        ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap([this](int32_t) {
            FillTheBoard();
            return false;
        }));
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "胜利");
        Screenshot(picture);
        // The tower comes back over the home screen at once, and its map's scene with it.
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_TRUE(StepUntil([expectedAfter] { return State() == expectedAfter && Settled(); }, 2400));
    }

    // The client that begins the run: the program itself in a child process, driven by orders, killed on the map.

    /// Runs the Lua text in the child until it answers true; fails after so many tries, or when the child ends.
    testing::AssertionResult ChildUntil(std::string_view code, int tries = 600) {
        std::string answer;
        for (int tried = 0; tried < tries; ++tried) {
            const int32_t number = ++questions;
            child->Order(engine::Format("lua {0} {1}", number, code));
            const std::string mark = engine::Format("Lua answer {0}: ", number);
            if (!child->WaitForLog(mark)) return testing::AssertionFailure() << "the child gave no answer to " << code;
            const std::string log = child->Log();
            const size_t at = log.find(mark) + mark.size();
            answer = log.substr(at, log.find('\n', at) - at);
            if (answer == "true") return testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return testing::AssertionFailure() << "the child still answers " << answer << " to " << code;
    }

    /// Gives the child an order, and waits until it has logged the text.
    void OrderTheChild(std::string_view order, std::string_view done) {
        const size_t before = child->Log().size();
        child->Order(order);
        ASSERT_TRUE(child->WaitForLog([&](const std::string& log) {
            return log.find(done, before) != std::string::npos;
        })) << order;
    }

    /// A client of its own starts, runs its update and logs in as Wren, up to the home screen.
    void StartAChildAsWren() {
        const std::string package = TempFolder() + "/killed-package";
        const std::string data = TempFolder() + "/killed-data";
        InstallPackage(BuiltSample(true), package, Servers().WebUrl());
        child.emplace(std::vector<std::string>{"--package", package, "--data", data}, data + ".log",
                      std::vector<std::string>{ClientProcess::DrivenProgram()});
        // Its update asks before each download.
        int agreed = 0;
        for (int waited = 0; waited < kChildStartWaits; ++waited) {
            const std::string log = child->Log();
            if (log.find("SetCurStage: StartingGame") != std::string::npos) break;
            if (Count(log, "SetCurStage: PatchConfirming") > agreed) {
                ASSERT_NO_FATAL_FAILURE(OrderTheChild("click Updater/Confirm/Panel/Ok", "Clicked Updater"));
                ++agreed;
            }
            ASSERT_TRUE(child->IsRunning()) << child->Log();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_LT(agreed, 10);
        ASSERT_TRUE(ChildUntil("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"));
        ASSERT_NO_FATAL_FAILURE(OrderTheChild("login wren moor", "Logged in as wren"));
        ASSERT_TRUE(ChildUntil("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        ASSERT_TRUE(ChildUntil("return not Network.IsWaiting()"));
    }

    /// A client of its own starts, logs in as Wren, enters the tower from the home screen and begins a run up to its
    /// map, where it is killed.
    void BeginTheRunInAClientThatIsKilled() {
        ASSERT_NO_FATAL_FAILURE(StartAChildAsWren());
        ASSERT_NO_FATAL_FAILURE(OrderTheChild("widget UIPanelUIMain Tower", "Clicked Tower of UIPanelUIMain"));
        ASSERT_TRUE(ChildUntil("return not Network.IsWaiting() and ZR.InfiProcedureService.Instance.IsPlayEnterAvg"));
        // The entry's story runs on by itself once its auto button is pressed, and the entry panel's button confirms
        // the entry once the story has gone.
        ASSERT_TRUE(ChildUntil(engine::Format(
            "local auto = engine.SceneObject.Find('{0}/{1}') return auto ~= nil and auto.IsActiveInHierarchy",
            kEntryStory, kStoryAuto)));
        ASSERT_NO_FATAL_FAILURE(OrderTheChild(engine::Format("click {0}/{1}", kEntryStory, kStoryAuto), "Clicked"));
        ASSERT_TRUE(ChildUntil(engine::Format("return engine.SceneObject.Find('{0}') == nil", kEntryStory), 1200));
        ASSERT_NO_FATAL_FAILURE(
            OrderTheChild("widget UIPanelInfiEntry Confirm", "Clicked Confirm of UIPanelInfiEntry"));
        for (const auto& [panel, button] : {std::pair{"UIPanelInfiSelClass", "Confirm"},
                                            {"UIPanelInfiSelHero", "Confirm"},
                                            {"UIPanelInfiSelDifficulty", "Confirm"},
                                            {"UIPanelInfiShop", "Leave"}}) {
            ASSERT_TRUE(ChildUntil(engine::Format("return UI.open.{0} ~= nil and not Network.IsWaiting()", panel)));
            ASSERT_NO_FATAL_FAILURE(OrderTheChild(engine::Format("widget {0} {1}", panel, button),
                                                  engine::Format("Clicked {0} of {1}", button, panel)));
        }
        ASSERT_TRUE(ChildUntil(engine::Format(
            "return QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value == {0} and not Network.IsWaiting()",
            kMap)));
        EXPECT_EQ(Run()["state"].AsText(), "TMap");
        child->Kill();
        child.reset();
    }

    static int Count(std::string_view text, std::string_view part) {
        int found = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++found;
        return found;
    }

    std::optional<ClientProcess> child;
    int32_t questions = 0;
    static constexpr int kChildStartWaits = 3000;
    /// The warden's story as the dialogue player shows it, and its auto button.
    static constexpr const char* kEntryStory = "UIRoot/Canvas/S400(Clone)";
    static constexpr const char* kStoryAuto = "Talk/Top/Auto";
};

TEST_F(TowerTest, TheRunBegunInAClientThatIsKilledClimbsEveryKindOfLevelToTheBossAndBeginsAgain) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(BeginTheRunInAClientThatIsKilled());

    // Started again, the client finds the run on its map, with the silver that it began with, and tells no story.
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    RecordStates();
    EXPECT_EQ(CornersPastTheMoor(), "");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    EXPECT_EQ(States(), "5");
    EXPECT_EQ(Dialogues(), 0u);
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600)) << "the map's scene, walk or camera is missing";
    StepSeconds(0.5f);
    Screenshot("tower-map");
    EXPECT_EQ(Run()["state"].AsText(), "TMap");
    EXPECT_EQ(Lua<int>("return ZR.InfiAssetService.Instance.Silver"), 100);

    // A battle, whose versus show names the player as the home's battles do; back from it, the tower opens again at
    // the map. The map's counter follows the avatar up to the battle's floor.
    EXPECT_EQ(MapFloor(), "1/7");
    ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
    EXPECT_EQ(MapFloor(), "2/7");
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    EXPECT_EQ(Text("UIPanelBattleStartVs", "MyName"), "wren");
    ASSERT_NO_FATAL_FAILURE(ExpectTheEnemyShown("石冢猎犬", "谁也别想越过我往上爬。", "Card/Hero/Tamsin"));
    StepSeconds(0.5f);
    Screenshot("tower-versus");
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(kMap, "tower-battle-won"));
    EXPECT_FALSE(Run()["entered"].AsBool());
    EXPECT_EQ(Lua<int>("return ZR.InfiStageService.Instance:GetCurLevelId()"), 1);

    // The event: the silver offering is checked against the run and chosen; its cost is told.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(2, kEvent));
    EXPECT_EQ(Lua<int>(R"(local events = ZR.InfiEventService.Instance
                         return events:CheckOptionInteractable(events:GetOptDataByIndex(0)).Value)"),
              0);
    ASSERT_TRUE(StepUntil([] { return OptionButton(0) != nullptr; }, 600));
    StepSeconds(1.1);  // the send lock
    Screenshot("tower-event");
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex") == 0; }, 600));
    ASSERT_TRUE(StepUntil([] { return Lua<int>("return ZR.InfiAssetService.Instance.Silver") == 80; }, 600));
    EXPECT_EQ(TakeNotice(), "-20 银币");
    // After the verdict the first option is the way out, and the only one shown.
    ASSERT_TRUE(StepUntil([] { return OptionButton(0) && !OptionButton(1); }, 600)) << "options shown: "
                                                                                    << (OptionButton(3)   ? 4
                                                                                        : OptionButton(2) ? 3
                                                                                        : OptionButton(1) ? 2
                                                                                        : OptionButton(0) ? 1
                                                                                                          : 0);
    StepSeconds(0.5f);
    Screenshot("tower-event-chosen");
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 600));
    EXPECT_EQ(Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex"), -1);

    // The pedlar is left by its button without buying, the camp by its leave button, and the chest's treasure is taken
    // for the first of the two that the run began with.
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(3, kShop));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiShop"); }, 600));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled() && !Open("UIPanelInfiShop"); }, 1200));
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(4, kCamp));
    ASSERT_NO_FATAL_FAILURE(LeaveTheCamp());
    ASSERT_NO_FATAL_FAILURE(ChooseLevel(5, kChest));
    ASSERT_NO_FATAL_FAILURE(TakeTheChestForTheFirstTreasure());
    EXPECT_EQ(TakeNotice(), "失去了 泥炭灯");
    EXPECT_EQ(TakeNotice(), "获得了 余烬袋");
    EXPECT_EQ(States(), "5 8 5 6 5 7 5 9 5");

    // Home from the map after the levels' screens, the moor fills the window as before: its camera, which would
    // follow the map's while both stood, has kept its own view. The tower opens at its map again.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    StepSeconds(1);
    EXPECT_EQ(CornersPastTheMoor(), "");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    States();

    // The boss ends the run, which the tower tells at the last floor, where the map's counter stood once the warden
    // was chosen; entering once more finds it at its beginning. The warden is shown as itself.
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    EXPECT_EQ(MapFloor(), "6/7");
    ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
    EXPECT_EQ(MapFloor(), "7/7");
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheEnemyShown("沼泽守塔人", "这座塔的最后一层，由我来守。", "Card/Warden"));
    StepSeconds(0.5f);
    Screenshot("tower-warden-versus");
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(kBattleResult, "tower-boss-won"));
    EXPECT_EQ(Run()["state"].AsText(), "TBegin");
    EXPECT_EQ(Text("UIPanelInfiResult", "Floor"), "第 7/7 层");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiResult", "Continue"));
    // The tower opens again at its entry, for the next round, whose entry tells no story: the warden spoke in the
    // guide round. The entry's button begins the next run.
    ASSERT_TRUE(StepUntil([] { return Widget("UIPanelInfiEntry", "Confirm") != nullptr && Settled(); }, 1200));
    EXPECT_EQ(Lua<int>("return ZR.InfiProcedureService.Instance.PlayRound"), 2);
    StepSeconds(1.5f);
    EXPECT_EQ(Dialogues(), 0u);
    Screenshot("tower-entry");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiEntry", "Confirm"));
    ASSERT_NO_FATAL_FAILURE(TakeTheFirstChoicesOfTheRun());
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    // The run's end, the next round's entry and its choices.
    EXPECT_EQ(States(), "10 0 1 2 3 4 5");
}

TEST_F(TowerTest, AnEventOpenWhenItsClientIsKilledIsWhereTheRunGoesOnAtTheNextStart) {
    // The run has won its first battle; a client of its own opens the tower at the map and chooses the event, as the
    // avatar's walk to it does, and is killed at the event's question.
    Servers().Order("tower_climbed", R"({"user": "wren", "level": 1})");
    ASSERT_NO_FATAL_FAILURE(StartAChildAsWren());
    ASSERT_NO_FATAL_FAILURE(OrderTheChild("widget UIPanelUIMain Tower", "Clicked Tower of UIPanelUIMain"));
    ASSERT_TRUE(ChildUntil(engine::Format(
        "return QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value == {0} and not Network.IsWaiting()",
        kMap)));
    ASSERT_TRUE(ChildUntil("Eventer.Fire('InfiSelectStageRequest', 2) return true"));
    ASSERT_TRUE(ChildUntil(engine::Format(
        "return QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value == {0} and not Network.IsWaiting() "
        "and UI.open.UIPanelInfiEvent ~= nil",
        kEvent)));
    EXPECT_TRUE(Run()["entered"].AsBool());
    child->Kill();
    child.reset();

    // Started again, the client opens the tower at the event's question, on its floor, with nothing chosen.
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return State() == kEvent && OptionButton(0) != nullptr && Settled(); }, 1200))
        << "state " << State();
    EXPECT_FALSE(Open("UIPanelInfiMap"));
    EXPECT_EQ(Lua<int>("return ZR.InfiStageService.Instance:GetCurLevelId()"), 2);
    EXPECT_EQ(Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex"), -1);
    EXPECT_EQ(Run()["level"].AsInt(), 2);
    StepSeconds(0.5f);
    Screenshot("tower-event-after-a-new-start");
}

TEST_F(TowerTest, TheMainScreenCoversTheHomeScreenAndItsBackButtonLeadsHomeAndTheTowerOpensAgainFromThere) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
    ASSERT_NO_FATAL_FAILURE(WatchTheEntryStory("tower-story-first"));
    StepSeconds(0.5f);
    // The home screen's buttons under the tower's screen take no touch.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "GiftCode"));
    Step(5);
    EXPECT_FALSE(Open("UIGiftCodeWindow"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    for (const char* panel : {"UIPanelInfiTower", "UIPanelInfiTitleNew", "UIPanelInfiEntry"}) {
        EXPECT_FALSE(Open(panel)) << panel;
    }

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
}

TEST_F(TowerTest, APlayerWhoLeavesTheTowerBeforeTheServerAnswersStaysHomeAndMeetsTheStoryWhenHeComesBack) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // Back is pressed in the frame that opened the tower, while the server's answer is still on its way.
    Lua("Tower.Open() Tower.Close()");
    ASSERT_TRUE(StepUntil(Settled, 1200));
    StepSeconds(1.5f);
    for (const char* panel : {"UIPanelInfiTower", "UIPanelInfiTitleNew", "UIPanelInfiEntry", "UIPanelInfiMap"}) {
        EXPECT_FALSE(Open(panel)) << panel;
    }
    EXPECT_EQ(Dialogues(), 0u);
    EXPECT_TRUE(Lua<bool>("return UI.Top().name == 'UIPanelUIMain'"));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
    ASSERT_NO_FATAL_FAILURE(WatchTheEntryStory("tower-story-first"));
}

}  // namespace
}  // namespace testing_support

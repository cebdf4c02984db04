// The ways out of the tower, against the stand-in server, and the home screen's moor after each: the map's back button
// pressed at every moment of the map's showing (before its scene has come, before its avatar has, and once it is
// built), the way back after a won battle and after a lost one, the end of a run, passed at the warden or lost on the
// way, which the tower tells before the next round's entry with the counters of the run that ended, the home screen's
// replay of a tower battle, an event left without a choice, to which the tower comes back, a logout from the map, also
// one whose load of the moor is under way when the map asks for its scene, and a tower battle taken up at a login,
// after which the tower opens with its whole main screen. After each the moor's camera looks at
// the moor from its own place, led by no other scene's camera, no other scene's camera draws, and the window's corners
// show the moor.

#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/viewpoint.h"
#include "engine/os/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "support/game/driven_player.h"
#include "support/game/tower_driver.h"
#include "tower/infi_map_show_service.h"
#include "tower/ui/infi_map_item_new.h"
#include "tower/ui/ui_panel_infi_event.h"

namespace testing_support {
namespace {

class TowerWayHomeTest : public TowerDriver {
protected:
    /// The run stands on the map at that level, its choices made, as the server keeps it.
    void ClimbedTo(int level) {
        Servers().Order("tower_climbed", engine::Format(R"({{"user": "wren", "level": {0}}})", level));
    }

    /// From the home screen to the tower's map.
    void ToTheMap() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        ASSERT_TRUE(StepUntil([] { return State() == kMap && Open("UIPanelInfiMap") && Settled(); }, 1200));
    }

    /// The next level chosen on the map, whose counter reads the floor that the run stands on until the click, and
    /// the floor of the level chosen, to which the avatar walks, from then on.
    void ChooseTheNextLevelAt(std::string_view standing, std::string_view chosen) {
        ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
        EXPECT_EQ(MapFloor(), standing);
        ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
        EXPECT_EQ(MapFloor(), chosen);
        Screenshot(engine::Format("tower-chosen-at-{0}", chosen.substr(0, 1)));
    }

    /// What is wrong with the home's view of the moor, or nothing: the moor's camera is led by a viewpoint, stands
    /// elsewhere than where the home put it, or sees past the moor's pictures at a corner of the window, which is
    /// drawn dark there.
    std::string MoorFaults(std::string_view picture) {
        const Ref<engine::Scene> moor = engine::Scenes::Find("Main");
        const Ref<SceneObject> root = moor && !moor->Roots().empty() ? moor->Roots()[0] : nullptr;
        if (!root || !root->IsActiveInHierarchy()) return "no moor shown";
        const Ref<SceneObject> eye = root->FindChild("Main CameraCenter/Main Camera");
        const Ref<engine::Camera> camera = eye ? eye->GetComponent<engine::Camera>() : nullptr;
        if (!camera) return "no camera";
        std::string faults;
        for (const Ref<engine::Camera>& other : SceneObject::FindComponents<engine::Camera>()) {
            const Ref<SceneObject> object = other->GetSceneObject();
            const Ref<engine::Scene> scene = object->GetScene();
            if (!other->IsActiveAndEnabled() || !scene || scene == moor || scene->Name() == "Persistent") continue;
            faults += engine::Format("{0} of {1} draws too; ", object->Name(), scene->Name());
        }
        const Ref<engine::CameraBrain> brain = eye->GetComponent<engine::CameraBrain>();
        if (brain && brain->IsActiveAndEnabled()) {
            if (const Ref<engine::Viewpoint> led = brain->LiveCamera())
                faults += engine::Format("led by {0}; ", led->GetSceneObject()->Name());
        }
        const std::vector<Ref<engine::SpriteRenderer>> pictures =
            root->GetComponentsInChildren<engine::SpriteRenderer>();
        constexpr int kInset = 2;
        const int width = engine::Screen::Width() - kInset;
        const int height = engine::Screen::Height() - kInset;
        const engine::Bitmap shot = Screenshot(picture);
        for (const auto& [x, y] : {std::pair{kInset, kInset}, {width, kInset}, {kInset, height}, {width, height}}) {
            const engine::Ray ray = camera->ScreenToRay({static_cast<float>(x), static_cast<float>(y)});
            const bool seen = std::ranges::any_of(pictures, [&](const Ref<engine::SpriteRenderer>& each) {
                return each->sprite && each->WorldBounds().Hit(ray).has_value();
            });
            if (!seen) faults += engine::Format("{0},{1} sees past the moor; ", x, y);
            // Screen points and the picture's rows run from the bottom. The home screen's bar covers the top; the
            // moor's heather shows at the bottom corners.
            if (y == height) continue;
            const engine::Color drawn =
                shot.Pixel(x * shot.Width() / engine::Screen::Width(), y * shot.Height() / engine::Screen::Height());
            if (drawn.r + drawn.g + drawn.b < kDarkerThanTheMoor) faults += engine::Format("{0},{1} is dark; ", x, y);
        }
        return faults;
    }

    /// Home by the tower's back button; the moor is whole there, and stays so.
    void BackHomeToAWholeMoor(std::string_view picture) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        EXPECT_EQ(MoorFaults(picture), "") << picture;
        StepSeconds(1);
        EXPECT_EQ(MoorFaults(picture), "") << picture << ", a second later";
    }

    /// A tower battle from its swap to the result, won by the units that the hand can pay for, or given up; then on
    /// to the home screen, over which the tower opens again.
    void FightAndGoOn(bool win, std::string_view picture) {
        if (win) {
            ASSERT_NO_FATAL_FAILURE(PlayFromTheSwap([this](int32_t) {
                FillTheBoard();
                return false;
            }));
        } else {
            ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
            ASSERT_TRUE(StepUntil([] { return InDeployment(); }, 6000)) << Standing();
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
            ASSERT_NO_FATAL_FAILURE(AnswerBox());
            ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleResult"); }, 3000)) << Standing();
            StepSeconds(1);
        }
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), win ? "胜利" : "失败");
        Screenshot(picture);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelUIMain") && Open("UIPanelInfiTower") && Settled(); }, 2400));
    }

    /// The question that the event's panel shows; empty without the panel.
    static std::string EventQuestion() {
        const Ref<ZR::UIPanelInfiEvent> panel = SceneObject::FindComponent<ZR::UIPanelInfiEvent>();
        return panel && panel->QuestionText ? panel->QuestionText->Text() : "";
    }

    /// The silver and the deck that the tower's main screen counts.
    static std::string Counters() {
        return Text("UIPanelInfiTower", "Silver") + " " + Text("UIPanelInfiTower", "Deck");
    }

    /// The end of the run, as the tower tells it over its main screen, with the counters of the run that ended behind
    /// it; its button leads to the next round's entry, where the counters are those of a new run.
    void TheEndIsTold(std::string_view title, std::string_view floor, std::string_view picture,
                      std::string_view counters) {
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiResult") && Settled(); }, 1200)) << "state " << State();
        EXPECT_EQ(State(), kBattleResult);
        EXPECT_FALSE(Open("UIPanelInfiEntry"));
        EXPECT_EQ(Text("UIPanelInfiResult", "Title"), title);
        EXPECT_EQ(Text("UIPanelInfiResult", "Floor"), floor);
        EXPECT_EQ(Counters(), counters);
        StepSeconds(0.5f);
        Screenshot(picture);
        EXPECT_EQ(Counters(), counters);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiResult", "Continue"));
        ASSERT_TRUE(StepUntil([] { return Widget("UIPanelInfiEntry", "Confirm") != nullptr && Settled(); }, 1200));
        EXPECT_FALSE(Open("UIPanelInfiResult"));
        EXPECT_EQ(State(), kEntry);
        EXPECT_EQ(Counters(), kNewRunsCounters);
        EXPECT_TRUE(Lua<bool>("return QVClient.LuaInterface.InfiInterface.IsInfiRoundOver()"));
        EXPECT_EQ(Run()["state"].AsText(), "TBegin");
    }

    /// The sum of a pixel's channels, each from 0 to 1, under which a corner is not the moor's heather (some 0.7)
    /// but a clear to black, or to the map camera's dark teal (0.4).
    static constexpr float kDarkerThanTheMoor = 0.55f;
    static constexpr int kBoss = 3;
    static constexpr int kSelectStage = 10088;
    /// The place of the event's option that fights the cairn's guardian.
    static constexpr size_t kFightTheGuardian = 3;
    /// A run's silver and deck at its beginning, before its class brings a card.
    static constexpr const char* kNewRunsCounters = "银币 100 牌库 4";
    /// What a run of the class that the server's climbs choose holds until it buys or pays.
    static constexpr const char* kClimbedRunsCounters = "银币 100 牌库 5";
};

TEST_F(TowerWayHomeTest, TheMapsBackLeavesTheMoorWholeAtEveryMomentOfTheMapsShowing) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    EXPECT_EQ(MoorFaults("tower-home-first"), "");
    ClimbedTo(0);
    const Ref<ZR::InfiMapShowService> show = ZR::InfiMapShowService::Instance();
    struct Moment {
        const char* name;
        std::function<bool()> reached;
    };
    const Moment moments[] = {
        {"before the map's scene", [] { return true; }},
        {"before the avatar", [&] { return static_cast<bool>(show->infiCam); }},
        {"once built", [] { return MapBuilt(); }},
    };
    for (const auto& [name, reached] : moments) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ToTheMap());
        ASSERT_TRUE(StepUntil(reached, 600));
        if (std::string_view(name) == "once built") StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(BackHomeToAWholeMoor(engine::Format("tower-home-map-{0}", name[0])));
    }
}

TEST_F(TowerWayHomeTest, BackFromAWonBattleTheTowerOpensAtItsMapAndItsBackLeavesTheMoorWhole) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(0);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
    ASSERT_NO_FATAL_FAILURE(FightAndGoOn(true, "tower-home-won"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200));
    EXPECT_FALSE(Open("UIPanelInfiResult"));
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    ASSERT_NO_FATAL_FAILURE(BackHomeToAWholeMoor("tower-home-after-win"));
}

TEST_F(TowerWayHomeTest, ALostBattleEndsTheRunWhichTheTowerTellsAtTheFloorThatTheMapShowedAndTheMoorIsWholeAfter) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(0);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    ASSERT_NO_FATAL_FAILURE(ChooseTheNextLevelAt("1/7", "2/7"));
    ASSERT_NO_FATAL_FAILURE(FightAndGoOn(false, "tower-home-lost"));
    ASSERT_NO_FATAL_FAILURE(TheEndIsTold("本轮结束", "第 2/7 层", "tower-run-lost", kClimbedRunsCounters));
    ASSERT_NO_FATAL_FAILURE(BackHomeToAWholeMoor("tower-home-after-loss"));
}

TEST_F(TowerWayHomeTest, TheReplayOfATowerBattleLeadsBackToTheHomeScreenWhereItWasStarted) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(0);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    ASSERT_NO_FATAL_FAILURE(ChooseTheNextLevelAt("1/7", "2/7"));
    ASSERT_NO_FATAL_FAILURE(FightAndGoOn(false, "tower-home-lost-before-replay"));
    ASSERT_NO_FATAL_FAILURE(
        TheEndIsTold("本轮结束", "第 2/7 层", "tower-run-lost-before-replay", kClimbedRunsCounters));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    // Left by its button on the way, and played to its result: each time the home screen comes back, and no tower.
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left on the way" : "played to its result");
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattle"));
        ASSERT_TRUE(StepUntil([] { return QVClient::Battle::BattleDataManager::Ins()->IfRecordProtoType(); }));
        if (left) {
            ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleReplayLeave"); }));
            StepSeconds(1);
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleReplayLeave", "Leave"));
        } else {
            ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
            StepSeconds(1);
            EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "失败");
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        }
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        StepSeconds(2);
        EXPECT_FALSE(Open("UIPanelInfiTower"));
        EXPECT_FALSE(Open("UIPanelInfiMap"));
        EXPECT_TRUE(Open("UIPanelUIMain"));
        Screenshot(left ? "tower-replay-left" : "tower-replay-ended");
    }
}

TEST_F(TowerWayHomeTest, AChoiceThatTheServerRefusesSetsTheCounterBackToTheFloorThatTheRunStandsOn) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(0);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    Servers().Order("reject", engine::Format(R"({{"id": {0}}})", kSelectStage));
    ASSERT_NO_FATAL_FAILURE(ChooseTheNextLevelAt("1/7", "2/7"));
    ASSERT_TRUE(StepUntil(
        [this] {
            return Servers().Order("received", engine::Format(R"({{"id": {0}}})", kSelectStage)).Items().size() == 1;
        },
        1200));
    EXPECT_TRUE(StepUntil([] { return MapFloor() == "1/7"; }, 600)) << "the counter reads " << MapFloor();
    Screenshot("tower-choice-refused");
    EXPECT_EQ(State(), kMap);
}

TEST_F(TowerWayHomeTest, AFightLostAtALaterFloorEndsTheRunAtTheFloorThatTheMapShowedWhenItsLevelWasChosen) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(1);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    // The cairn's event, whose guardian the player fights and loses to.
    ASSERT_NO_FATAL_FAILURE(ChooseTheNextLevelAt("2/7", "3/7"));
    ASSERT_TRUE(StepUntil([] { return State() == kEvent && OptionButton(kFightTheGuardian) != nullptr; }, 1200));
    StepSeconds(1.1f);  // the send lock
    Mouse().Click(OptionButton(kFightTheGuardian));
    ASSERT_NO_FATAL_FAILURE(FightAndGoOn(false, "tower-home-lost-later"));
    ASSERT_NO_FATAL_FAILURE(TheEndIsTold("本轮结束", "第 3/7 层", "tower-run-lost-later", kClimbedRunsCounters));
}

TEST_F(TowerWayHomeTest, TheWardenBeatenOnTheLastFloorTheTowerTellsTheRunWonAtItsLastFloorAndTheMoorIsWholeAfter) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(5);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
    // The counter counts the floor that the run stands on; the warden waits on the next, the last, where the avatar
    // walks once the warden is chosen.
    EXPECT_EQ(Lua<int>("return ZR.InfiStageService.Instance:GetLevelInfoById(6).LevelType"), kBoss);
    ASSERT_NO_FATAL_FAILURE(ChooseTheNextLevelAt("6/7", "7/7"));
    ASSERT_NO_FATAL_FAILURE(FightAndGoOn(true, "tower-home-warden"));
    ASSERT_NO_FATAL_FAILURE(TheEndIsTold("登顶", "第 7/7 层", "tower-run-won", kClimbedRunsCounters));
    EXPECT_EQ(Lua<int>("return ZR.InfiProcedureService.Instance.PlayRound"), 2);
    ASSERT_NO_FATAL_FAILURE(BackHomeToAWholeMoor("tower-home-after-the-end"));
}

TEST_F(TowerWayHomeTest, AnEventLeftWithoutAChoiceByTheBackButtonOrALogoutIsWhereTheRunGoesOn) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(1);
    ASSERT_NO_FATAL_FAILURE(ToTheMap());
    ASSERT_NO_FATAL_FAILURE(ChooseTheNextLevelAt("2/7", "3/7"));
    const auto atTheEvent = [] {
        return State() == kEvent && OptionButton(0) != nullptr && !Open("UIPanelInfiMap") && Settled();
    };
    ASSERT_TRUE(StepUntil(atTheEvent, 1200)) << "state " << State();
    const std::string question = EventQuestion();
    // Left by the tower's back button, then by a logout from the home screen: each time the tower opens again at the
    // event's question, on the event's floor, and nothing of it has been chosen.
    for (const bool logout : {false, true}) {
        SCOPED_TRACE(logout ? "a logout" : "the back button");
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        if (logout) {
            ASSERT_NO_FATAL_FAILURE(LogOut());
            ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        }
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
        ASSERT_TRUE(StepUntil(atTheEvent, 1200)) << "state " << State();
        EXPECT_EQ(EventQuestion(), question);
        EXPECT_EQ(Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex"), -1);
        EXPECT_EQ(Lua<int>("return ZR.InfiStageService.Instance:GetCurLevelId()"), 2);
        EXPECT_EQ(Run()["level"].AsInt(), 2);
        StepSeconds(0.5f);
        Screenshot(logout ? "tower-event-after-logout" : "tower-event-after-back");
    }
    // The event is no way past its floor while it is open: the server does not move the run on.
    EXPECT_EQ(Run()["silver"].AsInt(), 100);
    // Its choice is made as ever, and then the map goes on from the event's floor.
    StepSeconds(1.1f);  // the send lock
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return Lua<int>("return ZR.InfiEventService.Instance.CurSelectedIndex") == 0; }, 600));
    ASSERT_TRUE(StepUntil([] { return OptionButton(0) && !OptionButton(1); }, 600));
    Mouse().Click(OptionButton(0));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Open("UIPanelInfiMap") && Settled(); }, 600));
    EXPECT_EQ(Run()["silver"].AsInt(), 80);
    ASSERT_NO_FATAL_FAILURE(ChooseTheNextLevelAt("3/7", "4/7"));
    ASSERT_TRUE(StepUntil([] { return State() == kShop && Settled(); }, 1200)) << "state " << State();
    EXPECT_EQ(Run()["level"].AsInt(), 3);
}

TEST_F(TowerWayHomeTest, ALogoutFromTheMapWhileItsSceneIsOnItsWayOrOnceItIsBuiltLeavesTheMoorWholeAtTheNextLogin) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(0);
    for (const bool built : {false, true}) {
        SCOPED_TRACE(built ? "once built" : "while its scene is on its way");
        ASSERT_NO_FATAL_FAILURE(ToTheMap());
        if (built) {
            ASSERT_TRUE(StepUntil([] { return MapBuilt(); }, 600));
            StepSeconds(0.5f);
        }
        Lua("ZR.ZRRoot.Instance:Logout()");
        ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
        TakeErrors();
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        EXPECT_FALSE(Open("UIPanelInfiTower"));
        EXPECT_EQ(MoorFaults("tower-home-after-logout"), "");
        StepSeconds(1);
        EXPECT_EQ(MoorFaults("tower-home-after-logout"), "");
    }
}

TEST_F(TowerWayHomeTest, AMapThatAsksForItsSceneWhileALogoutsLoadIsUnderWayLeavesTheMoorWholeAtTheNextLogin) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ClimbedTo(0);
    // The logout's load of the moor is read while the tower, not yet closed, opens its map: the map's scene is asked
    // for after the moor's, and comes after it.
    Lua("ZR.ZRRoot.Instance:Logout()");
    const auto moorOnItsWay = [] {
        const std::vector<Ref<engine::Scene>> scenes = engine::Scenes::All();
        return std::ranges::any_of(
            scenes, [](const Ref<engine::Scene>& scene) { return scene->Name() == "Main" && !scene->IsLoaded(); });
    };
    ASSERT_TRUE(StepUntil(moorOnItsWay, 600));
    Lua(R"(local Infi = QVClient.LuaInterface.InfiInterface
           Infi.OpenInfiEntry()
           Infi.SetCurProcedure(ZR.E_INFIPROCEDURE.MAP)
           Infi.RefreshProcedure())");
    ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    TakeErrors();
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_FALSE(engine::Scenes::Find("ReVivuZo")) << "the map's scene stands beside the moor";
    EXPECT_EQ(MoorFaults("tower-home-after-a-late-map"), "");
}

/// A tower battle taken up at a login: from a second device while the first still holds it, or after the first was
/// killed; the player then wins or loses it. It is the first floor's battle, or the fight with the cairn's guardian
/// that its event's option starts.
struct TakenUp {
    bool killed;
    bool win;
    const char* name;
    bool guardian = false;
};

void PrintTo(const TakenUp& takenUp, std::ostream* out) {
    *out << takenUp.name;
}

class TakenUpTowerBattleTest : public TowerWayHomeTest, public testing::WithParamInterface<TakenUp> {};

TEST_P(TakenUpTowerBattleTest, ATowerBattleTakenUpAtALoginLeadsBackToTheTowersWholeMainScreenAndHomeToAWholeMoor) {
    const auto [killed, win, name, guardian] = GetParam();
    Servers().PickBattleScenario("short");
    ClimbedTo(guardian ? 1 : 0);
    // The program, started on a data folder of its own, begins the map's battle and is killed at its swap, or kept.
    const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
    InstallPackage(BuiltSample(true), package, Servers().WebUrl());
    std::optional<DrivenPlayer> first;
    first.emplace(package, data, data + "-first.log");
    ASSERT_TRUE(first->StartAndLogIn("wren", "moor")) << first->Errors();
    ASSERT_TRUE(first->Until("UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd")) << first->Errors();
    ASSERT_TRUE(first->Do("widget UIPanelUIMain Tower", "Clicked Tower of UIPanelUIMain")) << first->Errors();
    ASSERT_TRUE(first->Until(engine::Format(
        "QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value == {0} and not Network.IsWaiting()", kMap)))
        << first->Errors();
    // As the avatar's walk to the level does, and the click on the event's option.
    first->Ask(engine::Format("Eventer.Fire('InfiSelectStageRequest', {0}) return true", guardian ? 2 : 1));
    if (guardian) {
        ASSERT_TRUE(first->Until(engine::Format(
            "QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value == {0} and not Network.IsWaiting()", kEvent)))
            << first->Errors();
        first->Ask(
            engine::Format("local events = ZR.InfiEventService.Instance "
                           "ZR.InfiProcedureService.Instance:SendNetSelEvtWithPreOp(events:GetOptDataByIndex({0})) "
                           "return true",
                           kFightTheGuardian));
    }
    ASSERT_TRUE(first->Until(DrivenPlayer::kSwapShown)) << first->Errors();
    if (killed) {
        first->Process().Kill();
        first.reset();
        Servers().Order("connections", R"({"count": 0})");
    }

    // This client's login goes straight into the battle, before the home screen has shown.
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(FightAndGoOn(win, engine::Format("tower-taken-up-{0}", name)));
    if (win) {
        // The map, under the main screen's bar with its way back, its counters, the floor and the help.
        ASSERT_TRUE(StepUntil([] { return State() == kMap && MapBuilt() && Settled(); }, 1200)) << "state " << State();
        StepSeconds(1);
        Screenshot("tower-taken-up-map");
        EXPECT_EQ(Text("UIPanelInfiTower", "BackText"), "返回");
        EXPECT_EQ(Counters(), kClimbedRunsCounters);
        EXPECT_EQ(Text("UIPanelInfiTower", "Life"), "生命 60/60");
        EXPECT_EQ(MapFloor(), guardian ? "3/7" : "2/7");
        const std::optional<std::string> help = ScreenSpot::WhyUnseen(Widget("UIPanelInfiMap", "Help"));
        EXPECT_FALSE(help) << *help;
    } else {
        ASSERT_NO_FATAL_FAILURE(
            TheEndIsTold("本轮结束", guardian ? "第 3/7 层" : "第 2/7 层", "tower-taken-up-end", kClimbedRunsCounters));
    }
    ASSERT_NO_FATAL_FAILURE(BackHomeToAWholeMoor("tower-taken-up-home"));
}

INSTANTIATE_TEST_SUITE_P(Logins, TakenUpTowerBattleTest,
                         testing::Values(TakenUp{true, true, "WonAfterAKill"}, TakenUp{true, false, "LostAfterAKill"},
                                         TakenUp{false, true, "WonOnASecondDevice"},
                                         TakenUp{true, true, "GuardianWonAfterAKill", true},
                                         TakenUp{false, false, "GuardianLostOnASecondDevice", true}),
                         [](const testing::TestParamInfo<TakenUp>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

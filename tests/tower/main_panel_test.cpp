// The tower's main screen: the flights of gained assets, one kind at a time in the order of the kinds, and its
// reactions to the tower's messages and to being hidden; with the map show service's one state per kind.

#include <gmock/gmock.h>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/battle_data_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_transform.h"
#include "support/game/ui_root_fixture.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_ui_messages.h"
#include "tower/ui/ui_panel_infi_tower_main.h"
#include "tower_fixture.h"
#include "ui/widgets/effects/efx_curve.h"

namespace ZR {
namespace {

using Kind = InfiMapShowService::E_EFXTYPE;
using State = InfiMapShowService::E_EFXSTATE;

// Runs the tower's main screen on a real UI root and follows gained assets from a push into the
// map show service to a flying effect under the panel. The service holds one state per kind, which
// the panel reads as it steps: a scheduled kind with a known target becomes a flight in progress,
// and a reset of its mark frees it again. The panel also answers tower messages with commands to
// the scripts, which the tests read through Heard(). Posted messages need a step before their
// result shows, while sent ones act at once.
class MainPanelTest : public TowerFixture {
protected:
    MainPanelTest() : TowerFixture({}) {
        ui = testing_support::StartUiRoot();
        canvas = ui->GetRootCanvas(QVClient::E_UICanvasType::Noraml)->GetSceneObject();
        const Ref<SceneObject> flight = SceneObject::Create("Flight");
        flight->AddComponent<EfxCurve>();
        flight->SetActive(false);
        const Ref<SceneObject> root = SceneObject::Create("Tower", canvas);
        root->AddComponent<engine::UiTransform>();
        // The root stays inactive until the blueprint and the interval are assigned, so the panel
        // first becomes active with both in place.
        root->SetActive(false);
        panel = root->AddComponent<UIPanelInfiTowerMain>();
        panel->efxBlueprint = flight;
        // Two and a half steps lie midway between whole steps, so rounding in the summed time
        // cannot push a flight into a neighbouring frame.
        panel->GETEFX_INTERVAL = 2.5f * engine::Clock::FixedDeltaTime();  // a flight every fourth frame
        root->SetActive(true);
        Step();
        Heard();
    }

    // Makes a new UI object on the canvas for a flight to end at. The name is only a label;
    // RefreshTarget ties the object to a kind.
    Ref<engine::UiTransform> Target(const char* name) {
        const Ref<SceneObject> go = SceneObject::Create(name, canvas);
        return go->AddComponent<engine::UiTransform>();
    }

    void TargetAll() {
        for (int32_t kind = 0; kind < InfiMapShowService::MAX_EFX_CNT; ++kind) show->RefreshTarget(kind, Target("T"));
    }

    // Writes one letter per kind, in the order SILVER, CARD, TREASURE, HPBAR. The state's number
    // picks the letter from "ISP": 0 is idle, 1 scheduled, 2 in progress. "PSIS" thus means silver
    // flying, card and health bar waiting, treasure idle.
    std::string States() const {
        std::string text;
        for (const State state : show->EfxFlags) text += "ISP"[static_cast<int32_t>(state)];
        return text;
    }

    /// Steps until the next flight has started, and answers with the states then.
    std::string NextFlight() {
        const std::string before = States();
        // Any change of state ends the loop, not just a start. If nothing changes within ten steps
        // the old states come back, so a flight that never starts fails the caller's comparison
        // instead of hanging the test.
        for (int i = 0; i < 10 && States() == before; ++i) Step();
        return States();
    }

    template <class Message, class Type>
    static void Post(Type type) {
        // The message goes into the queue, so callers step before they look at the result.
        const Ref<Message> msg = Make<Message>();
        msg->type = type;
        Events()->PostMessage(msg);
    }

    Ref<QVClient::QVUIManager> ui;
    Ref<SceneObject> canvas;
    Ref<UIPanelInfiTowerMain> panel;
    Ref<InfiMapShowService> show = InfiMapShowService::Instance();
};

TEST_F(MainPanelTest, AKindIsScheduledOnceAndIgnoresGainsWhileItsFlightIsUnderWay) {
    show->PushEFXTask(Kind::SILVER);
    show->PushEFXTask(Kind::SILVER);
    show->PushEFXTask(Kind::SILVER);
    // INVALID, MAX and the mark 7 lie outside the four kinds. They must be ignored without
    // touching a neighbouring state, which the exact string below checks.
    show->PushEFXTask(Kind::INVALID);
    show->PushEFXTask(Kind::MAX);
    show->ResetTaskMark(7);
    EXPECT_EQ(States(), "SIII");
    TargetAll();
    EXPECT_EQ(NextFlight(), "PIII");
    // Effects are made as children of the panel, so the child count tells how many have been
    // created.
    EXPECT_EQ(panel->GetSceneObject()->GetTransform()->ChildCount(), 1);
    show->PushEFXTask(Kind::SILVER);
    // A push during the flight is dropped, not remembered: the state stays P and does not fall
    // back to S.
    EXPECT_EQ(States(), "PIII");
    show->ResetTaskMark(0);  // the flight's end
    show->PushEFXTask(Kind::SILVER);
    EXPECT_EQ(NextFlight(), "PIII");
    EXPECT_EQ(panel->GetSceneObject()->GetTransform()->ChildCount(), 1);  // the same effect, reused
    show->PushEFXTask(Kind::CARD);
    show->ResetAllTaskMark();
    EXPECT_EQ(States(), "IIII");
}

TEST_F(MainPanelTest, ScheduledKindsFlyInTheOrderOfTheKindsOnePerInterval) {
    TargetAll();
    // Pushed in reverse on purpose. The states go from "SSIS" to "PSIS", "PPIS" and "PPIP", so the
    // order of the kinds decides, not the order of the pushes.
    show->PushEFXTask(Kind::HPBAR);
    show->PushEFXTask(Kind::CARD);
    show->PushEFXTask(Kind::SILVER);
    EXPECT_EQ(NextFlight(), "PSIS");
    EXPECT_EQ(NextFlight(), "PPIS");
    EXPECT_EQ(NextFlight(), "PPIP");
    // Three flights are in progress at once, so there are three effects; reuse needs a flight that
    // has ended.
    EXPECT_EQ(panel->GetSceneObject()->GetTransform()->ChildCount(), 3);
}

TEST_F(MainPanelTest, AKindWithoutATargetWaitsForOneAndTheKindsAfterItFlyFirst) {
    show->RefreshTarget(static_cast<int32_t>(Kind::TREASURE), Target("Treasure"));
    show->PushEFXTask(Kind::SILVER);
    show->PushEFXTask(Kind::TREASURE);
    EXPECT_EQ(NextFlight(), "SIPI");
    // Ten steps cover more than two intervals, so it is the missing target that holds silver back,
    // not the timing.
    Step(10);
    EXPECT_EQ(States(), "SIPI");
    EXPECT_FALSE(show->GetTarget(static_cast<int32_t>(Kind::SILVER)));
    show->RefreshTarget(static_cast<int32_t>(Kind::SILVER), Target("Silver"));
    EXPECT_EQ(NextFlight(), "PIPI");
}

TEST_F(MainPanelTest, TheTowerMessagesOpenTheTreasuresAndCloseTheDeckView) {
    // Opening the view uses up this type: it is back to Normal once the panel has been opened.
    InfiProcedureService::Instance()->SetCurTreasureOpenType(InfiProcedureService::TreasureOpenType::From_MapChest);
    Post<ZRGE_InfiUIMSG>(ZRGE_InfiUIMSG::MSGTYPE::OPEN_TREASURE_VIEW);
    Step(2);
    EXPECT_EQ(Heard(), "UIOpenPanel{UIPanelInfiTreasureNew}");
    EXPECT_EQ(InfiProcedureService::Instance()->CurTreasureOpenType(), InfiProcedureService::TreasureOpenType::Normal);
    // Neither of these two message types may make the screen say anything.
    Post<ZRGE_InfiUIMSG>(ZRGE_InfiUIMSG::MSGTYPE::BATTLE_RESULT_SEL_ITEM);
    Post<ZRGE_InfiSelMSG>(ZRGE_InfiSelMSG::MSGTYPE::SEL_HERO);
    Step(2);
    EXPECT_EQ(Heard(), "");
    Post<ZRGE_InfiUIMSG>(ZRGE_InfiUIMSG::MSGTYPE::REFRESH_SHOP);
    Step(2);
    const std::string closed = Heard();
    EXPECT_THAT(closed, testing::HasSubstr("UIPanelInfiDeckView"));
    Post<ZRGE_InfiSelMSG>(ZRGE_InfiSelMSG::MSGTYPE::SEL_EVT);
    Step(2);
    // A chosen event gives the same commands as a shop refresh, so the earlier text serves as the
    // expected value.
    EXPECT_EQ(Heard(), closed);
}

TEST_F(MainPanelTest, HidingTheScreenStopsItsMessagesAndClearsTheMapFlags) {
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    // Both flags start as true, so finding them false after the hide shows that hiding cleared
    // them.
    procedure->SetIsEnterMap(true);
    procedure->SetIsPlayEnterAvg(true);
    TargetAll();
    show->PushEFXTask(Kind::CARD);
    EXPECT_EQ(NextFlight(), "IPII");
    panel->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(procedure->IsEnterMap());
    EXPECT_FALSE(procedure->IsPlayEnterAvg());
    Post<ZRGE_InfiUIMSG>(ZRGE_InfiUIMSG::MSGTYPE::OPEN_TREASURE_VIEW);
    Step(2);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(States(), "IPII");  // a flight cut short keeps its kind until the next entry
}

TEST_F(MainPanelTest, NoFlightStartsDuringABattleAndTheBattleStartsOnlyWhileTheScreenShows) {
    const Ref<QVClient::Battle::BattleDataManager> battles = QVClient::Battle::BattleDataManager::Ins();
    const Ref<QVClient::Battle::QVBattleData> battle = Make<QVClient::Battle::QVBattleData>();
    // While battle data is set, the pushed treasure stays scheduled through ten steps. It is not
    // lost: it flies once the data is removed further down.
    battles->SetBattleData(battle);
    TargetAll();
    show->PushEFXTask(Kind::TREASURE);
    Step(10);
    EXPECT_EQ(States(), "IISI");
    // A stage's battle, asked for on the home screen before the tower opened, is not started as the tower's.
    battle->SaveBattleTokenInfo("battle", "room", QVClient::BattleType::PVE, false);
    Events()->SendMessage(Make<ZRGE_EnterBattle>());
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("ChangeProcedure")));
    // The battle's start reply reaches the screen at once: the scripts switch to the tower's battle.
    battle->SaveBattleTokenInfo("battle", "room", QVClient::BattleType::INFI, false);
    Events()->SendMessage(Make<ZRGE_EnterBattle>());
    EXPECT_THAT(Heard(), testing::HasSubstr("ChangeProcedure{Battle,4"));
    battles->SetBattleData(nullptr);
    EXPECT_EQ(NextFlight(), "IIPI");

    panel->GetSceneObject()->SetActive(false);
    Events()->SendMessage(Make<ZRGE_EnterBattle>());
    EXPECT_EQ(Heard(), "");
}
}  // namespace
}  // namespace ZR

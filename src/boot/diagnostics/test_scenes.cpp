/*
 * Test-scene helpers that turn developer input into movement, a battle start and a filled battle
 * screen. The navigator gathers keys, virtual buttons and mouse into a step and two angles each
 * frame, moves, then turns. The stage window sends a request and changes scene only when the
 * enter-battle event comes back, which it hears while its panel is open. The battle editor screen
 * ties each card fan to a side by its place in the list, then shows both players.
 */
#include "boot/diagnostics/test_scenes.h"

#include "assets/paths/resource_manager.h"
#include "battle/flow/battle_type.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/fps.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/io/preferences.h"
#include "engine/scene/physics/character_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {

namespace {

constexpr std::string_view kTestStagePreference = "TEST_STAGE";

/// Held on the keyboard, or pressed among the virtual buttons of the same name.
bool Held(engine::Key key, std::string_view virtualButton) {
    return engine::Input::IsKeyHeld(key) || engine::VirtualInput::IsHeld(virtualButton);
}

}  // namespace

int32_t TestStageWindow::testOpenState = 0;

FPSNavigator::FPSNavigator() : fps(Make<FPS>()) {}

void FPSNavigator::TurnLeft() {
    // Only adds to the angle; `OnUpdate` turns the object by the sum.
    if (Move) rot -= mKeyStrokeRotStep;
}
void FPSNavigator::TurnRight() {
    if (Move) rot += mKeyStrokeRotStep;
}
void FPSNavigator::TurnUp() {
    if (Move) rotY -= mKeyStrokeRotStep;
}
void FPSNavigator::TurnDown() {
    if (Move) rotY += mKeyStrokeRotStep;
}
void FPSNavigator::Left() {
    if (Move) vDir.x -= mKeyStrokeMoveStep;
}
void FPSNavigator::Right() {
    if (Move) vDir.x += mKeyStrokeMoveStep;
}
void FPSNavigator::Forward() {
    if (Move) vDir.z += mKeyStrokeMoveStep;
}
void FPSNavigator::Backward() {
    if (Move) vDir.z -= mKeyStrokeMoveStep;
}

int32_t FPSNavigator::FramesPerSecond() const {
    return fps->Get();
}

void FPSNavigator::OnStart() {
    controller = GetSceneObject()->GetComponent<engine::CharacterController>();
    // `rot` and `rotY` are measured from this rotation, so the object keeps the facing it was
    // placed with while both are 0.
    rotFromStart = GetTransform()->LocalRotation();
    fps->Start();
}

void FPSNavigator::OnUpdate() {
    // The step starts from zero each frame, whereas the angles add up over frames. Opposite keys
    // cancel out. Forward and right together give (0.07, 0, 0.07), about 0.099 long, since the
    // step is not normalised.
    vDir = Vec3();
    if (Move) {
        if (Held(mKeyTurnLeft, "TurnLeft")) TurnLeft();
        if (Held(mKeyTurnRight, "TurnRight")) TurnRight();
        if (Held(mKeyLeft, "Left")) Left();
        if (Held(mKeyRight, "Right")) Right();
        if (Held(mKeyForward, "Forward")) Forward();
        if (Held(mKeyBackward, "Backward")) Backward();
        if (engine::Input::IsMouseHeld(engine::MouseButton::Left)) {
            // The pointer's y grows upwards: moving it up pitches up.
            const Vec2 delta = engine::Input::MouseDelta();
            // Only the direction of the mouse counts, not its speed: each axis turns by one step a
            // frame. With the turn-left key held too, moving left gives 2 degrees a frame.
            if (delta.y > 0) rotY -= mKeyStrokeRotStep;
            if (delta.y < 0) rotY += mKeyStrokeRotStep;
            if (delta.x < 0) rot -= mKeyStrokeRotStep;
            if (delta.x > 0) rot += mKeyStrokeRotStep;
        }
    }
    // Uses the rotation left by the previous frame, as this frame's turn is applied below. Pitch
    // is included, so forward also climbs or dives. From an unrotated start with `rot` at 90, a
    // forward step of (0, 0, 0.07) becomes (0.07, 0, 0).
    mMoveDir = GetTransform()->Rotation() * vDir;
    // Without a controller the object still turns but does not move.
    if (controller) controller->Move(mMoveDir);
    const Ref<Transform> turned = controller ? controller->GetTransform() : GetTransform();
    // The order matters: the pitch is applied inside the turn, so turning stays about the starting
    // upright axis. Swapped, the turn would lean with the pitch and roll the view.
    turned->SetLocalRotation(rotFromStart * Quat::FromAxisAngle({0, 1, 0}, rot) * Quat::FromAxisAngle({1, 0, 0}, rotY));
    fps->Update();
}

void FPSNavigator::OnGui() {
    engine::Gui::Label(Format("FPS: {0}", fps->Get()), {.place = engine::Rect(25, 25, 100, 30)});
}

void TestStageWindow::OnInitUI() {
    // Read once at set-up and 0 when nothing is stored, which leaves the expand button hidden.
    testOpenState = engine::Preferences::GetInt(kTestStagePreference, 0);
    if (ExpandBtn) {
        ExpandBtn->GetSceneObject()->SetActive(testOpenState == 1);
        ExpandBtn->onClick += Bind(this, &TestStageWindow::ShowPanel);
    }
    if (StartBattleBtn) {
        StartBattleBtn->onClick += Bind(this, &TestStageWindow::StartBattle);
    }
}

void TestStageWindow::ShowPanel() {
    // Each call flips the state, so adding and removing the listener alternate and it is not added
    // twice by repeated clicks.
    isShowPanel = !isShowPanel;
    UIUtil::SetActive(TestPanel, isShowPanel, 1);
    const Ref<GameEventSystem> events = ZRRoot::Instance()->gameEventSystem;
    if (isShowPanel) {
        events->AddListenerModual(GameEvent::Name<ZRGE_EnterBattle>(), Ref<TestStageWindow>(this));
    } else {
        events->RemoveListener(Ref<TestStageWindow>(this));
    }
}

void TestStageWindow::StartBattle() {
    // A missing text field is sent as an empty string. This only sends the request; the change of
    // scene waits for `OnReceive`, and so needs the panel to be showing.
    QVClient::Battle::BattleDataManager::Ins()->RequestEnterTestStage(ChapterIDInput ? ChapterIDInput->Text() : "",
                                                                      StageIDInput ? StageIDInput->Text() : "");
}

void TestStageWindow::OnReceive(Ref<GameEvent> ge) {
    // Any other event, or a null one, is ignored.
    if (!Cast<ZRGE_EnterBattle>(ge)) return;
    QVClient::QVSceneLoadManager::SwitchBattleProcedure(QVClient::BattleType::PVE);
}

}  // namespace ZR::Framework

namespace QVClientEditor {

namespace {

constexpr std::string_view kBattleWindowPath = "UIRoot/Canvas/Battle_new";

void ShowSide(const Ref<QVClient::Battle::BattlePlayerData>& player, const Ref<engine::Label>& name,
              const Ref<engine::Image>& icon, const Ref<engine::Label>& deckNum, const Ref<engine::Label>& spNum) {
    // A null player leaves that side's labels and icon as they were.
    if (!player) return;
    if (name) name->SetText(player->GetBattlePlayerName(QVClient::BattleType::PVE));
    // An empty path keeps the present icon instead of loading nothing into it.
    if (const std::string texture = player->GetDeckTexPath(); !texture.empty()) {
        ZR::Framework::ResourceManager::SetImage(icon, texture);
    }
    if (deckNum) deckNum->SetText("0");
    // Shows current and maximum as "3/10".
    if (spNum) spNum->SetText(Format("{0}/{1}", player->CurTotalSP(), player->MaxSP()));
}

}  // namespace

Ref<UIBattleEditorScene> UIBattleEditorScene::GetCurrentOpenPanelController() {
    const Ref<SceneObject> node = SceneObject::Find(kBattleWindowPath);
    // Searched anew at each call, and null when there is no such node.
    return node ? node->GetComponent<UIBattleEditorScene>() : nullptr;
}

void UIBattleEditorScene::OnStartUI() {
    InitBattle();
}

void UIBattleEditorScene::InitBattle() {
    QVClient::Battle::GoCacheMgr::Ins()->CacheHandCardList(handCardListCache);
    // The position decides the side, so the order of the list matters. A null entry is skipped but
    // keeps its index, and the fan after it still gets its own camp.
    for (size_t index = 0; index < handCardListCache.size(); ++index) {
        if (const Ref<QVClient::UIHandCardList>& fan = handCardListCache[index]) {
            fan->InitEvent(QVClient::Battle::GlobalDataDefine::GetCampValueByIndex(static_cast<int32_t>(index)));
        }
    }
}

void UIBattleEditorScene::InitHeroInfo(Ref<QVClient::Battle::BattlePlayerData> myPlayer,
                                       Ref<QVClient::Battle::BattlePlayerData> opponentPlayer) {
    InitBattle();
    // Either player may be null, and the other side is still filled in.
    ShowSide(myPlayer, myHeroName, myHeroIcon, mydeckNum, mySpNum);
    ShowSide(opponentPlayer, opponentHeroName, opponentHeroIcon, opponentdeckNum, opponentSpNum);
}

}  // namespace QVClientEditor

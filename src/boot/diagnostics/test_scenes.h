// Components that the developers place in their test scenes; nothing in the client creates them.
//
//   FPSNavigator          flies its object's character controller through a scene, and shows the frame rate
//   CountBlueprints       a placeholder
//   UIBattleEditorScene   the battle screen of the battle editor scene
//   TestStageWindow       starts a battle on a chapter and stage that the developer types in

#pragma once

#include <string>
#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/input/key.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class CharacterController;
class Image;
class Label;
class TextField;
}  // namespace engine

namespace QVClient {
class UIHandCardList;
namespace Battle {
class BattlePlayerData;
}
}  // namespace QVClient

namespace ZR::Framework {

class FPS;

class FPSNavigator : public Component {
public:
    AUTHORED engine::Key mKeyTurnLeft = engine::Key::Q;
    AUTHORED engine::Key mKeyTurnRight = engine::Key::E;
    AUTHORED engine::Key mKeyLeft = engine::Key::A;
    AUTHORED engine::Key mKeyRight = engine::Key::D;
    AUTHORED engine::Key mKeyForward = engine::Key::W;
    AUTHORED engine::Key mKeyBackward = engine::Key::S;
    /// Distance per frame of a held movement key.
    AUTHORED float mKeyStrokeMoveStep = 0.07f;
    /// Degrees per frame of a held turn key or of mouse movement.
    AUTHORED float mKeyStrokeRotStep = 1;
    /// Movement and turning are allowed.
    AUTHORED bool Move = true;

    /// The last frame's movement in the world.
    Vec3 mMoveDir;
    /// The turn about the vertical axis, and the pitch, in degrees.
    float rot = 0;
    float rotY = 0;

    FPSNavigator();

    // For on-screen buttons; each acts only while `Move` is set.
    void TurnLeft();
    void TurnRight();
    void TurnUp();
    void TurnDown();
    void Left();
    void Right();
    void Forward();
    void Backward();

    /// The frames of the last full second.
    int32_t FramesPerSecond() const;

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    Ref<engine::CharacterController> controller;
    /// This frame's movement in the object's own axes.
    Vec3 vDir;
    Quat rotFromStart;
    Ref<FPS> fps;
};

class CountBlueprints : public Component {
public:
    AUTHORED int32_t count = 0;
};

class TestStageWindow : public UIController, public GameEventListener {
public:
    /// The stored preference "TEST_STAGE": the expand button shows only when it is 1.
    static int32_t testOpenState;

    AUTHORED Ref<SceneObject> TestPanel;
    AUTHORED Ref<engine::Button> ExpandBtn;
    AUTHORED Ref<engine::Button> StartBattleBtn;
    AUTHORED Ref<engine::TextField> ChapterIDInput;
    AUTHORED Ref<engine::TextField> StageIDInput;
    bool isShowPanel = false;

    /// Shows or hides the panel, listening for the battle's start while it shows.
    void ShowPanel();
    void StartBattle();

    void OnReceive(Ref<GameEvent> ge) override;
    void OnInitUI() override;
};

}  // namespace ZR::Framework

namespace QVClientEditor {

using namespace engine::prelude;

class UIBattleEditorScene : public ZR::Framework::UIController {
public:
    /// The two hand-card fans, mine first.
    AUTHORED std::vector<Ref<QVClient::UIHandCardList>> handCardListCache;
    AUTHORED Ref<engine::Label> myHeroName;
    AUTHORED Ref<engine::Image> myHeroIcon;
    AUTHORED Ref<engine::Label> mydeckNum;
    AUTHORED Ref<engine::Label> mySpNum;
    AUTHORED Ref<engine::Label> opponentHeroName;
    AUTHORED Ref<engine::Image> opponentHeroIcon;
    AUTHORED Ref<engine::Label> opponentdeckNum;
    AUTHORED Ref<engine::Label> opponentSpNum;

    /// The window at "UIRoot/Canvas/Battle_new", if there is one.
    static Ref<UIBattleEditorScene> GetCurrentOpenPanelController();

    /// Caches the fans and has each listen for its side.
    void InitBattle();
    void InitHeroInfo(Ref<QVClient::Battle::BattlePlayerData> myPlayer,
                      Ref<QVClient::Battle::BattlePlayerData> opponentPlayer);

    void OnStartUI() override;
    void OnDestroyUI() override {}
};

}  // namespace QVClientEditor

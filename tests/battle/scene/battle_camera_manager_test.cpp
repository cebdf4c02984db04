/*
 * Checks the manager that turns battle events into camera changes: which virtual camera is on,
 * shakes, temporary cameras, the black mask and the close-up's aim on narrow screens. The fixture
 * builds a rig by hand and moves it into the scene, and the tests then mostly fire events and read
 * the cameras' state. One state camera is on at a time, beside an entry camera of lower priority
 * and temporary ones of higher priority. Temporary cameras also borrow one of the brain's blends,
 * which has to be given back.
 */
#include "battle/scene/battle_camera_manager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/events/raycasters.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

using Cam = Ref<engine::VirtualCamera>;

// Every test gets a complete rig in the scene. The state cameras are named after their priorities,
// state10 to state15, so that expected lists can name them.
class BattleCameraManagerTest : public testing_support::GameFixture {
protected:
    BattleCameraManagerTest() {
        TimingMgr::Ins()->InitOnBattleStart();
        // The rig is detached while it is put together, so the manager's fields are filled before
        // it enters the scene.
        const Ref<SceneObject> rig = SceneObject::CreateDetached("Camera rig");
        manager = engine::MakeComponent<BattleCameraManager>();
        int32_t priority = 10;
        // The loop goes through pointers to the manager's fields, so each field is set in place.
        // The order fixes the names: closeCamera is state10, embattleCamera state11, and so on up
        // to embattleBossCamera as state15.
        for (Cam* camera :
             {&manager->closeCamera, &manager->embattleCamera, &manager->battleShowCamera,
              &manager->battleShowBossCamera, &manager->battleShowBossCamera2, &manager->embattleBossCamera}) {
            *camera = Virtual(rig, "state" + std::to_string(priority), priority);
            ++priority;
        }
        // The entry camera lies below the state cameras, the temporary ones above.
        manager->enterBattleCamera = Virtual(rig, "entry", 5);
        manager->commonTempCamera = Virtual(rig, "common temp", 50);
        manager->closeCameraTargetGroup = SceneObject::Create("group", rig)->AddComponent<engine::TargetGroup>();
        const Ref<SceneObject> main = SceneObject::Create("main camera", rig);
        manager->mainCamera = main->AddComponent<engine::Camera>();
        manager->brain = main->AddComponent<engine::CameraBrain>();
        // Three blends are needed because the temporary cameras change the one at index 2.
        for (float time : {0.1f, 0.2f, 0.3f}) manager->brain->blends.push_back({.blend = {.time = time}});
        manager->efxCamera = SceneObject::Create("effect camera", rig)->AddComponent<engine::Camera>();
        manager->tempCameraNode = SceneObject::Create("temporary cameras", rig)->GetTransform();
        // This child stands for what belongs to the node itself; it must survive when temporary
        // cameras are removed, and it counts as one in TempChildren.
        SceneObject::Create("permanent", manager->tempCameraNode->GetSceneObject());
        blueprint = SceneObject::CreateDetached("sequence camera");
        blueprint->AddComponent<engine::VirtualCamera>()->priority = 60;
        // Attaching comes last, when all cameras, the brain and the temporary node are set.
        rig->Attach(manager);
        rig->MoveToScene();
    }

    static Cam Virtual(const Ref<SceneObject>& rig, const std::string& name, int32_t priority) {
        Cam camera = SceneObject::Create(name, rig)->AddComponent<engine::VirtualCamera>();
        camera->priority = priority;
        return camera;
    }

    /// The state cameras that are on, with the shared temporary one and the entry one.
    std::vector<std::string> CamerasOn() const {
        // The order of the result is fixed by the list below, not by priority: state cameras, then
        // entry, then common temp. Tests compare whole lists and look at the last name.
        std::vector<std::string> on;
        for (const Cam& camera : {manager->closeCamera, manager->embattleCamera, manager->battleShowCamera,
                                  manager->battleShowBossCamera, manager->battleShowBossCamera2,
                                  manager->embattleBossCamera, manager->enterBattleCamera, manager->commonTempCamera}) {
            if (camera->GetSceneObject()->IsActive()) on.push_back(camera->GetSceneObject()->Name());
        }
        return on;
    }

    // The event is taken by value, so a test can pass a temporary, or fire its own record again
    // with changed fields.
    template <class T>
    static void Fire(T evt) {
        Scope::GameEventService::Fire(evt);
    }

    int32_t TempChildren() const { return manager->tempCameraNode->GetSceneObject()->ChildCount(); }
    int32_t ActiveTempChildren() const {
        int32_t active = 0;
        for (const Ref<SceneObject>& child : manager->tempCameraNode->GetSceneObject()->Children()) {
            active += child->IsActive() ? 1 : 0;
        }
        return active;
    }

    // The scene and the battle timer run on separate clocks; work left to TimingMgr moves only
    // through the second call.
    void AdvanceBattle() {
        Step();
        TimingMgr::Ins()->Update(0.02f);
    }

    Ref<BattleCameraManager> manager;
    Ref<SceneObject> blueprint;
};

// The cameras start out on, so their being off shows that the manager switched them off when it
// entered the scene. Only the entry camera is left alone.
TEST_F(BattleCameraManagerTest, AtCreationEveryStateCameraIsOffAndTheRigIsRegistered) {
    EXPECT_TRUE(CamerasOn() == std::vector<std::string>{"entry"});
    EXPECT_EQ(GoCacheMgr::Ins()->BattleMainCamera(), manager->mainCamera);
    // The ray caster sits on the main camera's own object and hits nothing but the Chess layer.
    const Ref<engine::ColliderRaycaster> caster = Cast<engine::ColliderRaycaster>(manager->mainCamRayCaster());
    ASSERT_TRUE(caster);
    EXPECT_EQ(caster->layerMask, engine::Layers::Mask("Chess"));
    EXPECT_EQ(caster->GetSceneObject(), manager->mainCamera->GetSceneObject());
}

TEST_F(BattleCameraManagerTest, EachStateEventLeavesExactlyItsCameraOnBesideTheEntryCamera) {
    struct Case {
        std::function<void()> fire;
        std::vector<std::string> on;
    };
    // Switches the entry camera on first; the other state events then leave it on, and its low
    // priority keeps it beneath them.
    Fire(BattleEventSwitchEnterBattleCamera{});
    const Case cases[] = {
        {[] { Fire(BattleEventSwitchEmbattleCamera{}); }, {"state11", "entry"}},
        {[] { Fire(BattleEventSwitchBattleShowCamera{}); }, {"state12", "entry"}},
        {[] { Fire(BattleEventSwitchEmbattleBossCamera{}); }, {"state15", "entry"}},
        // Without a board no camp has a hero.
        {[] { Fire(BattleEventSwitchBattleShowBossCamera{}); }, {"state13", "entry"}},
        {[] { Fire(BattleEventSwitchHeroDeadCamera{}); }, {"state10", "entry"}},
        {[] { Fire(BattleEventSwitchEnterBattleCamera{}); }, {"entry"}},
    };
    for (const Case& c : cases) {
        // The shared temporary camera is switched on before each case, so the comparison also
        // proves that the state event switched it off again.
        Fire(BattleEventCreateTempCamera{});
        ASSERT_EQ(CamerasOn().back(), "common temp");
        c.fire();
        EXPECT_EQ(CamerasOn(), c.on);
    }
}

// The event's battleSide says which camps are searched for a hero. Finding one picks
// battleShowBossCamera2 (state14), finding none picks battleShowBossCamera (state13).
TEST_F(BattleCameraManagerTest, TheBossShowTakesItsSecondCameraWhenATestedSideHasAHero) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    testing_support::InstallTables({});
    testing_support::LoadTables();
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::None, false);
    data->InitBattleField();
    TakeErrors();
    const Ref<Entity> hero = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Hero"));
    // The hero is put on the hero node of camp 2, so side 2 finds it, side 1 does not, and side 0
    // finds it through camp 2.
    BattlePosPointer heroNode(2, data->HERO_NODE_INDEX);
    data->BattleFullField()->GetSlot(heroNode)->SetMainEntity(hero);
    struct Case {
        int32_t battleSide;
        const char* on;
    };
    // Side 0 tests both camps; the hero stands only on the enemy's.
    for (const auto [battleSide, on] : {Case{0, "state14"}, Case{2, "state14"}, Case{1, "state13"}}) {
        SCOPED_TRACE(battleSide);
        BattleEventSwitchBattleShowBossCamera evt;
        evt.battleSide = battleSide;
        Fire(evt);
        EXPECT_EQ(CamerasOn(), (std::vector<std::string>{on, "entry"}));
    }
    data->UnInitOnBattleEnd();
    EntityManager::Ins()->UnInitOnBattleEnd();
}

// The group starts with a blank target. A count of 1 afterwards shows that the old targets are
// replaced, not added to, so the dead hero alone sets the frame.
TEST_F(BattleCameraManagerTest, TheHeroDeathCloseUpFramesOnlyTheDeadHero) {
    manager->closeCameraTargetGroup->targets.push_back({});
    const Ref<SceneObject> hero = SceneObject::Create("hero effect point");
    BattleEventSwitchHeroDeadCamera evt;
    evt.hero = hero;
    Fire(evt);
    ASSERT_EQ(manager->closeCameraTargetGroup->targets.size(), 1u);
    const engine::GroupTarget& target = manager->closeCameraTargetGroup->targets[0];
    EXPECT_EQ(target.target.Lock(), hero->GetTransform());
    EXPECT_EQ(target.weight, 1.0f);
    EXPECT_EQ(target.radius, 0);
}

// With GlobalUsing the event's own numbers are ignored: the manager's 0.5 and 150 replace the 3
// and 4, and the noise ends after about 1 second instead of 5. Without it the event's numbers
// apply.
TEST_F(BattleCameraManagerTest, AShakeNoisesTheLiveCameraForItsTimeInRealPhysicsSteps) {
    Fire(BattleEventSwitchBattleShowCamera{});
    // A shake goes to the live camera, so the show camera is switched on and given a step first.
    Step();
    BattleEventShakeCamera shake;
    shake.Amplitude = 3;
    shake.Frequency = 4;
    shake.ShakeTime = 5;
    shake.GlobalUsing = true;
    Fire(shake);
    // The fixture adds no noise component, so the shake itself must have made this one. The second
    // shake switches the same component on again.
    const Ref<engine::CameraNoise> noise = manager->battleShowCamera->GetComponent<engine::CameraNoise>();
    ASSERT_TRUE(noise);
    EXPECT_TRUE(noise->Enabled());
    EXPECT_EQ(noise->amplitudeGain, 0.5f);
    EXPECT_EQ(noise->frequencyGain, 150);
    StepSeconds(0.9);
    EXPECT_TRUE(noise->Enabled());
    // 0.9 + 0.2 = 1.1 seconds: still noisy at 0.9, quiet at 1.1. The second shake is bracketed the
    // same way around 5 seconds, at 4.9 and 5.1.
    StepSeconds(0.2);
    EXPECT_FALSE(noise->Enabled());

    // The event's own values, and the record reused.
    shake.GlobalUsing = false;
    Fire(shake);
    EXPECT_TRUE(noise->Enabled());
    EXPECT_EQ(noise->amplitudeGain, 3);
    EXPECT_EQ(noise->frequencyGain, 4);
    StepSeconds(4.9);
    EXPECT_TRUE(noise->Enabled());
    StepSeconds(0.2);
    EXPECT_FALSE(noise->Enabled());
}

TEST_F(BattleCameraManagerTest, WithoutALiveCameraAShakeDoesNothing) {
    Step();
    manager->Shake(1, 1, 1, false);
    EXPECT_FALSE(manager->embattleCamera->GetComponent<engine::CameraNoise>());
}

// Each Self event makes its own camera from the blueprint and puts its blend into the brain. A
// single destroy event ends them all, whatever its eventId.
TEST_F(BattleCameraManagerTest, TemporaryCamerasEndTogetherAndGiveTheBlendBack) {
    // Kept before the first event. Two cameras follow, and the blend given back must be this one,
    // not the 2-second blend that the second camera finds.
    const engine::CameraBlend found = manager->brain->blends[2].blend;
    BattleEventCreateTempCamera create;
    create.cameraPosType = CameraPositionEvent::E_CAMERA_POS_TYPE::Self;
    create.cameraBlueprint = blueprint;
    create.blendSetting = {.style = engine::CameraBlendStyle::Linear, .time = 2};
    Fire(create);
    Fire(create);
    // The permanent child and two new cameras make 3.
    EXPECT_EQ(TempChildren(), 3);
    EXPECT_EQ(manager->brain->blends[2].blend.time, 2);
    // Unlike the shared temporary camera, cameras made from a blueprint outlive a change of state.
    Fire(BattleEventSwitchEmbattleCamera{});
    EXPECT_EQ(TempChildren(), 3);

    BattleEventDestoryTempCamera destroy;
    destroy.eventId = 12345;
    Fire(destroy);
    // The cameras are switched off at once, but their objects are removed only after the timer and
    // the scene have moved on. In between, the child count is no measure of what is on.
    EXPECT_EQ(ActiveTempChildren(), 1);
    EXPECT_FALSE(manager->commonTempCamera->GetSceneObject()->IsActive());
    AdvanceBattle();
    Step();
    EXPECT_EQ(TempChildren(), 1);
    EXPECT_EQ(manager->tempCameraNode->GetSceneObject()->Child(0)->Name(), "permanent");
    EXPECT_EQ(manager->brain->blends[2].blend, found);
}

// Without a blueprint the event ends in a logged error, and the permanent child stays alone under
// the node.
TEST_F(BattleCameraManagerTest, ASelfCameraWithoutATemplateIsLoggedAndMadeNot) {
    BattleEventCreateTempCamera create;
    create.cameraPosType = CameraPositionEvent::E_CAMERA_POS_TYPE::Self;
    create.entityId = 7;
    Fire(create);
    EXPECT_TRUE(TakeError("A temporary camera has no template"));
    EXPECT_EQ(TempChildren(), 1);
}

// Two events switch the main and effect cameras, but only the cut-in event reaches the camera
// registered with QVUIManager. Closing a cut-in therefore takes the interface off the screen too.
TEST_F(BattleCameraManagerTest, TheCutInSwitchesTheUICameraTooAndTheBattleSwitchDoesNot) {
    const Ref<engine::Camera> ui = SceneObject::Create("ui camera")->AddComponent<engine::Camera>();
    QVUIManager::Ins()->SetUICamera(ui);
    BattleEventSwitchBattleCamera battle;
    battle.open = false;
    Fire(battle);
    EXPECT_FALSE(manager->mainCamera->Enabled());
    EXPECT_FALSE(manager->efxCamera->Enabled());
    EXPECT_TRUE(ui->Enabled());
    BattleEventSwitchCutinCamera cutin;
    cutin.openVal = true;
    Fire(cutin);
    EXPECT_TRUE(manager->mainCamera->Enabled());
    EXPECT_TRUE(ui->Enabled());
    cutin.openVal = false;
    Fire(cutin);
    EXPECT_FALSE(manager->mainCamera->Enabled());
    EXPECT_FALSE(manager->efxCamera->Enabled());
    EXPECT_FALSE(ui->Enabled());
}

// The manager takes itself out of GoCacheMgr when destroyed. The last event has no expectation of
// its own: it must simply find no listener that still works on the destroyed cameras.
TEST_F(BattleCameraManagerTest, TheRigLetsGoOfItsEventsAndRegistrationWhenDestroyed) {
    manager->GetSceneObject()->DestroyNow();
    EXPECT_FALSE(GoCacheMgr::Ins()->BattleMainCamera());
    Fire(BattleEventSwitchEmbattleCamera{});
}

// The first event comes while the show camera is off and must leave its animator alone. The same
// record, fired after the switch, stops it.
TEST_F(BattleCameraManagerTest, TheSpeedUpSwitchStopsOnlyTheLiveShowCamerasAnimation) {
    const Ref<engine::Animator> animation =
        manager->battleShowCamera->GetSceneObject()->AddComponent<engine::Animator>();
    BattleEventSwitchBattleCameraAnimation evt;
    evt.isEnable = false;
    Fire(evt);
    EXPECT_TRUE(animation->Enabled());
    Fire(BattleEventSwitchBattleShowCamera{});
    Fire(evt);
    EXPECT_FALSE(animation->Enabled());
    evt.isEnable = true;
    Fire(evt);
    EXPECT_TRUE(animation->Enabled());
}

// The TransparentFX layer is drawn by one camera or the other. With bloom the main camera drops
// the layer and the effect camera's object is on; without bloom both go back.
TEST_F(BattleCameraManagerTest, WithBloomTheEffectCameraDrawsTheTransparentEffects) {
    const int32_t bit = engine::Layers::Mask("TransparentFX");
    manager->InitBloomCamera(true);
    EXPECT_EQ(manager->mainCamera->cullingMask & bit, 0);
    EXPECT_TRUE(manager->efxCamera->GetSceneObject()->IsActive());
    manager->InitBloomCamera(false);
    EXPECT_EQ(manager->mainCamera->cullingMask & bit, bit);
    EXPECT_FALSE(manager->efxCamera->GetSceneObject()->IsActive());
}

// The mask is a command buffer on the main camera, so the buffer count shows its state. Switching
// on twice must leave one buffer, or a single switch-off would not clear it.
TEST_F(BattleCameraManagerTest, TheBlackMaskHangsOnTheMainCameraOnceAndComesOffWhenSwitchedOff) {
    manager->blackSpriteRenderer = SceneObject::Create("black mask")->AddComponent<engine::SpriteRenderer>();
    BattleEventSwitchBlackMask evt;
    evt.isOn = false;
    Fire(evt);  // nothing to take off yet
    EXPECT_EQ(manager->mainCamera->CommandBufferCount(), 0);
    evt.isOn = true;
    Fire(evt);
    Fire(evt);
    EXPECT_EQ(manager->mainCamera->CommandBufferCount(), 1);
    evt.isOn = false;
    Fire(evt);
    EXPECT_EQ(manager->mainCamera->CommandBufferCount(), 0);
    // Without its sprite the mask still hangs, drawing nothing.
    manager->blackSpriteRenderer = nullptr;
    evt.isOn = true;
    Fire(evt);
    EXPECT_EQ(manager->mainCamera->CommandBufferCount(), 1);
}

// The close-up keeps the lower edge of the view where the design shape has it. As a narrow screen
// widens the vertical view, the aim has to rise by half of that growth.
TEST_F(BattleCameraManagerTest, NarrowerThanFourByThreeTheCloseUpAimsHigherAndKeepsTheDesignShapesLowerEdge) {
    // The UI root hears of a new shape first, as at start-up, so the rig is made after it.
    testing_support::StartUiRoot();
    engine::Screen::ReportSize(1920, 1080);
    const Ref<SceneObject> rig = SceneObject::CreateDetached("narrow rig");
    const Ref<BattleCameraManager> narrow = engine::MakeComponent<BattleCameraManager>();
    narrow->closeCamera = Virtual(rig, "close", 10);
    narrow->closeCamera->lens.fieldOfView = 42;
    const engine::Vec3 follow(0, 7.6f, -5.15f), aim(0, -0.96f, -1.15f);
    narrow->closeCamera->followOffset = follow;
    narrow->closeCamera->lookAtOffset = aim;
    // This rig has only the close camera and a brain, whose three blends match those of the
    // fixture's rig.
    narrow->brain = SceneObject::Create("brain", rig)->AddComponent<engine::CameraBrain>();
    for (float time : {0.1f, 0.2f, 0.3f}) narrow->brain->blends.push_back({.blend = {.time = time}});
    rig->Attach(narrow);
    rig->MoveToScene();
    const Cam close = narrow->closeCamera;
    // Degrees below the horizon of the view's lower edge.
    const auto lowerEdge = [&] {
        // The line of sight runs from the camera's offset to its aim. With the offsets above it is
        // (0, -8.56, 4), about 65 degrees down; half of a 42-degree view brings the edge to about
        // 86.
        const engine::Vec3 sight = close->lookAtOffset - follow;
        const float down = std::atan2(-sight.y, std::hypot(sight.x, sight.z)) * engine::Math::DegreesPerRadian;
        return down + close->FieldOfView() / 2;
    };
    // Measured at 1920 x 1080, before any narrow size is reported, as the value the narrow cases
    // must keep.
    const float designEdge = lowerEdge();
    struct Case {
        int32_t width, height;
        bool aimed;
    };
    // 1024 x 768 is exactly 4:3 and keeps the scene's aim, while 1280 x 1024 is 1.25 and is
    // already corrected. The wide sizes follow the narrow ones, so they also show that the
    // original aim comes back.
    for (auto [width, height, aimed] :
         {Case{1024, 768, false}, Case{1280, 1024, true}, Case{1000, 1000, true}, Case{900, 1200, true},
          Case{720, 1280, true}, Case{2560, 1080, false}, Case{1920, 1080, false}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::Screen::ReportSize(width, height);
        if (aimed) {
            EXPECT_GT(close->FieldOfView(), 42);
            EXPECT_NEAR(lowerEdge(), designEdge, 0.01f);
            // The aim turns around the camera without moving nearer or farther: its distance stays
            // at about 9.45.
            EXPECT_NEAR((close->lookAtOffset - follow).Length(), (aim - follow).Length(), 1e-4f);
        } else {
            EXPECT_EQ(close->lookAtOffset, aim) << "the scene's own aim is kept";
        }
    }
    rig->Destroy();
}

}  // namespace
}  // namespace QVClient::Battle

/*
 * Checks two helpers of the test scenes: FPSNavigator, which flies about by keys and mouse and
 * counts frames, and TestStageWindow, whose panel opens and closes. Input is fed in and frames are
 * stepped, after which the tests read the navigator's angles and position. For the window they
 * read what is shown and who hears a battle event. The window's button depends on a stored
 * preference, and its open panel changes how the shared event system hands out events.
 */
#include "boot/diagnostics/test_scenes.h"

#include <gmock/gmock.h>

#include "battle/hud/panel/battle_screen_events.h"
#include "core/app/zr_root.h"
#include "engine/input/input_feed.h"
#include "engine/io/preferences.h"
#include "engine/scene/physics/character_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "support/engine/near.h"
#include "support/engine/pointer_driver.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

using engine::InputFeed, engine::Key;

class TestScenesTest : public testing_support::GameFixture {
protected:
    // The character controller is added before the navigator, so it is on the object from the
    // navigator's start.
    Ref<FPSNavigator> Navigator() {
        const Ref<SceneObject> body = SceneObject::Create("Flyer");
        body->AddComponent<engine::CharacterController>();
        return body->AddComponent<FPSNavigator>();
    }

    Ref<TestStageWindow> Window() {
        const Ref<SceneObject> node = SceneObject::Create("TestStageWindow");
        // The node stays inactive until the button and the panel are set, and is switched on last,
        // so whatever the window does on becoming active finds both.
        node->SetActive(false);
        const Ref<TestStageWindow> window = node->AddComponent<TestStageWindow>();
        window->ExpandBtn = SceneObject::Create("Expand", node)->AddComponent<engine::Button>();
        window->TestPanel = SceneObject::Create("Panel", node);
        node->SetActive(true);
        return window;
    }
};

TEST_F(TestScenesTest, HeldKeysMoveAndTurnTheNavigator) {
    const Ref<FPSNavigator> navigator = Navigator();
    InputFeed::SetKey(Key::W, true);
    InputFeed::SetKey(Key::E, true);
    // E turns by one degree a frame, so ten frames give 10. The keys are up before the extra step,
    // which is why it does not make 11.
    Step(10);
    InputFeed::SetKey(Key::W, false);
    InputFeed::SetKey(Key::E, false);
    Step();
    EXPECT_FLOAT_EQ(navigator->rot, 10);
    EXPECT_GT(navigator->GetTransform()->Position().z, 0.5f);
    EXPECT_NEAR(navigator->GetTransform()->LocalRotation().ToEuler().y, 10, 0.01f);
}

TEST_F(TestScenesTest, DraggingWithTheLeftButtonTurnsTheNavigator) {
    const Ref<FPSNavigator> navigator = Navigator();
    testing_support::PointerDriver mouse = testing_support::PointerDriver::Mouse();
    mouse.MoveTo({100, 100});
    // Up and to the right, each frame by a step: the pitch goes up and the turn goes right.
    mouse.Press({100, 100});
    // Three frames of ten pixels each, right and up, change both angles by 3. Moving up makes rotY
    // smaller, and moving right makes rot larger.
    mouse.SlideTo({130, 130}, 3);
    EXPECT_FLOAT_EQ(navigator->rotY, -3);
    EXPECT_FLOAT_EQ(navigator->rot, 3);
    mouse.Release();
    // Without the button held, moving the pointer turns nothing.
    mouse.MoveTo({10, 10});
    EXPECT_FLOAT_EQ(navigator->rotY, -3);
    EXPECT_FLOAT_EQ(navigator->rot, 3);
}

TEST_F(TestScenesTest, WithMoveClearedTheNavigatorOnlyCountsFrames) {
    const Ref<FPSNavigator> navigator = Navigator();
    navigator->Move = false;
    InputFeed::SetKey(Key::W, true);
    InputFeed::SetKey(Key::Q, true);
    // Clearing Move has to stop the direct calls as well as the held keys, while the frame count
    // goes on.
    navigator->TurnLeft();
    navigator->Forward();
    StepSeconds(2.1);
    EXPECT_EQ(navigator->rot, 0);
    EXPECT_EQ(navigator->GetTransform()->Position(), Vec3());
    EXPECT_EQ(navigator->FramesPerSecond(), 64);
}

TEST_F(TestScenesTest, TheExpandButtonShowsOnlyWithThePreference) {
    EXPECT_FALSE(Window()->ExpandBtn->GetSceneObject()->IsActive());
    // The window reads the preference when it is set up, so a new window is made after the change.
    engine::Preferences::SetInt("TEST_STAGE", 1);
    EXPECT_TRUE(Window()->ExpandBtn->GetSceneObject()->IsActive());
    EXPECT_EQ(TestStageWindow::testOpenState, 1);
}

TEST_F(TestScenesTest, TheOpenPanelListensForTheBattleAsAModule) {
    struct Counter : Object, GameEventListener {
        int heard = 0;
        void OnReceive(Ref<GameEvent>) override { ++heard; }
    };
    const Ref<TestStageWindow> window = Window();
    const auto ordinary = Make<Counter>();
    const Ref<GameEventSystem> events = ZRRoot::Instance()->gameEventSystem;
    events->AddListener(GameEvent::Name<ZRGE_EnterBattle>(), ordinary);

    // ShowPanel is a toggle: the first call opens the panel and the second closes it. The count of
    // 1 afterwards shows that closing took the window off the event system again.
    window->ShowPanel();
    EXPECT_TRUE(window->isShowPanel);
    window->ShowPanel();
    EXPECT_FALSE(window->isShowPanel);
    events->SendMessage(Make<ZRGE_EnterBattle>());
    EXPECT_EQ(ordinary->heard, 1);

    // While the window listens as a module, ordinary listeners are not called.
    window->ShowPanel();
    window->ShowPanel();
    window->ShowPanel();
    events->SendMessage(Make<ZRGE_EnterBattle>());
    EXPECT_EQ(ordinary->heard, 1);
    window->ShowPanel();
    events->SendMessage(Make<ZRGE_EnterBattle>());
    EXPECT_EQ(ordinary->heard, 2);
}

}  // namespace
}  // namespace ZR::Framework

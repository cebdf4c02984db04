/*
 * Checks two widgets that turn a 3D model by pointer drags, one showing whichever model was last
 * announced and one holding its own model with a turn limit. Models reach the first through a
 * fired event, never by direct assignment. Some drags run through the simulated mouse, where the
 * event system decides when a drag begins. Others hand a pointer event straight to OnDrag so that
 * the pixel count is exact. The resulting yaw is then read back from the model's transform.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/asset_source.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "events/game_event_service.h"
#include "support/engine/ui_fixture.h"
#include "support/game/game_fixture.h"
#include "ui/widgets/model_show/ui_girl_drag.h"
#include "ui/widgets/model_show/ui_model_show_touch_listener.h"

namespace ZR {
namespace {

using QVClient::Scope::GameEventService;

class ModelShowTest : public testing_support::UiFixture {
protected:
    static float Yaw(const Ref<SceneObject>& model) { return model->GetTransform()->LocalEulerAngles().y; }

    static void Show(const Ref<SceneObject>& model) {
        ModelShowRegisterModelEvent shown;
        shown.model = model;
        GameEventService::Fire(shown);
    }

    Ref<UIModelShowTouchListener> Viewer() {
        return AddBeside<UIModelShowTouchListener>(Add<engine::Image>({100, 100, 200, 150}));
    }

    /// Within half a turn either side.
    static float Normalized(float degrees) {
        while (degrees > 180) degrees -= 360;
        // Only lowers the angle: a yaw of 335 becomes -25, while 180 or less passes through
        // unchanged.
        return degrees;
    }
};

TEST_F(ModelShowTest, ADragTurnsTheLatestModelAndItsReleaseIsNoTap) {
    Ref<UIModelShowTouchListener> viewer = Viewer();
    mouse.Drag(viewer, Vec2(100, 100));  // before any model: nothing to turn
    Ref<SceneObject> first = SceneObject::Create("First");
    Ref<SceneObject> model = SceneObject::Create("Model");
    Show(first);
    Show(model);
    EXPECT_EQ(viewer->curModel, model);

    mouse.Press(Vec2(200, 175));
    // Six moves of 5 pixels each. The first only starts the drag, so five are reported, and 25
    // pixels to the left give 25 degrees.
    mouse.SlideTo(Vec2(170, 175), 6);
    EXPECT_TRUE(viewer->isDrag);
    mouse.Release();
    EXPECT_FALSE(viewer->isDrag);
    // The move that starts the drag is the event system's, and is not reported as a drag.
    EXPECT_NEAR(Normalized(Yaw(model)), 25, 0.01f) << "a drag to the left turns it by positive angles";
    EXPECT_EQ(Yaw(first), 0);

    Ref<engine::PointerEvent> event = Make<engine::PointerEvent>(inputModule->GetEventSystem());
    event->delta = {-30, 0};
    // Called directly, so no pixels are lost to starting a drag: 30 more on top of 25 makes 55.
    viewer->OnDrag(event);
    EXPECT_NEAR(Normalized(Yaw(model)), 55, 0.01f) << "a degree to the pixel";
}

TEST_F(ModelShowTest, ADestroyedViewerIsNoLongerToldAndTheOthersStillAre) {
    Ref<UIModelShowTouchListener> gone = Viewer();
    Ref<UIModelShowTouchListener> kept = Viewer();
    Ref<UIModelShowTouchListener> disabled = Viewer();
    disabled->SetEnabled(false);
    EXPECT_FALSE(disabled->qv) << "disabling forgets the scope";
    // The destruction must be carried out by the step before the event is fired, or the viewer
    // could still be listening.
    gone->GetSceneObject()->Destroy();
    Step();

    Ref<SceneObject> model = SceneObject::Create("Model");
    Show(model);
    EXPECT_EQ(gone->curModel, nullptr);
    EXPECT_EQ(kept->curModel, model);
    EXPECT_EQ(disabled->curModel, model) << "its subscription outlives a disable";
    EXPECT_TRUE(QVClient::Scope::QVScope::Find(UIModelShowTouchListener::kScopePath));
}

// Gives the widget a range of 30 degrees and a rate of 2 pixels to the degree. No animator is set,
// so tests start under the limited, non-idle rules.
class GirlDragTest : public ModelShowTest {
protected:
    GirlDragTest() {
        drag = AddBeside<UIGirlDrag>(Add<engine::Image>({0, 0, 400, 300}));
        drag->model = SceneObject::Create("Girl");
        drag->range = 30;
        drag->dragRate = 2;
    }

    /// A drag by exactly dx, as the event system reports it.
    void DragBy(float dx) {
        Ref<engine::PointerEvent> event = Make<engine::PointerEvent>(inputModule->GetEventSystem());
        event->delta = {dx, 0};
        drag->OnDrag(event);
    }

    Ref<UIGirlDrag> drag;
};

TEST_F(GirlDragTest, OutsideIdleTheTurnStaysWithinItsRange) {
    // The rate divides the pixels and the sign flips: -50 / 2 gives a turn of 25.
    DragBy(-50);
    EXPECT_FLOAT_EQ(drag->cacheRotation, 25);
    EXPECT_NEAR(Normalized(Yaw(drag->model)), 25, 0.01f);
    // A step that would leave the range is dropped whole rather than cut to fit, so the turn stays
    // at 25 and does not become 30.
    DragBy(-20);
    EXPECT_FLOAT_EQ(drag->cacheRotation, 25) << "35 would pass the range";
    DragBy(20);
    EXPECT_FLOAT_EQ(drag->cacheRotation, 15);
    EXPECT_NEAR(Normalized(Yaw(drag->model)), 15, 0.01f);
    // A rate of zero must leave the turn alone instead of dividing by it.
    drag->dragRate = 0;
    DragBy(20);
    EXPECT_FLOAT_EQ(drag->cacheRotation, 15);
}

TEST_F(GirlDragTest, TheButtonsTurnItBackAndRestDuringADrag) {
    Ref<engine::Button> head = Add<engine::Image>({10, 10, 20, 20})->GetSceneObject()->AddComponent<engine::Button>();
    Ref<SceneObject> area = AddRect({0, 0, 400, 300})->GetSceneObject();
    // Switched off while the component is added, so that headBtn is set before the first enable.
    area->SetActive(false);
    Ref<UIGirlDrag> girl = area->AddComponent<UIGirlDrag>();
    girl->headBtn = head;
    girl->dragRate = 1;
    area->SetActive(true);
    head->onClick();  // no model yet: nothing to turn back

    girl->model = drag->model;
    girl->OnBeginDrag(nullptr);
    EXPECT_FALSE(head->Enabled());
    // This moves the fixture's own widget, not girl. Both hold the same model, so at 2 pixels to
    // the degree it stands at 20 for the button to undo.
    DragBy(-40);
    girl->OnEndDrag(nullptr);
    EXPECT_TRUE(head->Enabled());
    ASSERT_NEAR(Normalized(Yaw(girl->model)), 20, 0.01f);
    head->onClick();
    EXPECT_EQ(girl->model->GetTransform()->LocalRotation(), engine::Quat::Identity());
}

TEST_F(GirlDragTest, AnIdleCharacterTurnsWithoutLimitFromEachDragStart) {
    const std::string clip =
        R"({"wrap": "Loop", "curves": [{"path": "", "property": "position.x", "keys": [[0, 0], [1, 0]]}]})";
    WriteContent("Girl_Idle.clip.json", clip);
    WriteContent("wave.clip.json", clip);
    WriteContent("girl.controller.json", R"({"layers": [{"name": "Base", "states": [
        {"name": "Idle", "clip": "Girl_Idle.clip.json"}, {"name": "Wave", "clip": "wave.clip.json"}]}]})");
    Ref<engine::Animator> animator = drag->model->AddComponent<engine::Animator>();
    animator->controller = Content()->Load<engine::AnimatorController>("girl.controller.json");
    drag->animator = animator;
    Step(2);

    drag->cacheRotation = 12;
    // The state playing at this moment decides canDragMax for the drag that follows.
    drag->OnBeginDrag(nullptr);
    EXPECT_TRUE(drag->canDragMax);
    EXPECT_EQ(drag->cacheRotation, 0) << "the limit restarts at each drag start";
    DragBy(-100);
    DragBy(-100);
    EXPECT_FLOAT_EQ(drag->cacheRotation, 100) << "never dropped while idle";
    drag->OnEndDrag(nullptr);

    animator->Play("Wave");
    Step();
    // Outside idle the drag start keeps the accumulated 100. The next 5 degrees would make 105,
    // beyond the range of 30, and are dropped.
    drag->OnBeginDrag(nullptr);
    EXPECT_FALSE(drag->canDragMax);
    EXPECT_FLOAT_EQ(drag->cacheRotation, 100);
    DragBy(-10);
    EXPECT_FLOAT_EQ(drag->cacheRotation, 100) << "past the range outside idle";
}

}  // namespace
}  // namespace ZR

/*
 * Feeds touches, mouse input and keys to the UI and checks what the placed recorders hear, along
 * with the module's records, the record pool and the logs. InputFixture hands over the settings
 * and runs Init before a test body begins, so the two fixtures near the end differ from it just in
 * their settings text. A test feeds input, lets frames run until it has been read, then takes the
 * story. Taking it also empties it, so an expectation covers the events since the one before.
 */
#include "engine/input/input_feed.h"
#include "engine/input/key.h"
#include "engine/scene/frame.h"
#include "engine/ui/graphics/image.h"
#include "ui/input/input_fixture.h"
#include "ui/input/qv_touch_input.h"
#include "ui/input/recorder.h"

namespace QVClient::CustomInput {
namespace {

using engine::InputFeed;
using engine::TouchPhase;
using engine::Vec2;

using InputModuleTest = InputFixture;

// SingleFingerDragTh 10 has to arrive as the event system's dragThreshold, and MaxMultiInputCnt 2
// as the manager's count. Swipes are on although kAllSettings has no entry for them.
TEST_F(InputModuleTest, StartUpSwitchesOffTheSceneModuleAndTakesTheSettings) {
    EXPECT_EQ(TimesLogged("检测到多个输入模块 SceneNodeName : [StandardInputModule]"), 1);
    EXPECT_FALSE(inputModule->GetSceneObject()->IsActive());
    EXPECT_EQ(engine::UiEventSystem::Current()->CurrentModule(), module);
    EXPECT_EQ(engine::UiEventSystem::Current()->dragThreshold, 10);
    EXPECT_TRUE(QVInputMgr::Ins()->EnableSwipe());
    EXPECT_EQ(QVInputMgr::Ins()->MaxMultiInputCnt(), 2);
    EXPECT_TRUE(module->customInput());

    // A second start of the root leaves the one module in place.
    QVInputMgr::Ins()->Init();
    EXPECT_EQ(TimesLogged("The UI input is set up already: QVInput"), 1);
    EXPECT_EQ(QVInputMgr::Ins()->mInputMBSingleton, module);
    EXPECT_EQ(engine::UiEventSystem::Current()->CurrentModule(), module);
    EXPECT_TRUE(module->IsActiveAndEnabled());
}

// A touch that ends also leaves its object, hence the Exit after the Click. One record serves the
// whole tap and is back in the pool afterwards: one made, one free.
TEST_F(InputModuleTest, ATapPressesAndClicksAndGivesItsRecordBack) {
    const Ref<Recorder> button = Place("b", {100, 100, 50, 50});
    finger.Click(button);
    EXPECT_EQ(TakeStory(), "b:Enter b:Down b:Up b:Click b:Exit ");
    const Ref<PointerDataPool> pool = PointerDataPool::Of<QVPointerEventData>();
    EXPECT_EQ(pool->CreateCount(), 1);
    EXPECT_EQ(pool->FreeCount(), 1);

    // A warm touch takes the same record again.
    finger.Press(button);
    finger.MoveTo(engine::Vec2(130, 130));
    finger.Release();
    // The number made stays at 1, so the second touch drew the free record, and its release gave
    // it back.
    EXPECT_EQ(pool->CreateCount(), 1);
    EXPECT_EQ(pool->FreeCount(), 1);
}

// Unlike a tap, this story has no Exit: the released mouse pointer still stands over the button.
TEST_F(InputModuleTest, TheMouseReachesTheUiInFramesWithoutTouches) {
    const Ref<Recorder> button = Place("b", {100, 100, 50, 50});
    mouse.Click(button);
    EXPECT_EQ(TakeStory(), "b:Enter b:Down b:Up b:Click ");
}

// With MaxMultiInputCnt at 2, the touches that began first get their Enter and Down, and the story
// holds no entry from "r", although the third touch lies inside it.
TEST_F(InputModuleTest, AThirdFingerWaitsWhileTwoAreProcessed) {
    const Ref<Recorder> left = Place("l", {0, 0, 100, 100});
    const Ref<Recorder> middle = Place("m", {150, 0, 100, 100});
    const Ref<Recorder> right = Place("r", {300, 0, 100, 100});
    InputFeed::BeginTouch(1, {50, 50});
    InputFeed::BeginTouch(2, {200, 50});
    InputFeed::BeginTouch(3, {350, 50});
    RunFrame();
    EXPECT_EQ(TakeStory(), "l:Enter l:Down m:Enter m:Down ");
}

TEST_F(InputModuleTest, SkipsIndirectTouchesAndEndsCancelledOnesWithoutAClick) {
    const Ref<Recorder> button = Place("b", {100, 100, 50, 50});
    InputFeed::BeginTouch(4, {125, 125}, engine::TouchType::Indirect);
    RunFrame();
    EXPECT_EQ(TakeStory(), "");
    InputFeed::EndTouch(4);
    RunFrame();

    finger.Press(button);
    // The finger helper feeds touch id 0, so that is the id to cancel. The pressed object still
    // hears Up and Exit and can let go, but it hears no Click.
    InputFeed::CancelTouch(0);
    RunFrame();
    EXPECT_EQ(TakeStory(), "b:Enter b:Down b:Up b:Exit ");
    EXPECT_EQ(PointerDataPool::Of<QVPointerEventData>()->FreeCount(), 1);
}

TEST_F(InputModuleTest, RaycastResultsCountTheHitsBelowTheTouch) {
    const Ref<Recorder> panel = Place("p", {50, 50, 200, 200});
    const Ref<Recorder> button = Place("b", {100, 100, 50, 50}, panel);
    finger.Press(button);
    // Hits are counted from 1, topmost first: the button lies over its parent panel, so it is 1
    // and the panel 2. A number past the last hit gives null.
    EXPECT_EQ(QVInputMgr::Ins()->GetRayCastResult(1), button->GetSceneObject());
    EXPECT_EQ(QVInputMgr::Ins()->GetRayCastResult(2), panel->GetSceneObject());
    EXPECT_FALSE(QVInputMgr::Ins()->GetRayCastResult(3));
    finger.Release();
}

// An empty record is no swipe. Five resting frames still leave one; the sixth turns the answer to
// false even though a move came in between, and a later move does not turn it back.
TEST_F(InputModuleTest, RestingFramesTellASwipeFromADrag) {
    using enum TouchPhase;
    const Ref<QVPointerEventData> record = Make<QVPointerEventData>();
    EXPECT_FALSE(record->IfSwipeOrDrag());
    for (TouchPhase phase : {Began, Moved, Moved, Stationary, Stationary, Stationary, Stationary, Stationary, Moved}) {
        record->RecordTouchInfo({.phase = phase});
    }
    EXPECT_TRUE(record->IfSwipeOrDrag());
    record->RecordTouchInfo({.phase = Stationary});
    EXPECT_FALSE(record->IfSwipeOrDrag());
    record->RecordTouchInfo({.phase = Moved});
    EXPECT_FALSE(record->IfSwipeOrDrag());
    EXPECT_EQ(record->TouchPhaseInfo().substr(0, 18), "Began|Moved|Moved|");

    const Ref<QVPointerEventData> quick = Make<QVPointerEventData>();
    quick->RecordTouchInfo({.phase = Began});
    EXPECT_TRUE(quick->IfSwipeOrDrag());
    // The record is unchanged, so the switch is read when the question is asked and not when the
    // phases are recorded.
    QVInputMgr::Ins()->SetEnableSwipe(false);
    EXPECT_FALSE(quick->IfSwipeOrDrag());
}

TEST_F(InputModuleTest, DraggingBeginsPastTheThresholdAndEndsAtTheRelease) {
    const Ref<Recorder> area = Place("a", {0, 0, 300, 300});
    finger.Press(engine::Vec2(100, 100));
    finger.MoveTo(engine::Vec2(105, 100));
    EXPECT_EQ(TakeStory(), "a:Enter a:Down ");
    // Now 15 from the press point, past the threshold of 10, where the earlier 5 was not.
    // BeginDrag and the first Drag come from this one move.
    finger.MoveTo(engine::Vec2(115, 100));
    finger.Release();
    EXPECT_EQ(TakeStory(), "a:BeginDrag a:Drag a:Up a:Click a:EndDrag a:Exit ");
}

// Switching off gives the pressed object an Exit without Up or Click, and the record goes back to
// the pool. The later release therefore finds nothing to tell.
TEST_F(InputModuleTest, SwitchingTheModuleOffLeavesAndForgetsEveryPointer) {
    const Ref<Recorder> button = Place("b", {100, 100, 50, 50});
    finger.Press(button);
    EXPECT_EQ(TakeStory(), "b:Enter b:Down ");
    module->SetEnabled(false);
    EXPECT_EQ(TakeStory(), "b:Exit ");
    Ref<QVPointerEventData> kept;
    // With false the call does not make a missing record, so the null shows that pointer 0 was
    // forgotten.
    module->GetQVPointerData(0, kept, false);
    EXPECT_FALSE(kept);
    EXPECT_EQ(PointerDataPool::Of<QVPointerEventData>()->FreeCount(), 1);
    finger.Release();
    EXPECT_EQ(TakeStory(), "");
}

TEST_F(InputModuleTest, RemovingARecordThatIsNotKeptIsLogged) {
    const Ref<QVPointerEventData> stray = Make<QVPointerEventData>();
    stray->pointerId = 7;
    module->RemovePointerData(stray);
    EXPECT_TRUE(TakeError("RemovePointerData Failed id : 7"));
}

TEST_F(InputModuleTest, TheTouchSourceCanMakeUpASecondFinger) {
    const Ref<QVTouchInput> source = module->customInput();
    mouse.MoveTo(Vec2(100, 50));
    EXPECT_EQ(source->GetPointerPosition(0), Vec2(100, 50));
    EXPECT_EQ(source->GetSecondFingerPosition(), Vec2(-1, -1));
    EXPECT_EQ(source->getTouchCount(false), 0);
    mouse.Press(Vec2(100, 50));
    EXPECT_EQ(source->getTouchCount(false), 1);
    mouse.Release();

    // Alt mirrors the mouse through the middle of the screen, and Control keeps the second finger at its offset.
    InputFeed::SetKey(engine::Key::LeftAlt, true);
    RunFrame();
    // The mirror point through the middle (200, 150) is 2 * 200 - 100 = 300 and 2 * 150 - 50 =
    // 250.
    EXPECT_EQ(source->GetSecondFingerPosition(), Vec2(300, 250));
    InputFeed::SetKey(engine::Key::LeftControl, true);
    RunFrame();
    EXPECT_EQ(source->GetSecondFingerPosition(), Vec2(300, 250));
    EXPECT_TRUE(source->bComplex);
    // Control froze the offset at (200, 200), so the second finger follows to (320, 260). The
    // centre is the midpoint of the two, (220, 160).
    mouse.MoveTo(Vec2(120, 60));
    EXPECT_EQ(source->GetSecondFingerPosition(), Vec2(320, 260));
    EXPECT_EQ(source->complexCenter, Vec2(220, 160));
    InputFeed::SetKey(engine::Key::LeftAlt, false);
    InputFeed::SetKey(engine::Key::LeftControl, false);
    RunFrame();
}

class InputSettingsTest : public InputModuleTest {
protected:
    InputSettingsTest() : InputModuleTest(R"({"Enable2FingersGesture": true})") {}
};

// Settings that load but omit a number set it to 0 instead of leaving the default. A count of 0
// lets no touch through, so even a full click writes nothing.
TEST_F(InputSettingsTest, AnOmittedTouchCountLeavesEveryTouchUnprocessed) {
    EXPECT_EQ(module->MaxMultiInputCnt, 0);
    EXPECT_EQ(module->PixelTwoFingersDragThreshold, 0);
    EXPECT_EQ(engine::UiEventSystem::Current()->dragThreshold, 0);
    const Ref<Recorder> button = Place("b", {100, 100, 50, 50});
    finger.Click(button);
    EXPECT_EQ(TakeStory(), "");
}

class MissingSettingsTest : public InputModuleTest {
protected:
    MissingSettingsTest() : InputModuleTest("") {}
};

// When loading fails, inputCfg stays null and the module keeps its own values, in contrast to the
// zeros that an incomplete file brings.
TEST_F(MissingSettingsTest, MissingSettingsAreLoggedAndTheDefaultsStay) {
    EXPECT_TRUE(TakeError("LoadInputCfg Failed: "));
    EXPECT_FALSE(QVInputMgr::Ins()->inputCfg);
    EXPECT_EQ(module->MaxMultiInputCnt, 2);
    EXPECT_EQ(module->PixelTwoFingersDragThreshold, 3);
    EXPECT_TRUE(module->Enable2FingersGesture);
    EXPECT_EQ(engine::UiEventSystem::Current()->dragThreshold, 10);

    // A file that is there but holds text where a number belongs fails in the same way, and the
    // count stays 2.
    testing_support::InstallDataFile("Config/InputConfig.json", R"({"MaxMultiInputCnt": "many"})");
    QVInputMgr::Ins()->loadCfg();
    EXPECT_TRUE(TakeError("LoadInputCfg Failed: "));
    EXPECT_EQ(module->MaxMultiInputCnt, 2);
}

}  // namespace
}  // namespace QVClient::CustomInput

/*
 * Feeds simulated fingers and touches to the UI triggers and checks what they report, in which
 * order. A script function takes the place of the base class's reporting method and appends
 * "id:flag " to a Lua string. `TakeReports` reads and empties that string, so each check covers
 * only what came since the previous one, and `Reported` builds the text to compare it with. The id
 * is the one a trigger gets when it is registered, so registration has to come before the input.
 * Cases that depend on time step the clock between inputs.
 */
#include <string>

#include "binding/lua_vm.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/input/input_fixture.h"
#include "ui/triggers/qv_ui_event_click_trigger.h"
#include "ui/triggers/qv_ui_pointer_triggers.h"
#include "ui/triggers/qv_ui_two_fingers_triggers.h"
#include "ui/triggers/qv_ui_widget_triggers.h"

namespace QVClient {
namespace {

using CustomInput::InputFixture;
using engine::InputFeed;
using engine::Vec2;

class TriggersTest : public InputFixture {
protected:
    // `vm` has a default member initializer, so the machine already exists when this body runs the
    // script.
    TriggersTest() {
        // The report goes to the scripts; here a script stands in its place and notes it.
        vm->Run(R"(
            reports = ""
            Host.Replace(QVClient.QVUIEventTriggerBase, "rawTriggerEvent", function(self, flag)
                reports = reports .. self.mOpInsId .. ":" .. flag .. " "
            end)
        )");
    }

    // Emptying the string after reading it makes every call a fresh start. A test that skips a
    // call finds the older reports in its next check.
    std::string TakeReports() {
        const std::string reports = vm->Get<std::string>("reports");
        vm->Run("reports = ''");
        return reports;
    }

    /// What a trigger with that id reports so many times with flag 1.
    static std::string Reported(int32_t id, int times = 1, int flag = 1) {
        // For id 7 and two times this gives "7:1 7:1 ". The trailing space matches the script's,
        // so expected texts can be joined with `+` in the order of the reports.
        std::string text;
        for (int i = 0; i < times; ++i) text += std::to_string(id) + ":" + std::to_string(flag) + " ";
        return text;
    }

    // Puts the trigger beside an image that covers the rectangle and registers it with no action
    // threshold, not exclusive and with a pass count of 1. Tests that need other values register
    // it again, which replaces these.
    template <class T>
    Ref<T> Bound(engine::Rect rect, Ref<engine::Component> parent = nullptr) {
        const Ref<T> trigger = AddBeside<T>(Add<engine::Image>(rect, parent));
        trigger->RegisterOperationEventInfo(0, false, 1);
        return trigger;
    }

    // Runs one frame at least, then goes on until the feed has nothing pending, so that the whole
    // batch of touches is handled before the test feeds the next one.
    static void RunFrame() {
        do engine::Frame::Run();
        while (InputFeed::HasPending());
    }

    // The wait comes after the click, so the value is the gap to the next tap.
    void Tap(Vec2 at, double secondsAfter) {
        finger.Click(at);
        StepSeconds(secondsAfter);
    }

    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
};

// With a limit of 2, taps 0.2 s apart make a pair and taps 0.4 s apart do not. A completed pair
// starts a new count: three quick taps give one report, four give two. A limit of 0 reports
// nothing. In the fifth case the limit is 1 and four taps come at about 0, 0.6, 1.2 and 1.8 s;
// with an action threshold of 1 s only two of them can report.
TEST_F(TriggersTest, ClicksCountTowardsTheLimitWithinTheInterval) {
    struct Case {
        int limit;
        float actionTh;
        std::vector<double> gaps;
        int reports;
    };
    const Case cases[] = {
        {2, 0, {0.2}, 1},
        {2, 0, {0.4}, 0},
        {2, 0, {0.1, 0.1}, 1},
        {2, 0, {0.1, 0.1, 0.1}, 2},
        {1, 1.0f, {0.6, 0.6, 0.6}, 2},
        {0, 0, {0.1, 0.1}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.limit);
        const Ref<QVUIEventClickTrigger> click = Bound<QVUIEventClickTrigger>({100, 100, 50, 50});
        click->SetClickLimit(each.limit);
        // Registers again to set the case's threshold in place of the 0 from `Bound`. The id
        // handed back is the trigger's own instance id.
        const int32_t id = click->RegisterOperationEventInfo(each.actionTh, false, 1);
        EXPECT_EQ(id, click->InstanceId());
        // The first gap is used once more here, so a case with n gaps makes n + 1 taps: `{0.2}`
        // stands for two taps.
        Tap({125, 125}, each.gaps.front());
        for (double gap : each.gaps) Tap({125, 125}, gap);
        EXPECT_EQ(TakeReports(), Reported(id, each.reports));
        // The next case puts its trigger on the same spot, so this one has to go first. The two
        // seconds keep the cases' taps well apart.
        click->GetSceneObject()->Destroy();
        StepSeconds(2);
    }
}

// The finger goes down and comes up on the same object, which without the move between would be a
// click. Counter and last click time staying 0 show that the drag's release is ignored altogether,
// not merely left unreported.
TEST_F(TriggersTest, AClickThatEndsADragIsNotCounted) {
    const Ref<QVUIEventClickTrigger> click = Bound<QVUIEventClickTrigger>({0, 0, 300, 300});
    AddBeside<QVUIEventDrag>(click)->RegisterOperationEventInfo(0, false, 1);
    finger.Drag(Vec2(50, 50), Vec2(150, 50));
    EXPECT_EQ(click->mMultiClickCnter, 0);
    EXPECT_EQ(click->mMultiClickLastTime, 0);
}

// The three are nested, with the button on top. The count includes the trigger that was hit: 3
// reaches button, panel and background, 2 stops at the panel, and 1 and 0 both stay with the
// button. Panel and background keep the count of 1 from `Bound`, so they pass nothing on
// themselves.
TEST_F(TriggersTest, ClicksPassToTheObjectsBelowUpToTheCount) {
    const Ref<QVUIEventClickTrigger> background = Bound<QVUIEventClickTrigger>({0, 0, 400, 300});
    const Ref<QVUIEventClickTrigger> panel = Bound<QVUIEventClickTrigger>({50, 50, 300, 200}, background);
    const Ref<QVUIEventClickTrigger> button = Bound<QVUIEventClickTrigger>({100, 100, 50, 50}, panel);
    for (int32_t count : {3, 2, 1, 0}) {
        SCOPED_TRACE(count);
        button->RegisterOperationEventInfo(0, false, count);
        finger.Click(button);
        // The trigger that was hit reports first, then the ones below it from top to bottom.
        std::string expected = Reported(button->mOpInsId);
        if (count >= 2) expected += Reported(panel->mOpInsId);
        if (count >= 3) expected += Reported(background->mOpInsId);
        EXPECT_EQ(TakeReports(), expected);
        StepSeconds(1);
    }
}

TEST_F(TriggersTest, AClickPassedToItsOwnTriggerOrAnotherPasserStops) {
    // A label over its own button: the second hit is the button itself.
    const Ref<QVUIEventClickTrigger> button = Bound<QVUIEventClickTrigger>({100, 100, 100, 100});
    const Ref<engine::Image> label = Add<engine::Image>({10, 10, 50, 50}, button);
    label->SetRaycastTarget(true);
    button->RegisterOperationEventInfo(0, false, 5);
    const Ref<QVUIEventClickTrigger> below = Bound<QVUIEventClickTrigger>({0, 0, 400, 300});
    // Made last, it would lie over the button; as first sibling it lies under it.
    below->GetSceneObject()->SetAsFirstSibling();
    below->RegisterOperationEventInfo(0, false, 5);
    // A double click on the button: the first click is not counted twice by its own pass-through.
    button->SetClickLimit(2);
    finger.Click(label);
    // The button has counted one click of two and stays silent, but it still passes the click on,
    // and the trigger below has a limit of 1. Both may pass up to five times, so the single report
    // also shows that a passed click is not passed on again by its receiver.
    EXPECT_EQ(TakeReports(), Reported(below->mOpInsId));
    finger.Click(label);
    // The second click completes the pair. The button reports before it passes the click down,
    // which fixes this order.
    EXPECT_EQ(TakeReports(), Reported(button->mOpInsId) + Reported(below->mOpInsId));
}

TEST_F(TriggersTest, ReleasedTriggersForgetTheirRegistration) {
    const Ref<QVUIEventClickTrigger> click = Bound<QVUIEventClickTrigger>({100, 100, 50, 50});
    // With a limit of 3 one click reports nothing, so the text checked at the end comes from the
    // click after `Clear` alone.
    click->SetClickLimit(3);
    click->RegisterOperationEventInfo(0.5f, true, 4);
    finger.Click(click);
    click->Clear();
    EXPECT_EQ(click->mOpInsId, 0);
    EXPECT_EQ(click->ActionTh, 0);
    EXPECT_EQ(click->mMultiClickTH, 1);
    EXPECT_EQ(click->mMultiClickCnter, 0);
    // `Clear` resets the id, threshold, limit and counter, but the exclusive flag and the pass
    // count survive it. Whoever uses the trigger again has to register it to set those two.
    EXPECT_TRUE(click->mTriggerExclusivly);
    EXPECT_EQ(click->mPassEvtCnt, 4);
    // An unregistered trigger reports as id 0.
    click->mTriggerExclusivly = false;
    finger.Click(click);
    EXPECT_EQ(TakeReports(), "0:1 ");
}

// A release goes to the object that accepted the press. The trigger for the release does not
// accept presses itself, so alone it hears nothing; with a press trigger beside it the object
// becomes the receiver and both report, the press first.
TEST_F(TriggersTest, PointerUpReachesOnlyTheReceiverOfThePress) {
    const Ref<QVUIEventPointerUp> alone = Bound<QVUIEventPointerUp>({0, 0, 100, 100});
    finger.Click(alone);
    EXPECT_EQ(TakeReports(), "");
    const Ref<QVUIEventPointerDown> down = AddBeside<QVUIEventPointerDown>(alone);
    down->RegisterOperationEventInfo(0, false, 1);
    finger.Click(alone);
    EXPECT_EQ(TakeReports(), Reported(down->mOpInsId) + Reported(alone->mOpInsId));
    // The data of the reported event can still be read after the click is over.
    EXPECT_EQ(alone->OpEventData()->pointerId, 0);
}

TEST_F(TriggersTest, APressHeldStillReportsOnceInGameTime) {
    const Ref<QVUIEventPointerPress> press = Bound<QVUIEventPointerPress>({0, 0, 200, 200});
    finger.Press(Vec2(50, 50));
    StepSeconds(1);
    // One report for a whole second of holding: the press does not repeat while the finger stays
    // down.
    EXPECT_EQ(TakeReports(), Reported(press->mOpInsId));
    finger.Release();

    finger.Press(Vec2(50, 50));
    StepSeconds(0.2);
    // Two pixels are enough to give the press up. The full second that follows brings no report,
    // so the move ends the wait instead of starting it anew.
    finger.MoveTo(Vec2(52, 50));
    StepSeconds(1);
    finger.Release();
    EXPECT_EQ(TakeReports(), "");

    // The hold is measured in scaled time, so with the scale at 0 it never completes. The scale
    // belongs to the clock, not to this test, and is put back to 1 before the next press.
    engine::Clock::SetTimeScale(0);
    finger.Press(Vec2(50, 50));
    StepSeconds(1);
    finger.Release();
    engine::Clock::SetTimeScale(1);
    EXPECT_EQ(TakeReports(), "");

    // Hidden during the press, it never hears the finger lift: shown again later, it reports nothing.
    finger.Press(Vec2(50, 50));
    StepSeconds(0.1);
    press->GetSceneObject()->SetActive(false);
    finger.Release();
    press->GetSceneObject()->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(TakeReports(), "");
}

// All six kinds sit on one area and are registered as exclusive, so each movement should be
// reported either as a drag or as a swipe. What decides is whether the finger rested for some
// frames before it moved.
TEST_F(TriggersTest, ExclusiveDragAndSwipeKindsSplitTouchesByTheirRestingFrames) {
    const Ref<engine::Image> area = Add<engine::Image>({0, 0, 400, 300});
    const Ref<QVUIEventBeginDrag> beginDrag = AddBeside<QVUIEventBeginDrag>(area);
    const Ref<QVUIEventDrag> drag = AddBeside<QVUIEventDrag>(area);
    const Ref<QVUIEventEndDrag> endDrag = AddBeside<QVUIEventEndDrag>(area);
    const Ref<QVUIEventBeginSwipe> beginSwipe = AddBeside<QVUIEventBeginSwipe>(area);
    const Ref<QVUIEventSwipe> swipe = AddBeside<QVUIEventSwipe>(area);
    const Ref<QVUIEventSwipeEnd> swipeEnd = AddBeside<QVUIEventSwipeEnd>(area);
    for (const Ref<QVUIEventTriggerBase>& each :
         std::initializer_list<Ref<QVUIEventTriggerBase>>{beginDrag, drag, endDrag, beginSwipe, swipe, swipeEnd}) {
        each->RegisterOperationEventInfo(0, true, 1);
    }

    // A flick.
    finger.Press(Vec2(100, 100));
    finger.MoveTo(Vec2(130, 100));
    finger.MoveTo(Vec2(160, 100));
    finger.Release();
    EXPECT_EQ(TakeReports(),
              Reported(beginSwipe->mOpInsId) + Reported(swipe->mOpInsId, 2) + Reported(swipeEnd->mOpInsId));

    // A touch that rests first, and a flick that rests later.
    finger.Press(Vec2(100, 100));
    // Six frames at rest before the first move turn the whole touch into a drag.
    Step(6);
    finger.MoveTo(Vec2(130, 100));
    finger.Release();
    EXPECT_EQ(TakeReports(), Reported(beginDrag->mOpInsId) + Reported(drag->mOpInsId) + Reported(endDrag->mOpInsId));
    finger.Press(Vec2(100, 100));
    finger.MoveTo(Vec2(130, 100));
    // The touch begins as a swipe, and the rest turns the next move into a drag. The end is then a
    // drag's end, so listeners get a drag with no begin before it, and a swipe's begin with no end
    // after it.
    Step(6);
    finger.MoveTo(Vec2(160, 100));
    finger.Release();
    EXPECT_EQ(TakeReports(), Reported(beginSwipe->mOpInsId) + Reported(swipe->mOpInsId) + Reported(drag->mOpInsId) +
                                 Reported(endDrag->mOpInsId));
}

TEST_F(TriggersTest, TwoFingerTriggersReportTheGestureAndItsPinches) {
    const Ref<engine::Image> area = Add<engine::Image>({0, 0, 400, 300});
    const Ref<QVUIEventTwoFingersPointerDown> down = AddBeside<QVUIEventTwoFingersPointerDown>(area);
    const Ref<QVUIEventTwoFingersPointerUp> up = AddBeside<QVUIEventTwoFingersPointerUp>(area);
    const Ref<QVUIEventTwoFingersPointerClick> click = AddBeside<QVUIEventTwoFingersPointerClick>(area);
    const Ref<QVUIEventPinchIn> pinchIn = AddBeside<QVUIEventPinchIn>(area);
    const Ref<QVUIEventPinchOut> pinchOut = AddBeside<QVUIEventPinchOut>(area);
    const Ref<QVUIEventPinchEnd> pinchEnd = AddBeside<QVUIEventPinchEnd>(area);
    for (const Ref<QVUIEventTriggerBase>& each :
         std::initializer_list<Ref<QVUIEventTriggerBase>>{down, up, click, pinchEnd}) {
        each->RegisterOperationEventInfo(0, false, 1);
    }
    // Registered as exclusive, each of these two reports just one of the two moves below, the one
    // in its own direction.
    pinchIn->RegisterOperationEventInfo(0, true, 1);
    pinchOut->RegisterOperationEventInfo(0, true, 1);

    // Both touches are fed before the frame runs, so that they are taken together as one gesture.
    InputFeed::BeginTouch(0, {150, 150});
    InputFeed::BeginTouch(1, {250, 150});
    RunFrame();
    // The distance between the touches grows from 100 to 130, which is a pinch out.
    InputFeed::MoveTouch(0, {140, 150});
    InputFeed::MoveTouch(1, {270, 150});
    RunFrame();
    // The distance shrinks from 130 to 106. That is still more than the 100 at the start, yet it
    // counts as a pinch in, so the previous distance is what matters.
    InputFeed::MoveTouch(0, {150, 150});
    InputFeed::MoveTouch(1, {256, 150});
    RunFrame();
    InputFeed::EndTouch(0);
    InputFeed::EndTouch(1);
    RunFrame();
    // On release the order is up, click, and the end of the pinch last.
    EXPECT_EQ(TakeReports(), Reported(down->mOpInsId) + Reported(pinchOut->mOpInsId) + Reported(pinchIn->mOpInsId) +
                                 Reported(up->mOpInsId) + Reported(click->mOpInsId) + Reported(pinchEnd->mOpInsId));
}

// Calls `TriggerEvent` directly with records of the wrong or barest type. Two kinds refuse a
// record they cannot read; two others have no exclusive check of their own, log that, and report
// all the same.
TEST_F(TriggersTest, ExclusiveKindsRefuseRecordsThatTheyCannotJudge) {
    const Ref<QVUIEventBeginDrag> drag = Bound<QVUIEventBeginDrag>({0, 0, 100, 100});
    drag->RegisterOperationEventInfo(0, true, 1);
    // A plain pointer event is not the input layer's own record, so a drag kind cannot judge it.
    drag->TriggerEvent(Make<engine::PointerEvent>());
    EXPECT_TRUE(TakeError("Process Exclusively Failed!! Invalid PointerType!! QVClient.QVUIEventBeginDrag"));

    const Ref<QVUIEventPinchIn> pinch = AddBeside<QVUIEventPinchIn>(drag);
    pinch->RegisterOperationEventInfo(0, true, 1);
    // A record for one finger does not do for a pinch, which needs the two-finger type.
    pinch->TriggerEvent(Make<CustomInput::QVPointerEventData>());
    EXPECT_TRUE(TakeError("ExclusiveTriggerValid Invalid Two FingersData : QVClient.QVUIEventPinchIn"));

    const Ref<QVUIEventPointerDown> down = AddBeside<QVUIEventPointerDown>(drag);
    down->RegisterOperationEventInfo(0, true, 1);
    down->TriggerEvent(Make<CustomInput::QVPointerEventData>());
    EXPECT_TRUE(TakeError("Please Override ExclusiveTriggerValid : QVClient.QVUIEventPointerDown"));
    const Ref<QVUIEventTwoFingersPointerUp> up = AddBeside<QVUIEventTwoFingersPointerUp>(drag);
    up->RegisterOperationEventInfo(0, true, 1);
    up->TriggerEvent(Make<CustomInput::TwoFingersPointerData>());
    EXPECT_TRUE(TakeError("Please Override ExclusiveTwoFingersTriggerValid : QVClient.QVUIEventTwoFingersPointerUp"));
    // Only the last two appear here: the drag and the pinch logged their error and reported
    // nothing.
    EXPECT_EQ(TakeReports(), Reported(down->mOpInsId) + Reported(up->mOpInsId));
}

TEST_F(TriggersTest, ScriptsReachTheInputAndTheTriggers) {
    const Ref<QVUIEventClickTrigger> click = Bound<QVUIEventClickTrigger>({100, 100, 50, 50});
    // The script gets the trigger itself as a global, so what it sets can be read back from the
    // C++ fields below.
    vm->Globals().Set("click", click);
    vm->Run(R"(
        QVClient.CustomInput.QVInputMgr.Ins.EnableSwipe = false
        click:SetClickLimit(2)
        id = click:RegisterOperationEventInfo(0.5, false, 3)
    )");
    EXPECT_FALSE(CustomInput::QVInputMgr::Ins()->EnableSwipe());
    EXPECT_EQ(click->mMultiClickTH, 2);
    EXPECT_EQ(vm->Get<int32_t>("id"), click->InstanceId());
    EXPECT_EQ(click->mPassEvtCnt, 3);
}

TEST_F(TriggersTest, ToggleReportsEachChangeOnceWithItsSoundFlag) {
    const Ref<engine::Toggle> toggle = Add<engine::Toggle>({0, 0, 50, 50});
    // Switched on first, so that the registration visibly turns it off. That change is silent, as
    // the empty reports below show.
    toggle->SetIsOn(true);
    const Ref<QVUIEventToggle> trigger = AddBeside<QVUIEventToggle>(toggle);
    const int32_t id = trigger->RegisterTesselComEventInfo(toggle, 0);
    EXPECT_FALSE(toggle->IsOn());
    // Bound twice, it still hears each change once.
    trigger->RegisterTesselComEventInfo(toggle, 0);
    EXPECT_EQ(TakeReports(), "");

    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    // The flag is 1 only when the toggle goes on and sound is wanted. A change made on the toggle
    // itself counts as wanting sound here: on gives 1, off gives 0.
    EXPECT_EQ(TakeReports(), Reported(id, 1, 1) + Reported(id, 1, 0));
    trigger->SetToggle(true, 0);
    trigger->SetToggle(false, 1);
    trigger->SetToggle(true, 1);
    // On without sound gives 0, off with sound still gives 0, on with sound gives 1.
    EXPECT_EQ(TakeReports(), Reported(id, 1, 0) + Reported(id, 1, 0) + Reported(id, 1, 1));
    // The toggle is already on, so nothing is reported, but the sound flag is stored all the same.
    trigger->SetToggle(true, 0);
    EXPECT_EQ(trigger->mIfPlaySound, 0);
    EXPECT_EQ(TakeReports(), "");

    // After this the toggle can change freely: the trigger no longer listens to it and has let go
    // of it.
    trigger->Clear();
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(TakeReports(), "");
    EXPECT_FALSE(trigger->tesselCom);
}

TEST_F(TriggersTest, ToggleGroupsAreLeftAsTheyWereFound) {
    const Ref<engine::ToggleGroup> group = Add<engine::ToggleGroup>({0, 0, 200, 50});
    group->allowSwitchOff = true;
    const Ref<engine::Toggle> authored = Add<engine::Toggle>({0, 0, 50, 50}, group);
    // This toggle has its group before any trigger touches it; the other one joins only through
    // its trigger. `Clear` must undo the second and leave the first alone.
    authored->SetGroup(group);
    const Ref<engine::Toggle> dynamic = Add<engine::Toggle>({60, 0, 50, 50}, group);
    const Ref<QVUIEventToggle> first = AddBeside<QVUIEventToggle>(authored);
    const Ref<QVUIEventToggle> second = AddBeside<QVUIEventToggle>(dynamic);
    first->RegisterTesselComEventInfo(authored, 0);
    second->RegisterTesselComEventInfo(dynamic, 0);
    second->RegisterToggleGroup(group);
    EXPECT_EQ(dynamic->Group(), group);

    first->Clear();
    second->Clear();
    EXPECT_EQ(authored->Group(), group);
    EXPECT_FALSE(dynamic->Group());

    const Ref<QVUIEventToggle> unbound = AddBeside<QVUIEventToggle>(group);
    unbound->RegisterToggleGroup(group);
    EXPECT_TRUE(TakeError("RegisterToggleGroup Failed!!! ToggleCom is null"));
    // The flag is set even though the call failed for want of a toggle, so it does not prove that
    // a group was joined.
    EXPECT_TRUE(unbound->dynamicRegisterToggleGroup);
}

TEST_F(TriggersTest, DropDownReportsOnlyChanges) {
    const Ref<engine::DropDown> dropDown = Add<engine::DropDown>({0, 0, 100, 30});
    dropDown->SetOptions({"a", "b", "c"});
    const Ref<QVUIEventTmpDropDown> trigger = AddBeside<QVUIEventTmpDropDown>(dropDown);
    const int32_t id = trigger->RegisterTesselComEventInfo(dropDown, 0);
    // A second binding must not add a second listener, or the changes below would be reported
    // twice.
    trigger->RegisterTesselComEventInfo(dropDown, 0);
    // Setting the present value is no change and gives no report, but its sound flag of 0 is kept.
    trigger->SetTmpDropdownValue(dropDown->Value(), 0);
    EXPECT_EQ(TakeReports(), "");
    EXPECT_EQ(trigger->mIfPlaySound, 0);
    dropDown->SetValue(2);
    trigger->SetTmpDropdownValue(1, 1);
    // The direct change to 2 carries the 0 left over from the call that changed nothing; the
    // change to 1 brings its own flag of 1.
    EXPECT_EQ(TakeReports(), Reported(id, 1, 0) + Reported(id, 1, 1));
    trigger->Clear();
    dropDown->SetValue(0);
    EXPECT_EQ(TakeReports(), "");
}

}  // namespace
}  // namespace QVClient

/*
 * Checks when two touches count as one two-finger pointer and when they stay two single ones.
 * Touches 0 and 1 go into the feed, frames run until they are read, and the recorders' story is
 * compared step by step. Beside the story, the tests look at the module's mCurTwoFingersData and
 * at the pools, to see that records are given back once the fingers are gone.
 */
#include "engine/input/input_feed.h"
#include "engine/os/application.h"
#include "engine/scene/frame.h"
#include "engine/ui/graphics/image.h"
#include "ui/input/input_fixture.h"
#include "ui/input/recorder.h"

namespace QVClient::CustomInput {
namespace {

using engine::InputFeed;
using engine::Vec2;

// The helpers put both fingers into the feed before they run a frame, so the pair arrives, moves
// or lifts together. Tests that need one finger ahead of the other feed InputFeed themselves.
class TwoFingersTest : public InputFixture {
protected:
    static void Touch(Vec2 first, Vec2 second) {
        InputFeed::BeginTouch(0, first);
        InputFeed::BeginTouch(1, second);
        RunFrame();
    }

    static void Move(Vec2 first, Vec2 second) {
        InputFeed::MoveTouch(0, first);
        InputFeed::MoveTouch(1, second);
        RunFrame();
    }

    static void Lift() {
        InputFeed::EndTouch(0);
        InputFeed::EndTouch(1);
        RunFrame();
    }
};

// Both points lie inside the button, so it hears the pair's events and no single Enter, Down or
// Exit. The fingers still use a record apiece beside the pair's own: two and one are free at the
// end.
TEST_F(TwoFingersTest, TwoFingersOnOneButtonPressAndClickItAsOnePointer) {
    Place("b", {100, 100, 200, 100});
    Touch({150, 150}, {250, 150});
    EXPECT_EQ(TakeStory(), "b:TwoDown ");
    Lift();
    EXPECT_EQ(TakeStory(), "b:TwoUp b:TwoClick ");
    EXPECT_FALSE(module->mCurTwoFingersData);
    EXPECT_EQ(PointerDataPool::Of<TwoFingersPointerData>()->FreeCount(), 1);
    EXPECT_EQ(PointerDataPool::Of<QVPointerEventData>()->FreeCount(), 2);

    // Later taps take the free records in turn, and the pool never keeps more than it made.
    for (int tap = 0; tap < 4; ++tap) finger.Click(Vec2(150, 150));
    EXPECT_EQ(TakeStory(),
              "b:Enter b:Down b:Up b:Click b:Exit b:Enter b:Down b:Up b:Click b:Exit "
              "b:Enter b:Down b:Up b:Click b:Exit b:Enter b:Down b:Up b:Click b:Exit ");
    EXPECT_EQ(PointerDataPool::Of<QVPointerEventData>()->CreateCount(), 2);
    EXPECT_EQ(PointerDataPool::Of<QVPointerEventData>()->FreeCount(), 2);
}

TEST_F(TwoFingersTest, FingersOnDifferentObjectsAreSinglePointers) {
    Place("l", {0, 0, 100, 100});
    Place("r", {200, 0, 100, 100});
    Touch({50, 50}, {250, 50});
    EXPECT_EQ(TakeStory(), "l:Enter l:Down r:Enter r:Down ");
    // The pair's data exists even here; what differs is that the events go to two objects, finger
    // by finger.
    EXPECT_TRUE(module->mCurTwoFingersData);
    Lift();
    EXPECT_EQ(TakeStory(), "l:Up l:Click l:Exit r:Up r:Click r:Exit ");
}

// From (150, 150) and (250, 150) the midpoint must move by more than PixelTwoFingersDragThreshold,
// 3, for a move to start. Fingers at 140 and 270 shift it from 200 to 205 and widen the gap from
// 100 to 130: PINCH_OUT. At 148 and 252 the gap grows too, but the midpoint rests at 200 and
// nothing is told.
TEST_F(TwoFingersTest, MovesAreToldApartByTheFingersDirections) {
    struct Case {
        Vec2 first;
        Vec2 second;
        const char* story;
    };
    const Case cases[] = {
        {{160, 150}, {260, 150}, "a:MoveStart a:Moving(DRAG) "},
        {{140, 150}, {270, 150}, "a:MoveStart a:Moving(PINCH_OUT) "},
        {{170, 150}, {240, 150}, "a:MoveStart a:Moving(PINCH_IN) "},
        {{150, 150}, {260, 150}, "a:MoveStart a:Moving(PINCH_OUT) "},
        {{150, 150}, {240, 150}, "a:MoveStart a:Moving(PINCH_IN) "},
        // The midpoint stays within the threshold.
        {{148, 150}, {252, 150}, ""},
        {{152, 150}, {252, 150}, ""},
    };
    Place("a", {0, 0, 400, 300});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.story);
        Touch({150, 150}, {250, 150});
        EXPECT_EQ(TakeStory(), "a:TwoDown ");
        Move(each.first, each.second);
        EXPECT_EQ(TakeStory(), each.story);
        Lift();
        // The move went to the pressed object itself, so the press still clicks.
        EXPECT_EQ(TakeStory(), *each.story ? "a:TwoUp a:TwoClick a:MoveEnd " : "a:TwoUp a:TwoClick ");
    }
}

TEST_F(TwoFingersTest, AFingerThatLiftsDuringTheGestureEndsItsOwnPressAndDrag) {
    Place("a", {0, 0, 400, 300});
    InputFeed::BeginTouch(0, {100, 100});
    RunFrame();
    // 30 to the side, past the drag threshold of 10, so finger 0 is already dragging when the
    // second finger comes.
    InputFeed::MoveTouch(0, {130, 100});
    RunFrame();
    EXPECT_EQ(TakeStory(), "a:Enter a:Down a:BeginDrag a:Drag ");

    InputFeed::BeginTouch(1, {250, 100});
    RunFrame();
    EXPECT_EQ(TakeStory(), "a:TwoDown ");
    InputFeed::EndTouch(0);
    RunFrame();
    // The pair is closed first, then the finger's own press and drag. Its own Up comes without a
    // Click.
    EXPECT_EQ(TakeStory(), "a:TwoUp a:TwoClick a:Up a:EndDrag a:Exit ");

    // The finger that stays was never pressed alone, so its lifting clicks nothing.
    InputFeed::MoveTouch(1, {260, 100});
    RunFrame();
    InputFeed::EndTouch(1);
    RunFrame();
    EXPECT_EQ(TakeStory(), "a:Enter a:Exit ");

    // A new touch with the lifted finger's id starts afresh: a quick flick is a swipe again.
    InputFeed::BeginTouch(0, {100, 100});
    RunFrame();
    Ref<QVPointerEventData> record;
    // The record may have served the earlier touch, so its phases must have been cleared: "Began"
    // alone is left.
    module->GetQVPointerData(0, record, false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->TouchPhaseInfo(), "Began");
    InputFeed::EndTouch(0);
    RunFrame();
}

// Here the finger that joined later lifts first. That ends the pair, while finger 0 still owes the
// Up and Click of its own earlier press.
TEST_F(TwoFingersTest, AFingerThatPressedAloneKeepsItsPressThroughTheGesture) {
    Place("b", {100, 100, 200, 100});
    InputFeed::BeginTouch(0, {150, 150});
    RunFrame();
    EXPECT_EQ(TakeStory(), "b:Enter b:Down ");
    InputFeed::BeginTouch(1, {250, 150});
    RunFrame();
    InputFeed::EndTouch(1);
    RunFrame();
    EXPECT_EQ(TakeStory(), "b:TwoDown b:TwoUp b:TwoClick ");
    InputFeed::EndTouch(0);
    RunFrame();
    EXPECT_EQ(TakeStory(), "b:Up b:Click b:Exit ");
    EXPECT_EQ(PointerDataPool::Of<QVPointerEventData>()->FreeCount(), 2);
}

TEST_F(TwoFingersTest, LosingTheFocusEndsARunningMove) {
    Place("a", {0, 0, 400, 300});
    Touch({150, 150}, {250, 150});
    Move({160, 150}, {260, 150});
    EXPECT_EQ(TakeStory(), "a:TwoDown a:MoveStart a:Moving(DRAG) ");
    engine::Application::ReportFocus(false);
    engine::Frame::Run();
    // Losing the focus closes the move but brings no TwoUp or TwoClick, and the pair's data is
    // dropped while both fingers are still down.
    EXPECT_EQ(TakeStory(), "a:MoveEnd ");
    EXPECT_FALSE(module->mCurTwoFingersData);
    engine::Application::ReportFocus(true);
    Lift();
}

TEST_F(TwoFingersTest, WithGesturesOffTwoFingersAreSinglePointers) {
    module->Enable2FingersGesture = false;
    Place("b", {100, 100, 200, 100});
    Touch({150, 150}, {250, 150});
    // The same button hears Enter and Down twice, once for each finger as a pointer of its own.
    EXPECT_EQ(TakeStory(), "b:Enter b:Down b:Enter b:Down ");
    EXPECT_FALSE(module->mCurTwoFingersData);
    Lift();
}

}  // namespace
}  // namespace QVClient::CustomInput

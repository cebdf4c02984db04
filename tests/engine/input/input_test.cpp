/*
 * Checks how queued input events turn into the state that a frame sees. Tests push events through
 * InputFeed, run frames with Step and read the result from Input or VirtualInput, so a pushed
 * event has no effect before the next Step. Play records one line of text per frame, which lets a
 * test spell out how a burst of events is spread over frames. Events that would hide one another,
 * such as two presses of a button, land in separate frames, while plain movement is merged.
 */
#include "engine/input/input_feed.h"
#include "engine/input/virtual_input.h"
#include "engine/object/strings.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/math_checks.h"

namespace engine {
namespace {

using Frames = std::vector<std::string>;
constexpr MouseButton Left = MouseButton::Left;

class InputTest : public testing_support::EngineFixture {
protected:
    /// How each frame looks until nothing is waiting, and one frame more.
    Frames Play(std::string (*describe)()) {
        // Whether events wait is asked before the step, so the loop also runs one frame with an
        // empty queue; that last entry shows the state at rest.
        Frames frames;
        for (bool more = true; more;) {
            more = InputFeed::HasPending();
            Step();
            frames.push_back(describe());
        }
        return frames;
    }

    static std::string Mouse() {
        return Format("{0}{1}{2}{3}", Input::MouseWentDown(Left) ? "down " : "",
                      Input::IsMouseHeld(Left) ? "held " : "", Input::MouseWentUp(Left) ? "up " : "",
                      Input::MousePosition().x);
    }

    // Prints the previous x and the movement rather than the position, so a finger that went from
    // 10 to 15 reads "4 Moved 10+5".
    static std::string Fingers() {
        std::vector<std::string> texts;
        for (const Touch& touch : Input::Touches()) {
            texts.push_back(
                Format("{0} {1} {2}+{3}", touch.id, touch.phase, touch.position.x - touch.delta.x, touch.delta.x));
        }
        return Strings::Join(texts, ", ");
    }
};

TEST_F(InputTest, AKeyGoesDownForOneFrameAndRepeatsOnlyAsTyping) {
    InputFeed::SetKey(Key::Escape, true);
    EXPECT_FALSE(Input::IsKeyHeld(Key::Escape));
    Step();
    EXPECT_TRUE(Input::KeyWentDown(Key::Escape));

    // A second press without a release is a key repeat: it gives a keystroke but no new
    // KeyWentDown.
    InputFeed::SetKey(Key::Escape, true);
    Step();
    EXPECT_FALSE(Input::KeyWentDown(Key::Escape));
    EXPECT_TRUE(Input::IsKeyHeld(Key::Escape));
    EXPECT_EQ(Input::Keystrokes().size(), 1u);

    InputFeed::SetKey(Key::Escape, false);
    Step();
    EXPECT_TRUE(Input::KeyWentUp(Key::Escape));
    EXPECT_FALSE(Input::IsKeyHeld(Key::Escape));
}

TEST_F(InputTest, UnknownKeysButtonsAndFingersAreIgnored) {
    InputFeed::SetKey(static_cast<Key>(5000), true);
    InputFeed::SetMouseButton(static_cast<MouseButton>(-1), true);
    InputFeed::MoveTouch(9, {1, 1});
    InputFeed::EndTouch(9);
    Step();
    EXPECT_FALSE(InputFeed::HasPending());
    EXPECT_FALSE(Input::IsKeyHeld(static_cast<Key>(5000)));
    EXPECT_FALSE(Input::IsMouseHeld(static_cast<MouseButton>(-1)));
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, NoClickIsLostOrMovedInASlowFrame) {
    // Frame 1 takes the move to 1, the press and the release. The second press would hide the
    // first, so it waits for frame 2. Moves after a press or release wait as well, or the click
    // would land elsewhere: frame 3 merges the moves to 2 and 3 and releases there, and frame 4
    // goes to 4.
    InputFeed::MoveMouse({1, 0});
    for (bool held : {true, false, true}) InputFeed::SetMouseButton(Left, held);
    InputFeed::MoveMouse({2, 0});
    InputFeed::MoveMouse({3, 0});
    InputFeed::SetMouseButton(Left, false);
    InputFeed::MoveMouse({4, 0});
    EXPECT_EQ(Play(Mouse), (Frames{"down up 1", "down held 1", "up 3", "4", "4"}));
}

TEST_F(InputTest, MovementAndWheelAddUpWithinAFrame) {
    // The first position reported counts as no movement, so the delta is 3 from the second one
    // plus 2 from the nudge, not 103.
    InputFeed::MoveMouse({100, 100});
    InputFeed::MoveMouse({103, 100});
    InputFeed::NudgeMouse({0, 2});
    InputFeed::TurnWheel({0, 1});
    InputFeed::TurnWheel({0, 2});
    Step();
    EXPECT_EQ(Input::MouseDelta(), Vec2(3, 2));
    EXPECT_EQ(Input::Wheel(), Vec2(0, 3));
    Step();
    EXPECT_EQ(Input::MouseDelta() + Input::Wheel(), Vec2::Zero());
}

TEST_F(InputTest, TheLatestTiltHoldsFromTheNextFrameOn) {
    EXPECT_EQ(Input::Acceleration(), Vec3::Zero());
    InputFeed::SetAcceleration({0, -1, 0});
    InputFeed::SetAcceleration({0.5f, -0.5f, 0});
    EXPECT_EQ(Input::Acceleration(), Vec3::Zero());
    Step(3);
    EXPECT_EQ(Input::Acceleration(), Vec3(0.5f, -0.5f, 0));
}

TEST_F(InputTest, ATouchPassesThroughItsPhases) {
    InputFeed::BeginTouch(4, {10, 0});
    InputFeed::MoveTouch(4, {12, 0});
    InputFeed::MoveTouch(4, {15, 0});
    EXPECT_EQ(Play(Fingers), (Frames{"4 Began 10+0", "4 Moved 10+5", "4 Stationary 15+0"}));
    InputFeed::MoveTouch(4, {20, 0});
    InputFeed::EndTouch(4);
    EXPECT_EQ(Play(Fingers), (Frames{"4 Moved 15+5", "4 Ended 20+0", ""}));
}

TEST_F(InputTest, AnIdThatIsUsedAgainIsAnotherTouch) {
    // A touch that begins and ends within one frame shows up as Ended. Beginning id 0 again while
    // it is still down cancels the touch at 2, and the one at 3 begins a frame later.
    InputFeed::BeginTouch(0, {1, 0});
    InputFeed::EndTouch(0);
    InputFeed::BeginTouch(0, {2, 0});
    InputFeed::BeginTouch(0, {3, 0});
    EXPECT_EQ(Play(Fingers), (Frames{"0 Ended 1+0", "0 Cancelled 2+0", "0 Began 3+0", "0 Stationary 3+0"}));
}

TEST_F(InputTest, TheMouseFollowsOnlyTheFirstFingerOnTheScreen) {
    // An indirect touch does not drive the mouse, so finger 1 counts as the first although 7 began
    // earlier.
    InputFeed::BeginTouch(7, {70, 0}, TouchType::Indirect);
    InputFeed::BeginTouch(1, {10, 0});
    InputFeed::BeginTouch(2, {20, 0});
    InputFeed::MoveTouch(1, {11, 0});
    InputFeed::MoveTouch(2, {21, 0});
    InputFeed::EndTouch(1);
    EXPECT_EQ(Play(Mouse), (Frames{"down held 10", "held 11", "up 11", "11"}));
    EXPECT_FALSE(Input::IsMousePresent());
    InputFeed::MoveMouse({5, 5});
    Step();
    EXPECT_TRUE(Input::IsMousePresent());
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnored) {
    Input::SetMultiTouch(false);
    InputFeed::BeginTouch(1, {10, 0});
    InputFeed::BeginTouch(2, {20, 0});
    InputFeed::EndTouch(1);
    // Finger 2 stays ignored even after finger 1 has lifted; its move does not make it a new
    // touch.
    InputFeed::MoveTouch(2, {21, 0});
    EXPECT_EQ(Play(Fingers), (Frames{"1 Ended 10+0", ""}));
}

TEST_F(InputTest, TypingKeepsItsOrderAndModifiers) {
    InputFeed::SetComposition("ni");
    Step(2);
    EXPECT_EQ(Input::Composition(), "ni");

    InputFeed::TypeText("你");
    InputFeed::SetKey(Key::RightShift, true);
    InputFeed::SetKey(Key::Left, true);
    InputFeed::SetKey(Key::RightShift, false);
    InputFeed::TypeText("\xFF");
    Step();
    EXPECT_EQ(Input::Composition(), "");
    EXPECT_EQ(Input::TypedText(), "你\uFFFD");
    // The four are the typed character, RightShift, Left and the replacement for the invalid byte;
    // releases add none. Left keeps the shift state of its own moment, although shift is up again
    // by the end of the frame.
    ASSERT_EQ(Input::Keystrokes().size(), 4u);
    EXPECT_EQ(Input::Keystrokes()[2].key, Key::Left);
    EXPECT_TRUE(Input::Keystrokes()[2].shift);
}

TEST_F(InputTest, VirtualControlsAndKeysDriveTheSameNames) {
    VirtualInput::SetButton("TurnLeft", true);
    VirtualInput::SetAxis("Horizontal", 0.25f);
    EXPECT_FALSE(VirtualInput::IsHeld("TurnLeft"));
    InputFeed::SetKey(Key::Left, true);
    InputFeed::SetKey(Key::Enter, true);
    Step();
    EXPECT_TRUE(VirtualInput::WentDown("TurnLeft"));
    EXPECT_TRUE(VirtualInput::WentDown("Submit"));
    // The virtual axis and the held Left key add up: 0.25 - 1 = -0.75.
    EXPECT_EQ(VirtualInput::Axis("Horizontal"), -0.75f);

    VirtualInput::SetButton("TurnLeft", false);
    Step();
    EXPECT_TRUE(VirtualInput::WentUp("TurnLeft"));
    EXPECT_FALSE(VirtualInput::IsHeld("Unknown"));
}

}  // namespace
}  // namespace engine

/*
 * Checks how the application passes events from outside to components and input. A listening
 * component writes down each notice as text, and the tests compare the whole list, so a missing,
 * repeated or misplaced notice shows up.
 */
#include "engine/os/application.h"

#include <csignal>

#include "engine/input/input_feed.h"
#include "engine/object/error.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

using Notices = std::vector<std::string>;

class Listener : public Component {
public:
    void OnFocus(bool focused) override { notices.push_back(Format("focus {0}", focused)); }
    void OnPause(bool paused) override { notices.push_back(Format("pause {0}", paused)); }
    void OnQuit() override { notices.push_back(Format("quit in frame {0}", Clock::FrameNumber())); }

    Notices notices;
};

using ApplicationTest = testing_support::EngineFixture;

TEST_F(ApplicationTest, TheLoopEndsWithTheFrameThatQuits) {
    Ref<Listener> listener = Spawn<Listener>();
    // Quits in the third frame; the code of the first call wins. The extra Step below must not
    // send a second quit notice.
    Frame::Add(FramePhase::Update, [] {
        if (Clock::FrameNumber() < 3) return;
        Application::Quit(7);
        Application::Quit(8);
    });
    EXPECT_EQ(Application::Run(), 7);
    Step();
    EXPECT_EQ(listener->notices, Notices{"quit in frame 3"});
}

TEST_F(ApplicationTest, ATerminationSignalQuitsInGoodOrder) {
    Ref<Listener> listener = Spawn<Listener>();
    // The signal arrives in the middle of a frame, but the loop still finishes and tells its
    // components, returning 0.
    Frame::Add(FramePhase::Update, [] { std::raise(SIGTERM); });
    EXPECT_EQ(Application::Run(), 0);
    EXPECT_EQ(listener->notices, Notices{"quit in frame 1"});
}

TEST_F(ApplicationTest, ComponentsHearOnlyOfChanges) {
    Ref<Listener> listener = Spawn<Listener>();
    // The application starts focused and not paused, so the first report in each loop changes
    // nothing and goes unheard.
    for (bool focused : {true, false, false, true}) Application::ReportFocus(focused);
    for (bool paused : {false, true, true}) Application::ReportPause(paused);
    EXPECT_EQ(listener->notices, (Notices{"focus False", "focus True", "pause True"}));
    EXPECT_TRUE(Application::IsPaused());
    Application::ReportPause(false);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::HasFocus());
}

TEST_F(ApplicationTest, LosingTheFocusLetsGoOfEverything) {
    InputFeed::SetKey(Key::LeftAlt, true);
    InputFeed::SetMouseButton(MouseButton::Right, true);
    InputFeed::BeginTouch(0, {1, 1});
    // This frame takes in the presses, so that losing the focus has something held to release. The
    // touch ends as Cancelled, which a game can tell from a finger being lifted.
    Step();
    Application::ReportFocus(false);
    Step();
    EXPECT_TRUE(Input::KeyWentUp(Key::LeftAlt));
    EXPECT_TRUE(Input::MouseWentUp(MouseButton::Right));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
}

TEST_F(ApplicationTest, AFailingLowMemoryListenerDoesNotSilenceTheRest) {
    int heard = 0;
    // The exception is logged and the call moves on to the next listener.
    Application::OnLowMemory() += [] { throw Error("no room"); };
    Application::OnLowMemory() += [&] { ++heard; };
    Application::ReportLowMemory();
    EXPECT_TRUE(TakeError("no room"));
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine

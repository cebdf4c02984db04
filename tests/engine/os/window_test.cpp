/*
 * Checks the window, the screen and the cursor, and the way SDL events become engine input. Three
 * sizes are kept apart: the display's, the window's and that of the picture drawn into it; the
 * picture is scaled to fit and centred. Window points count y downwards and screen points upwards,
 * so conversions flip y as well as scale. Pushed events take effect in the next Step, which is why
 * checks on input follow one.
 */
#include "engine/os/window.h"

#include <SDL.h>

#include "engine/input/input_feed.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/os/cursor.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/math_checks.h"

namespace engine {
namespace {

using testing_support::IsNear;

// Gives the tests a window of 400 by 200, the size that the numbers below are worked out from.
class WindowTest : public testing_support::EngineFixture {
protected:
    static bool Open(WindowMode mode) { return Window::Open({.width = 400, .height = 200, .mode = mode}); }
    // SDL returns 1 for an event it has queued. The ASSERT macro requires a function that returns
    // void, and on failure it leaves this helper, not the test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
};

TEST_F(WindowTest, WithoutDrawingTheScreenStillHasItsSize) {
    ASSERT_TRUE(Open(WindowMode::NoDrawing));
    EXPECT_FALSE(Window::CanDraw());
    EXPECT_EQ(Screen::Size(), Vec2(400, 200));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 400, 200));

    // A size with a zero side is reported and ignored, so the old width remains.
    Screen::SetResolution(0, 100, false);
    EXPECT_TRUE(TakeError("0 x 100"));
    EXPECT_EQ(Screen::Width(), 400);
}

TEST_F(WindowTest, TheSafeAreaScalesWithThePictureAndModesAreSorted) {
    Screen::SetDisplay(
        {.native = {2280, 1080}, .modes = {{2280, 1080}, {800, 600}, {800, 600}}, .safeArea = {120, 0, 2160, 1080}});
    // The picture is half the display's size, so the area shrinks from 120 and 2160 to 60 and
    // 1080. The modes are unaffected, merely sorted and without the duplicate.
    Screen::SetResolution(1140, 540, true);
    EXPECT_EQ(Screen::SafeArea(), Rect(60, 0, 1080, 540));
    EXPECT_EQ(Screen::NativeResolution().ToString(), "2280 x 1080 @ 60Hz");
    EXPECT_EQ(Screen::Resolutions(), (std::vector<Resolution>{{800, 600}, {2280, 1080}}));
}

TEST_F(WindowTest, TheDisplaysDensityTheFramesRefreshesAndTheCursorsLookAreKept) {
    Screen::SetDisplay({.native = {1920, 1080}, .dotsPerInch = 144});
    EXPECT_EQ(Screen::DotsPerInch(), 144);
    EXPECT_EQ(Screen::VerticalSyncCount(), 1);
    // Values outside 0 to 4 are brought to the nearer end: 9 gives 4 and -1 gives 0.
    for (auto [asked, kept] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{9, 4}, std::pair{-1, 0}}) {
        SCOPED_TRACE(asked);
        Screen::SetVerticalSyncCount(asked);
        EXPECT_EQ(Screen::VerticalSyncCount(), kept);
    }
    EXPECT_TRUE(Cursor::IsVisible());
    Cursor::SetVisible(false);
    EXPECT_FALSE(Cursor::IsVisible());
}

TEST_F(WindowTest, ACurrentResolutionIsTheWindowsSizeOutOfFullScreenWhateverThePicturesSize) {
    Screen::SetDisplay({.native = {1280, 800, 75}});
    Screen::ReportSize(1280, 720);
    // In a window the picture may differ from the window, and the current resolution follows the
    // window, with the display's 75 Hz.
    Screen::SetResolution(1152, 720, false);
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{1280, 720, 75}));
    EXPECT_EQ(Screen::Size(), Vec2(1152, 720));

    Screen::SetResolution(640, 400, true);
    Screen::ReportSize(1280, 800);
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{1280, 800, 75}));
    EXPECT_EQ(Screen::Size(), Vec2(640, 400));
}

TEST_F(WindowTest, TheScreenTellsOfEachNewSizeOfTheWindowEvenWhereThePictureHasItAlready) {
    Screen::SetDisplay({.native = {1600, 900, 60}});
    Screen::ReportSize(1600, 900);
    int told = 0;
    Screen::OnResized() += [&] { ++told; };
    // The program draws a smaller picture in the larger window, and the window is dragged to the picture's size.
    Screen::SetResolution(1280, 720, false);
    // The window shrinks to the size the picture already has. Comparing with the picture would
    // miss that, so the check has to be against the last window size.
    Screen::ReportSize(1280, 720);
    EXPECT_EQ(told, 1);
    Screen::ReportSize(1280, 720);
    EXPECT_EQ(told, 1) << "the same size again is no change";
    // A real change of the window also resets the picture to the window's size.
    Screen::ReportSize(1024, 768);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Screen::Size(), Vec2(1024, 768));
}

TEST_F(WindowTest, AFullScreenWindowGivenAnotherSizeFromOutsideBecomesAWindowOfThatSize) {
    Screen::SetDisplay({.native = {3840, 2160, 60}});
    Screen::ReportSize(1280, 720);
    int told = 0;
    Screen::OnResized() += [&] { ++told; };
    Screen::SetResolution(3840, 2160, true);
    EXPECT_EQ(told, 1) << "going into full screen is a change of what the picture is shown at";
    // The window manager's answer to the switch, and a late word of the size that the window had before it.
    Screen::ReportSize(3840, 2160);
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(told, 1);

    Screen::SetResolution(2560, 1440, true);
    EXPECT_EQ(told, 1) << "a smaller picture in full screen changes nothing of the window";
    // A size that is not the display's shows that the window is no longer full screen, so the mode
    // is dropped and the picture takes the new size.
    Screen::ReportSize(1080, 1920);
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Screen::Size(), Vec2(1080, 1920));
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{1080, 1920, 60}));

    Screen::SetResolution(1280, 720, false);
    EXPECT_EQ(told, 2) << "a picture of another size in the window is no new window";
    // Going into full screen and back out each count as a change, which takes the total from 2 to
    // 4.
    Screen::SetResolution(3840, 2160, true);
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution{3840, 2160, 60}));
    Screen::SetResolution(1280, 720, false);
    EXPECT_EQ(told, 4);
}

TEST_F(WindowTest, ASmallerPictureIsScaledUpIntoTheWindowThatKeepsItsSize) {
    if (!Open(WindowMode::Visible) || Window::Mode() != WindowMode::Visible) GTEST_SKIP() << "No display to open on";
    Screen::SetResolution(360, 180, false);
    Step();
    EXPECT_EQ(Window::DrawableSize(), (Resolution{400, 200}));
    EXPECT_EQ(Screen::Size(), Vec2(360, 180));
    EXPECT_EQ(Window::PictureArea(), Rect(0, 0, 400, 200));

    // The scale is the smaller of 400/200 and 200/80, so 2. The picture covers 400 by 160, leaving
    // bands of 20 above and below.
    Screen::SetResolution(200, 80, false);
    EXPECT_EQ(Window::PictureArea(), Rect(0, 20, 400, 160));
    EXPECT_EQ(Window::ToScreenPoint({200, 100}), Vec2(100, 40));
}

TEST_F(WindowTest, AnOffScreenWindowClosesWithTheResetAndSaysSoFirst) {
    ASSERT_TRUE(Open(WindowMode::OffScreen));
    EXPECT_EQ(Window::Mode(), WindowMode::OffScreen);
    int toldWhileOpen = 0;
    // CanDraw adds 1 only if the window is still open when the notice comes, so the total proves
    // both the order and that it came once.
    Window::OnClosing() += [&] { toldWhileOpen += Window::CanDraw(); };
    ResetAll();
    EXPECT_EQ(toldWhileOpen, 1);
    EXPECT_FALSE(Window::CanDraw());
}

TEST_F(WindowTest, PointersAreMappedIntoAPictureOfAnotherShape) {
    ASSERT_TRUE(Open(WindowMode::OffScreen));
    Screen::SetResolution(100, 100, true);
    EXPECT_EQ(Window::PictureArea(), Rect(100, 0, 200, 200));
    // The square picture is doubled and starts at x = 100. So x is 100 + 10 * 2 = 120, and y,
    // counted from the other side, is (100 - 90) * 2 = 20.
    EXPECT_EQ(Window::FromScreenPoint({10, 90}), Vec2(120, 20));

    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 120, .y = 20}});
    Step();
    EXPECT_TRUE(Input::MouseWentDown(MouseButton::Right));
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 90));

    Cursor::SetLocked(true);
    // With the cursor locked the position stays and just the movement counts, halved by the scale
    // and with y flipped: (4, 2) becomes (2, -1).
    Push({.motion = {.type = SDL_MOUSEMOTION, .xrel = 4, .yrel = 2}});
    Step();
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 90));
    EXPECT_EQ(Input::MouseDelta(), Vec2(2, -1));

    // SDL gives fingers as fractions of the window: (0.5, 0.75) is the point (200, 150), which
    // maps to (200 - 100) / 2 = 50 and 100 - 150 / 2 = 25.
    Push({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 3, .x = 0.5f, .y = 0.75f}});
    Step();
    EXPECT_TRUE(IsNear(Input::GetTouch(0).position, {50, 25}));
}

TEST_F(WindowTest, KeysTextAndTheApplicationsEventsArePassedOn) {
    ASSERT_TRUE(Open(WindowMode::OffScreen));
    Input::StartTextEntry({0, 0, 100, 20});
    Step();
    EXPECT_TRUE(SDL_IsTextInputActive());

    // The key's place says Q but the layout says A, and the layout decides for letters. The next
    // two events carry no symbol, so they have to be recognised by their place.
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_Q, .sym = SDLK_a}}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_AC_BACK}}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_KP_PERIOD}}});
    Push({.text = {.type = SDL_TEXTINPUT, .text = "é"}});
    Step();
    for (Key key : {Key::A, Key::Escape, Key::KeypadPeriod}) EXPECT_TRUE(Input::KeyWentDown(key));
    EXPECT_EQ(Input::TypedText(), "é");

    Input::StopTextEntry();
    Push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    Push({.type = SDL_QUIT});
    Step();
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(Application::HasFocus());
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(WindowTest, WarpingTheCursorMovesTheMouse) {
    ASSERT_TRUE(Open(WindowMode::NoDrawing));
    EXPECT_TRUE(Cursor::WarpTo({30, 50}));
    Step();
    // The cursor was placed 50 from the top of a window 200 high, which is 150 from the bottom.
    EXPECT_EQ(Input::MousePosition(), Vec2(30, 150));
    EXPECT_EQ(Cursor::DesktopPosition(), Vec2(30, 50));
}

}  // namespace
}  // namespace engine

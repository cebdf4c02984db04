// The developer's tools as they draw, for a person to look at in build/<preset>/pictures.

#include <gmock/gmock.h>

#include "boot/diagnostics/error_display.h"
#include "boot/diagnostics/game_debug_ui.h"
#include "boot/diagnostics/test_scenes.h"
#include "core/debug/debug_interface.h"
#include "engine/gui/debug_console.h"
#include "engine/render/bitmap.h"
#include "support/engine/render_fixture.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

// The background colour given to the camera here is written out again in DrawnPixels. The two must
// stay the same, or pixels that no overlay touched would count as drawn.
class DiagnosticsPicturesTest : public testing_support::RenderFixture {
protected:
    DiagnosticsPicturesTest() : RenderFixture(800, 480) {
        testing_support::StartGameServices();
        MakePixelCamera(engine::Color(0.2f, 0.3f, 0.25f, 1));
    }

    /// How many pixels differ from the background, which the overlays cover in part.
    static int32_t DrawnPixels() {
        // The count is taken over a copy of the 800 by 480 screen, so 384000 would mean that
        // everything is covered. The tests ask for a lower bound only, which leaves room for small
        // changes in text or layout.
        const engine::Bitmap pixels = ScreenPixels();
        int32_t drawn = 0;
        for (int32_t y = 0; y < pixels.Height(); ++y) {
            for (int32_t x = 0; x < pixels.Width(); ++x) {
                if (!testing_support::IsColor(pixels.Pixel(x, y), engine::Color(0.2f, 0.3f, 0.25f, 1))) ++drawn;
            }
        }
        return drawn;
    }
};

TEST_F(DiagnosticsPicturesTest, TheErrorDisplayShowsTheCollectedLog) {
    const Ref<ErrorDisplay> display = Spawn<ErrorDisplay>();
    Step();
    // An exact zero before the log is switched on shows that the display draws nothing by itself,
    // and also that the cleared screen matches the background colour.
    EXPECT_EQ(DrawnPixels(), 0);
    display->SetLog(true);
    engine::Log::Write(engine::LogType::Warning, "The bundle \"ui.dat\" is late", "at BundleAssets.Load");
    engine::Log::Write(engine::LogType::Info, "Entered the moor");
    Step(2);
    EXPECT_GT(DrawnPixels(), 500);
    SavePicture("error_display");
}

TEST_F(DiagnosticsPicturesTest, TheOverlayDrawsItsButtonsAndFields) {
    const Ref<GameDebugUI> overlay = Spawn<GameDebugUI>();
    // The Lua field is switched on and both fields are filled before the frames are drawn, so that
    // the picture shows them with text.
    overlay->showLuaInput = true;
    overlay->inputLuaScript = "print('hello from the overlay')";
    overlay->gmCmd = "battleHp 25 0";
    Step(2);
    EXPECT_GT(DrawnPixels(), 5000);
    SavePicture("debug_overlay");
}

TEST_F(DiagnosticsPicturesTest, TheConsoleListsTheDebugCommands) {
    DebugInterface::AddAllDebugCommand();
    const Ref<engine::DebugConsole> console = Spawn<engine::DebugConsole>();
    console->expanded = true;
    EXPECT_TRUE(engine::DebugConsole::Run("help"));
    Step(2);
    EXPECT_GT(DrawnPixels(), 5000);
    SavePicture("debug_console");
}

TEST_F(DiagnosticsPicturesTest, TheNavigatorShowsTheFrameRate) {
    Spawn<FPSNavigator>();
    // The navigator works out its frame rate over a stretch of time, so more than a second passes
    // before the picture. The bound is low because a short figure covers few pixels.
    StepSeconds(1.1);
    EXPECT_GT(DrawnPixels(), 20);
    SavePicture("fps_navigator");
}

}  // namespace
}  // namespace ZR::Framework

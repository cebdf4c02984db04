/*
 * Drives GameDebugUI through fed keys, wheel and pointer, and in places by calling its methods
 * directly, then checks its public fields, the files it writes and the calls it makes into the
 * scripts. The scripts' DebugUtil is a small Lua table that notes what it is asked to do in a
 * global list. Calls reads that list and empties it, so a check sees what happened since the check
 * before. Input takes effect when a frame is stepped, which the helpers Press and Wheel do
 * themselves.
 */
#include "boot/diagnostics/game_debug_ui.h"

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "core/app/zr_root.h"
#include "engine/input/input_feed.h"
#include "engine/io/file.h"
#include "engine/os/screen.h"
#include "engine/time/clock.h"
#include "net/login/login_events.h"
#include "support/engine/pointer_driver.h"
#include "support/game/script_fixture.h"

namespace ZR::Framework {
namespace {

using engine::InputFeed, engine::Key;

// Each function adds one line to the list, with its argument where the tests need it.
// ParseDebugCommand returns true, so the overlay sees its command as accepted.
constexpr const char* kDebugUtil = R"lua(
    calls = {}
    DebugUtil = {}
    function DebugUtil.ParseDebugCommand(cmd, str) table.insert(calls, "sent " .. str) return true end
    function DebugUtil.OnClickDebugBtn(index) table.insert(calls, "button " .. index) end
    function DebugUtil.SnapshotBegin() table.insert(calls, "begin") end
    function DebugUtil.SnapshotEnd(path) table.insert(calls, "end " .. path) end
)lua";

class GameDebugUITest : public testing_support::ScriptFixture {
protected:
    // The script is booted before the overlay is spawned, so DebugUtil exists from the overlay's
    // first frame on.
    GameDebugUITest() {
        BootScript({}, kDebugUtil);
        overlay = Spawn<GameDebugUI>();
    }

    static std::string Calls() { return Lua<std::string>("local c = table.concat(calls, '; ') calls = {} return c"); }

    // The key is down for one frame and up for the next. Without the second frame, two presses in
    // a row would look like one long hold, and the arrow test counts presses.
    void Press(Key key) {
        InputFeed::SetKey(key, true);
        Step();
        InputFeed::SetKey(key, false);
        Step();
    }

    void Wheel(float notches) {
        InputFeed::TurnWheel({0, notches});
        Step();
    }

    void Send(std::string command) {
        overlay->gmCmd = std::move(command);
        Press(Key::Enter);
    }

    Ref<GameDebugUI> overlay;
};

TEST_F(GameDebugUITest, ReturnSendsTheCommandAndTheWheelBrowsesTheHistory) {
    // With nothing typed, Return neither reaches the scripts nor leaves an empty entry in the
    // history.
    Press(Key::Enter);
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(overlay->gmCmdHistory.empty());

    for (const char* command : {"a", "b", "c"}) Send(command);
    EXPECT_EQ(Calls(), "sent a; sent b; sent c");
    EXPECT_EQ(overlay->gmCmd, "");
    // The history is now a, b, c, and sending has cleared the field. Turning up goes back from the
    // newest, to c and then b. Turning down goes forward to c, and one more turn wraps round to
    // the oldest, a.
    Wheel(1);
    EXPECT_EQ(overlay->gmCmd, "c");
    Wheel(1);
    EXPECT_EQ(overlay->gmCmd, "b");
    Wheel(-1);
    EXPECT_EQ(overlay->gmCmd, "c");
    Wheel(-1);
    EXPECT_EQ(overlay->gmCmd, "a");

    // With the command field hidden the wheel must leave the history alone: the text stays a,
    // where a turn up would have changed it.
    overlay->showGmCmd = false;
    Wheel(1);
    EXPECT_EQ(overlay->gmCmd, "a");
}

TEST_F(GameDebugUITest, BrowsingAnEmptyHistoryChangesNothing) {
    overlay->gmCmd = "typed";
    overlay->PrevGmCmd();
    overlay->NextGmCmd();
    EXPECT_EQ(overlay->gmCmd, "typed");
}

TEST_F(GameDebugUITest, ArrowKeysMoveTheNumberedRow) {
    // A press moves the row by 10, with x growing to the right and y downwards. Two presses left
    // and one down give -20 and 10, and one right and one up bring that to -10 and 0.
    Press(Key::Left);
    Press(Key::Left);
    Press(Key::Down);
    EXPECT_EQ(overlay->debugCmdOffsetX, -20);
    EXPECT_EQ(overlay->debugCmdOffsetY, 10);
    Press(Key::Right);
    Press(Key::Up);
    EXPECT_EQ(overlay->debugCmdOffsetX, -10);
    EXPECT_EQ(overlay->debugCmdOffsetY, 0);
}

TEST_F(GameDebugUITest, NumberedButtonsDumpCountsOrCallTheScripts) {
    overlay->OnClickNumberedButton(3);
    const std::string root = AssetManager::fileRootPath();
    // The three bytes are the UTF-8 byte order mark, with which both dumps must begin.
    for (const char* name : {"/BundleReference.txt", "/ObjectReference.txt"}) {
        EXPECT_TRUE(engine::AsText(engine::File::Read(root + name)).starts_with("\xEF\xBB\xBF")) << name;
    }
    overlay->OnClickNumberedButton(4);
    EXPECT_TRUE(engine::File::Exists(root + "/ObjectReferenceDiff.txt"));
    // Buttons 5 and 6 begin and end a Lua snapshot, the end being told where to write the
    // difference. Buttons 1 and 16 are passed on by number. Buttons 3 and 4, clicked before, are
    // absent from the calls because they do their work without DebugUtil.
    for (int32_t number : {1, 5, 6, 16}) overlay->OnClickNumberedButton(number);
    EXPECT_EQ(Calls(), "button 1; begin; end " + root + "/LuaSnapshotDiff.txt; button 16");
}

TEST_F(GameDebugUITest, TheButtonsFoldTheOverlayAndPauseTheGame) {
    testing_support::PointerDriver mouse = testing_support::PointerDriver::Mouse();
    const float height = static_cast<float>(engine::Screen::Height());
    // The overlay's rectangles run down from the top, the screen's y up from the bottom. The pointer rests on the
    // button for a frame before it clicks, and the clicks lie apart, so that none is taken for a double click.
    const auto click = [&](float x, float y) {
        const testing_support::ScreenSpot spot(x, height - y);
        mouse.MoveTo(spot);
        mouse.Click(spot);
        StepSeconds(1);
    };
    // The click lands 10 from the left and 10 above the bottom edge. The same spot folds the
    // overlay and unfolds it, so the button has to stay in place while the rest is hidden.
    click(10, height - 10);
    EXPECT_FALSE(overlay->showButtons);
    click(10, height - 10);
    EXPECT_TRUE(overlay->showButtons);

    click(25, height - 140);
    EXPECT_EQ(engine::Clock::TimeScale(), 0);
    click(25, height - 140);
    EXPECT_EQ(engine::Clock::TimeScale(), 1);
}

TEST_F(GameDebugUITest, TheGmAnswerIsLogged) {
    const auto answer = Make<QVClient::ZRGE_GiveMeFive>();
    answer->isOK = true;
    ZRRoot::Instance()->gameEventSystem->SendMessage(answer);
    EXPECT_EQ(TimesLogged("GM command OK"), 1);
    // An answer made with its defaults, with isOK left unset, counts as a failure.
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<QVClient::ZRGE_GiveMeFive>());
    EXPECT_TRUE(TakeError("GM command error"));

    overlay->GetSceneObject()->Destroy();
    Step();
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<QVClient::ZRGE_GiveMeFive>());
    // The count takes in the error logged earlier, so 1 means that the overlay no longer heard the
    // last message once its object was destroyed.
    EXPECT_EQ(TimesLogged("GM command error"), 1);
}

}  // namespace
}  // namespace ZR::Framework

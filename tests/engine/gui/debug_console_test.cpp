/*
 * Checks the debug console both through its static Run and through the window a player would use.
 * The fixture registers three plain functions as commands, whose parameter types decide how the
 * words of a line are converted. Results are read from the console's messages, and failures from
 * the logged errors.
 */
#include "engine/gui/debug_console.h"

#include "engine/input/input_feed.h"
#include "engine/object/strings.h"
#include "support/engine/render_fixture.h"

namespace engine {
namespace {

std::string Describe(const std::string& name, int32_t count, bool loud) {
    return Format("{0}/{1}/{2}", name, count, loud);
}

float Halve(float number) {
    return number / 2;
}

// Taking a vector lets the command accept any number of words, none included: joinAll alone gives
// [].
std::string Join(std::vector<std::string> words) {
    return "[" + Strings::Join(words, ",") + "]";
}

class DebugConsoleTest : public testing_support::RenderFixture {
protected:
    // The console member is spawned by its initialiser before this body runs, so the commands are
    // added while it already exists.
    DebugConsoleTest() : RenderFixture(640, 240) {
        DebugConsole::AddCommand("describe", "Three kinds", &Describe);
        DebugConsole::AddCommand("joinAll", "任意参数", &Join);
        DebugConsole::AddCommand("halve", "A number", &Halve);
    }

    Ref<DebugConsole> console = Spawn<DebugConsole>();
};

TEST_F(DebugConsoleTest, CallsCommandsWithTypedArguments) {
    // Names match in any case, and the reply repeats the name as typed. Quotes hold words
    // together, "" is an empty word, and an unclosed quote runs to the end of the line.
    for (const auto& [line, result] : {std::pair{" describe \"a b\"  -3 TRUE", "describe: a b/-3/True"},
                                       {"JOINALL a \"\" \"open end", "JOINALL: [a,,open end]"},
                                       {"joinAll", "joinAll: []"},
                                       {"halve -2.5e1", "halve: -12.5"},
                                       {"help", "joinAll  任意参数"}}) {
        EXPECT_TRUE(DebugConsole::Run(line));
        EXPECT_EQ(console->Messages().back(), result);
    }
    for (const auto& [line, error] : {std::pair{"describe a", "needs more"},
                                      {"describe a 1.5 true", "\"1.5\" is not a whole number"},
                                      {"describe a 1 true x", "too many"},
                                      {"halve half", "\"half\" is not a number"},
                                      {"nothing", "no command"}}) {
        EXPECT_FALSE(DebugConsole::Run(line));
        EXPECT_TRUE(TakeError(error));
    }
    // A blank line runs nothing, and unlike the failures above no error is expected for it.
    EXPECT_FALSE(DebugConsole::Run("  "));
    console->ClearMessages();
    EXPECT_TRUE(console->Messages().empty());
}

TEST_F(DebugConsoleTest, OpensByItsButtonAndRunsWhatIsTyped) {
    // More lines than the console keeps, so the size checked below shows the limit of 200.
    for (int line = 0; line < 300; ++line) Log::Warning("line {0}", line);
    // The mouse counts from the bottom left, so both points lie near the top. The first click
    // opens the console, and the second puts the cursor into its entry line.
    for (const Vec2 point : {Vec2(620, 230), Vec2(100, 230)}) {
        InputFeed::MoveMouse(point);
        Step(2);
        InputFeed::SetMouseButton(MouseButton::Left, true);
        InputFeed::SetMouseButton(MouseButton::Left, false);
        Step(2);
    }
    InputFeed::TypeText("joinall 卡 牌");
    InputFeed::SetKey(Key::Enter, true);
    Step(4);
    EXPECT_EQ(console->Messages().size(), 200);
    EXPECT_EQ(console->Messages().back(), "joinall: [卡,牌]");
    SavePicture("console");

    EXPECT_EQ(DebugConsole::Instance(), console);
    // The instance must not outlive its component, so it is asked for again after the destruction.
    console->DestroyNow();
    EXPECT_FALSE(DebugConsole::Instance());
}

}  // namespace
}  // namespace engine

// A player at the driven client (tests/support/client/driven_client.cpp), the program in a child process: it runs the
// update, agreeing to each download, logs in, gives orders and waits for what they do, and asks the scripts and the
// battle's model questions. It works in real time, as the child does.
//
//   DrivenPlayer player(package, data, TempFolder() + "/client.log");
//   ASSERT_TRUE(player.StartAndLogIn("wren", "moor"));
//   ASSERT_TRUE(player.Do("widget UIPanelUIMain Battle", "Clicked Battle of UIPanelUIMain"));
//   ASSERT_TRUE(player.Until(DrivenPlayer::kInDeployment));
//   EXPECT_EQ(player.Battle(), "life 20, mana 1/1, ... | ...");

#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/game/client_driver.h"

namespace testing_support {

class DrivenPlayer {
public:
    /// Lua conditions, for `Until`.
    static constexpr const char* kSwapShown =
        "(UI.open.UIPanelBattleChangeCard ~= nil and QVClient.LuaInterface.UIInterface.GameObjIsActive("
        "UI.open.UIPanelBattleChangeCard:Child('Content')))";
    static constexpr const char* kInDeployment = "QVClient.Battle.BattleDataManager.Ins.IfEmbattleState";
    static constexpr const char* kAtTheResult = "UI.open.UIPanelBattleResult ~= nil";
    /// The battle screen's start button shows and takes a press: the host has opened the deployment to the player's
    /// moves. A press before then, while the deployment is still being laid out, does nothing.
    static constexpr const char* kStartLit =
        "(UI.open.UIPanelBattle ~= nil and UI.open.UIPanelBattle.startLocked == false and "
        "QVClient.LuaInterface.UIInterface.GameObjIsActive(UI.open.UIPanelBattle:Child('Start')))";
    /// A deployment whose start the player has still to press: its button shows, and no start of this round has gone
    /// to the host, by a press or by the count-down.
    static constexpr const char* kStartToPress =
        "(QVClient.Battle.BattleDataManager.Ins.IfEmbattleState and UI.open.UIPanelBattle ~= nil and "
        "not UI.open.UIPanelBattle.startSent and not BattleScreen.HasResult() and "
        "QVClient.LuaInterface.UIInterface.GameObjIsActive(UI.open.UIPanelBattle:Child('Start')))";

    /// Starts the program on the folders; its output goes to `logFile`.
    DrivenPlayer(const std::string& package, const std::string& data, const std::string& logFile);
    /// Started through `launcher`, the command line before the program, such as "/usr/bin/env" and the variables
    /// that open it in a window on an X server of the test's own.
    DrivenPlayer(const std::string& package, const std::string& data, const std::string& logFile,
                 std::vector<std::string> launcher);

    ClientProcess& Process() { return client; }

    /// Runs the update, agreeing to each download, until the login window is up; then logs in.
    [[nodiscard]] testing::AssertionResult StartAndLogIn(std::string_view user, std::string_view password);
    /// Gives the order and waits until the program has logged `done` for it.
    [[nodiscard]] testing::AssertionResult Do(std::string_view order, std::string_view done);
    /// Asks until the Lua condition holds. It fails once the program has ended, or once it has answered for a
    /// minute of its frames and a minute has passed by the clock, saying what it waited for and the last answer.
    [[nodiscard]] testing::AssertionResult Until(std::string_view condition);
    /// Plays the battle on to its result by the start button alone, pressed in each deployment until its start has gone
    /// to the host, again while the deployment is still being laid out; each wait for the next deployment or the
    /// result lasts as `Until` does.
    [[nodiscard]] testing::AssertionResult PlayToTheResult();
    /// Asks by `ask` (`Battle`, `Seen`, …) until it answers `wanted`, for as long as `Until` does; its last answer.
    std::string UntilItAnswers(const std::function<std::string()>& ask, std::string_view wanted);
    /// The first result of the Lua text, as text.
    std::string Ask(std::string_view code);
    /// Both sides of the battle's model, in the form of `SideView`, the own side first: "<own> | <enemy>".
    std::string Battle();
    /// "yes" when a player sees each of the keyed children of the open panel ("hand": each card of the own hand), or
    /// else why not.
    std::string Seen(std::string_view panelAndKeys);
    /// Where the object at the path shows in the window, "x y width height" in the window's pixels from its top left,
    /// for a click sent from outside; or "unseen" and why a player could not touch it.
    std::string Spot(std::string_view path);
    /// Writes the picture that the window shows to the file; "written" once it has.
    std::string Shot(const std::string& file);
    /// The lines of its log that tell of an error, for a failure's message.
    std::string Errors() const;

private:
    /// Gives the order numbered, and answers with what the program logs for it after `mark`.
    std::string Answer(std::string_view name, std::string_view rest, std::string_view mark);

    ClientProcess client;
    int32_t questions = 0;
};

}  // namespace testing_support

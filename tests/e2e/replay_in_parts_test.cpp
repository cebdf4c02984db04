// The replay of a battle that its client held in parts: the account's battle is taken over by a second login at its
// opening hand, taken back at round 1, taken over again in round 2's show and fought to its end elsewhere. The first
// client's replay of it plays what that client saw and ends, with the note that says so, back to the home screen.
// And a battle given up, whose record ends with its battle, replays to its result with no such note, and its result's
// button leads home.

#include <chrono>
#include <string>
#include <string_view>

#include "support/game/battle_driver.h"
#include "support/game/other_client.h"

namespace testing_support {
namespace {

constexpr std::string_view kLoggedInElsewhere = "你的账号在别处登录了。";
constexpr std::string_view kPlayedOut = "回放到这里就结束了：这场战斗只记录到这一步。";

class ReplayEndsTest : public BattleDriver {
protected:
    /// The home screen's replay, stepped until it shows its result or says that its record has run out; answers
    /// which, and leaves it for the home screen. Notes whether it showed the opening hand's swap on the way.
    std::string ReplayToItsEnd() {
        EXPECT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
        EXPECT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattle"));
        EXPECT_TRUE(BattleDataManager::Ins()->IfRecordProtoType());
        replayedTheSwap = false;
        const bool ended = StepUntil(
            [this] {
                replayedTheSwap = replayedTheSwap || Open("UIPanelBattleChangeCard");
                return Open("UIPanelBattleResult") || Open("UIPanelMessageBox");
            },
            20000);
        if (!ended) return "neither a result nor a note; " + Standing();
        StepSeconds(1);
        std::string end;
        if (Open("UIPanelMessageBox")) {
            end = "note: " + BoxText();
            EXPECT_FALSE(Open("UIPanelBattleResult")) << "the note covers a result";
            EXPECT_NO_FATAL_FAILURE(AnswerBox());
        } else {
            end = "result: " + Text("UIPanelBattleResult", "Title");
            EXPECT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        }
        EXPECT_NO_FATAL_FAILURE(StepUntilHome());
        return end;
    }

    bool replayedTheSwap = false;
};

class ReplayInPartsTest : public WithOtherClient<ReplayEndsTest> {
protected:
    static constexpr const char* kRound = "(BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') or 0)";

    /// Told that the account logged in elsewhere, this client answers and logs in again.
    void LogInAgain() {
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 600)) << Standing();
        EXPECT_EQ(BoxText(), kLoggedInElsewhere);
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
        // The close that the server asks for, told that the account logged in elsewhere, is a normal one.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        Click(Window()->sdkEnterBtn);
    }

    /// The other client, as a player does, lets the deal end before it presses the battle screen's button.
    void TheOtherPresses(std::string_view button) {
        const auto dealt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < dealt) StepStillFor(kFramesAWait);
        ASSERT_NO_FATAL_FAILURE(OrderTheOther(engine::Format("widget UIPanelBattle {0}", button),
                                              engine::Format("Clicked {0} of UIPanelBattle", button)));
    }
};

TEST_F(ReplayInPartsTest, ABattleTakenOverThreeTimesReplaysWhatThisClientSawAndEndsWithItsNote) {
    // The short battle is over soon after a unit is put; this client puts none.
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); }, 6000)) << Standing();

    // Taken over at the opening hand, which the other keeps.
    ASSERT_NO_FATAL_FAILURE(StartTheOther());
    ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true));
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0} and {1} == 1", DrivenPlayer::kInDeployment, kRound), true));

    // Taken back in round 1's deployment, and played into round 2's show.
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Open("UIPanelBattle") && Round() == 1; }, 6000))
        << "the battle did not come back; " << Standing();
    ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
    StepSeconds(1);
    for (int32_t round = 1; round <= 2; ++round) {
        ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round; }, 6000)) << Standing();
        ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
    }
    StepSeconds(0.5f);

    // Taken over again in that show; the other leaves the battle to the server, which fights it to its end.
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMessageBox ~= nil", true));
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelMessageBox Ok", "Clicked Ok of UIPanelMessageBox"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil", true));
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
    ASSERT_TRUE(UntilTheOther(
        engine::Format("return {0} and UI.open.UIPanelBattle ~= nil", DrivenPlayer::kInDeployment), true, 2000));
    ASSERT_NO_FATAL_FAILURE(TheOtherPresses("Auto"));
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 4000));

    // Back home, this client replays what it saw of the battle and says where its record ends.
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(ReplayToItsEnd(), "note: " + std::string(kPlayedOut));
    EXPECT_TRUE(replayedTheSwap) << "the replay did not show the opening hand that this client saw";
}

TEST_F(ReplayEndsTest, ABattleGivenUpInItsSecondRoundReplaysToItsResultWithNoNoteAndLeadsHome) {
    // Every slot of both sides is taken from the start, and the hand fills what the fight frees.
    Servers().SetBattleSeed(7);
    Servers().PickBattleScenario("full");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
    ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(FillTheBoard());
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 2; }, 6000)) << Standing();
    ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());

    // Its record ends with the battle's end: the replay shows the result, and no note that the record ran out. It is
    // watched on a screen of 60 Hz.
    SetFrameTime(1.0 / 60);
    EXPECT_EQ(ReplayToItsEnd(), "result: 失败");
}

}  // namespace
}  // namespace testing_support

// A duel never waits on a player who has gone. The other player, in a client of its own, presses "对战" and leaves the
// game while it waits, by a kill, by Escape and "确定", or by a TERM: the server takes it out of the queue, and this
// player's "对战" waits for someone who is there. Then the other comes back, is matched, and leaves the same way in the
// battle's first deployment: this player is told that the opponent has left, and the duel ends in a win.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "battle/model/battle_data_manager.h"
#include "support/game/battle_driver.h"
#include "support/game/driven_player.h"
#include "support/game/other_client.h"

namespace testing_support {
namespace {

enum class End { Kill, EscapeAndOk, Term };

struct Ending {
    End end;
    const char* name;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class DuelGoneTest : public WithOtherClient<BattleDriver>, public testing::WithParamInterface<Ending> {
protected:
    static constexpr std::string_view kOther = "tamsin";
    static constexpr int32_t kMatchRequest = 10015;
    /// How long the server lets a duel wait for a player who has gone, here; a player's wait is longer.
    static constexpr int kReturnSeconds = 3;

    /// Starts the other player's client, through its update the first time, and logs it in to its home screen.
    void StartTheOtherAtHome() {
        ASSERT_NO_FATAL_FAILURE(StartTheOtherAndLogIn(kOther, "moor"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        ASSERT_TRUE(UntilTheOther("return not Network.IsWaiting()"));
    }

    /// The other player leaves the game as the test's parameter says.
    void TheOtherLeaves() {
        switch (GetParam().end) {
            case End::Kill: other->Kill(); break;
            case End::EscapeAndOk: ASSERT_NO_FATAL_FAILURE(QuitTheOtherByEscapeAndOk()); break;
            case End::Term: EXPECT_EQ(other->Stop(), 0); break;
        }
        EXPECT_FALSE(other->IsRunning());
    }

    /// The accounts that the server has waiting for a friendly duel, oldest first.
    std::vector<std::string> Waiting() {
        std::vector<std::string> users;
        const engine::Json queues = Servers().Order("match_queue");
        if (const engine::Json* friendly = queues.Find("FRIENDLY_ROOM")) {
            for (const engine::Json& user : friendly->Items()) users.push_back(user.AsText());
        }
        return users;
    }
};

TEST_P(DuelGoneTest, APlayerWhoLeavesTheGameWhileWaitingOrInTheDuelIsWaitedForNoLonger) {
    Servers().Order("web_account", R"({"name": "tamsin", "password": "moor"})");
    Servers().Order("battle_return_seconds", engine::Format(R"({{"seconds": {0}}})", kReturnSeconds));
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartTheOtherAtHome());

    // The other waits for an opponent, and leaves the game while it waits.
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Duel", "Clicked Duel of UIPanelUIMain"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMatching ~= nil", true));
    StepStillUntil([&] { return Waiting() == std::vector<std::string>{std::string(kOther)}; });
    ASSERT_NO_FATAL_FAILURE(TheOtherLeaves());
    StepStillUntil([&] { return Waiting().empty(); });

    // This player's "对战" waits, for no one, until the player stops it.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Duel"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelMatching"));
    ASSERT_TRUE(StepUntil([&] { return Received(kMatchRequest) == 2 && !Lua<bool>("return Network.IsWaiting()"); }));
    StepSeconds(3);
    EXPECT_TRUE(Open("UIPanelMatching"));
    EXPECT_FALSE(Open("UIPanelBattleStartVs"));
    EXPECT_FALSE(BattleDataManager::Ins()->IfInBattlePhaseNow());
    EXPECT_THAT(Waiting(), testing::ElementsAre("wren"));
    Screenshot(engine::Format("duel-gone-waiting-{0}", GetParam().name));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMatching", "Stop"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelMatching"); }));
    EXPECT_TRUE(Waiting().empty());

    // The other comes back at its home screen, not waiting, and is matched only when it asks again.
    ASSERT_NO_FATAL_FAILURE(StartTheOtherAtHome());
    EXPECT_EQ(OtherAnswers("return UI.open.UIPanelMatching == nil"), "true");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Duel"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelMatching"));
    StepStillUntil([&] { return Waiting() == std::vector<std::string>{"wren"}; });
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Duel", "Clicked Duel of UIPanelUIMain"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true));
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
    StepStillUntil(
        [&] { return Servers().BattleState("wren")["seats"]["wren"]["step"].AsText() == "BEFORE_DEPLOYMENT"; });
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();

    // The other leaves in the battle. This player is told, and wins, once the server has waited for it in vain.
    ASSERT_NO_FATAL_FAILURE(TheOtherLeaves());
    StepStillUntil([&] { return Servers().BattleState("wren")["seats"]["wren"]["step"].AsText() == "END"; });
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("local p = UI.open.UIPanelBattle return p ~= nil and p.tip == 5"); },
                          static_cast<int>(30 / kClientFrameTime)))
        << Standing();
    EXPECT_EQ(Text("UIPanelBattle", "TipText"), "对手离开了对战");
    Screenshot(engine::Format("duel-gone-told-{0}", GetParam().name));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(60 / kClientFrameTime)));
    EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "胜利");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
}

INSTANTIATE_TEST_SUITE_P(Ends, DuelGoneTest,
                         testing::Values(Ending{End::Kill, "kill"}, Ending{End::EscapeAndOk, "escape"},
                                         Ending{End::Term, "term"}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

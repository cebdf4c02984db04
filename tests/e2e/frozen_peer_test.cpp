// A player whose program hangs, its connection still open, is found out: the server counts a connection that sends
// nothing, not even its pings, as lost, and the duel waits for that player as for one who has gone. Tamsin's program
// is stopped, or wren's client is not stepped, at the swap, in round 1's deployment or in the show of its fight. The
// one who waits is told that the opponent left and wins, in a bounded time; the one who hung, once it goes on, finds
// the duel lost by leaving.

#include <string>

#include <gmock/gmock.h>

#include "duel_of_two.h"
#include "support/engine/wait_until.h"

namespace testing_support {
namespace {

enum class Frozen { Tamsin, Wren };
enum class Step { Swap, Deployment, Fight };

struct Case {
    Frozen frozen;
    Step step;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr const char* kLeftTip = "对手离开了对战";
constexpr const char* kOwnLeftTip = "你离开了对战，没有及时回来";

class FrozenPeerTest : public DuelOfTwo, public testing::WithParamInterface<Case> {
protected:
    /// A few of the client's pings, which go every 3 s, and the wait for a player who has gone.
    static constexpr int kSilenceSeconds = 5, kReturnSeconds = 3;
    /// A little more than the time between two of the client's pings.
    static constexpr float kPingSeconds = 3.5f;
    /// How long, in the game, the one who waits may wait for its result: the silence, the return and some slack.
    static constexpr float kToldWithinSeconds = 30;

    void SetUp() override {
        DuelOfTwo::SetUp();
        Servers().Order("battle_return_seconds", engine::Format(R"({{"seconds": {0}}})", kReturnSeconds));
    }

    /// From now on a silent connection counts as lost; wren, held still while it asks tamsin, would be silent too, so
    /// it pings first, and the watch ends before it is held still again.
    void WatchForSilence(bool on) {
        if (on) StepSeconds(kPingSeconds);
        Servers().Order("silence_seconds", on ? engine::Format(R"({{"seconds": {0}}})", kSilenceSeconds) : "{}");
    }

    /// The server ended wren's silent connection: the socket thread tells of it as of any connection lost.
    void TakeTheLostConnectionsErrors() {
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, testing::HasSubstr("WebSocket Error WebSocket(client)"));
    }

    /// Wren, who waits for tamsin, is told that tamsin left before its result opens, and wins.
    void WrenIsToldAndWins() {
        const auto told = [] { return Lua<bool>("local p = UI.open.UIPanelBattle return p ~= nil and p.tip == 5"); };
        bool toldFirst = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                if (told() && !Open("UIPanelBattleResult")) toldFirst = true;
                return Open("UIPanelBattleResult");
            },
            static_cast<int>(kToldWithinSeconds / kClientFrameTime)))
            << Standing();
        EXPECT_TRUE(toldFirst) << "wren was told before the result";
        EXPECT_EQ(Text("UIPanelBattle", "TipText"), kLeftTip);
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "胜利");
        EXPECT_EQ(Servers().BattleState("wren")["left"].AsInt(), Seat(kOther)["side"].AsInt());
        Screenshot(engine::Format("frozen-peer-told-{0}", GetParam().name));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// Tamsin, whose program went on, finds the duel lost by leaving.
    void TamsinFindsItLost() {
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 2000));
        EXPECT_EQ(OtherAnswers(kResultTitle), "失败");
        EXPECT_EQ(OtherAnswers(kTip), kOwnLeftTip);
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleResult Continue", "Clicked Continue"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelBattleResult == nil", true));
    }
};

TEST_P(FrozenPeerTest, TheOneWhoWaitsIsToldAndTheOneWhoHungFindsTheDuelLost) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap(c.step == Step::Swap));
    if (c.step == Step::Fight) ASSERT_NO_FATAL_FAILURE(BothStart());

    WatchForSilence(true);
    if (c.frozen == Frozen::Tamsin) {
        other->Freeze();
        ASSERT_NO_FATAL_FAILURE(WrenIsToldAndWins());
        WatchForSilence(false);
        other->Thaw();
        ASSERT_NO_FATAL_FAILURE(TamsinFindsItLost());
        return;
    }
    // Wren's client hangs: not a frame is stepped until the server has ended the duel without it.
    WaitUntil([&] { return Seat("wren")["step"].AsText() == "END"; });
    ASSERT_EQ(Seat("wren")["step"].AsText(), "END");
    WatchForSilence(false);
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 400));
    EXPECT_EQ(OtherAnswers(kTip), kLeftTip);
    EXPECT_EQ(OtherAnswers(kResultTitle), "胜利");
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleResult Continue", "Clicked Continue"));

    // Wren goes on, finds its connection gone, and is told on its return.
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(60 / kClientFrameTime)));
    TakeTheLostConnectionsErrors();
    EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "失败");
    EXPECT_EQ(Text("UIPanelBattle", "TipText"), kOwnLeftTip);
    Screenshot(engine::Format("frozen-peer-lost-{0}", c.name));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
}

INSTANTIATE_TEST_SUITE_P(Steps, FrozenPeerTest,
                         testing::Values(Case{Frozen::Tamsin, Step::Swap, "TamsinAtTheSwap"},
                                         Case{Frozen::Tamsin, Step::Deployment, "TamsinInADeployment"},
                                         Case{Frozen::Tamsin, Step::Fight, "TamsinInTheFightsShow"},
                                         Case{Frozen::Wren, Step::Swap, "WrenAtTheSwap"},
                                         Case{Frozen::Wren, Step::Deployment, "WrenInADeployment"},
                                         Case{Frozen::Wren, Step::Fight, "WrenInTheFightsShow"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

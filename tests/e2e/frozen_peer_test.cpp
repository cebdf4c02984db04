// A player whose program hangs, its connection still open, is found out: the server counts a connection that sends
// nothing, not even its pings, as lost, and the duel waits for that player as for one who has gone. Tamsin's program
// (the first seat) is stopped, or wren's client (the second) is not stepped, in the versus show, at the swap, in round
// 1's deployment, in the show of its fight or in round 2's deployment. The one who waits is told that the opponent
// left and wins, in a bounded time; the one who hung, once it goes on, finds the duel lost by leaving. One that hangs
// at the result of a duel decided on the board changes nothing: both see the result that the fight gave, with no word
// of a leave, and go home.

#include <string>

#include <gmock/gmock.h>

#include "duel_of_two.h"
#include "support/engine/wait_until.h"

namespace testing_support {
namespace {

enum class Frozen { Tamsin, Wren };
enum class Step { Versus, Swap, Deployment, Fight, LaterRound, Result };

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
    /// Tamsin clicks "对战" first, and so sits on side 1; a duel that is to reach its result begins tamsin's side with
    /// a full board against heroes of one life, so that round 1's fight ends it.
    static constexpr int kTamsinsSide = 1, kBoardLife = 1;
    /// How often, in frames, the server is asked how many connections it holds.
    static constexpr int kFramesAQuestion = 8;

    void SetUp() override {
        DuelOfTwo::SetUp();
        Servers().Order("battle_return_seconds", engine::Format(R"({{"seconds": {0}}})", kReturnSeconds));
        if (GetParam().step != Step::Result) return;
        Servers().Order("battle_match_life", engine::Format(R"({{"life": {0}}})", kBoardLife));
        Servers().Order("battle_match_board", engine::Format(R"({{"side": {0}}})", kTamsinsSide));
    }

    /// Both are matched and the frozen one's versus show is under way. Tamsin is stopped as soon as its show is seen;
    /// wren pings at its home screen first, and hangs as its own show opens.
    void ToTheVersusShow(Frozen frozen) {
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Duel", "Clicked Duel of UIPanelUIMain"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMatching ~= nil", true));
        if (frozen == Frozen::Wren) StepSeconds(kPingSeconds);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Duel"));
        if (frozen == Frozen::Tamsin) {
            ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelBattleStartVs ~= nil", true, 2000));
            return;
        }
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleStartVs"); })) << Standing();
    }

    /// Both go on from round 1's fight to round 2's deployment.
    void ToRoundTwo() {
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 2; }, static_cast<int>(60 / kClientFrameTime)))
            << Standing();
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0} and BattleScreen.Call('BattleDataInterface', "
                                                 "'GetCurRoundNum') == 2",
                                                 DrivenPlayer::kInDeployment),
                                  true, 2000));
    }

    /// Round 1's fight ends the duel on the board, won by tamsin's side; one of the two hangs at its result, and
    /// neither is told of a leave, the duel having ended before.
    void FrozenAtTheResult(Frozen frozen) {
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(60 / kClientFrameTime)));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 2000));
        ASSERT_EQ(Seat("wren")["step"].AsText(), "END");
        ASSERT_EQ(Servers().BattleState("wren")["left"].AsInt(), 0);
        WatchForSilence(frozen);
        // Only the frozen one's connection is ended: wren, waiting for tamsin's to end, goes on pinging.
        if (frozen == Frozen::Tamsin) {
            other->Freeze();
            int frames = 0;
            ASSERT_TRUE(StepUntil(
                [&] { return ++frames % kFramesAQuestion == 0 && Servers().Order("connections").AsInt() == 1; },
                static_cast<int>(kToldWithinSeconds / kClientFrameTime)));
        } else {
            Servers().Order("connections", R"({"count": 1})");
        }
        StopWatchingSilence();
        if (frozen == Frozen::Tamsin) {
            ASSERT_NO_FATAL_FAILURE(WrenSeesItsResultAndGoesHome());
            other->Thaw();
            ASSERT_NO_FATAL_FAILURE(TamsinSeesItsResultAndGoesHome());
            return;
        }
        ASSERT_NO_FATAL_FAILURE(TamsinSeesItsResultAndGoesHome());
        // Wren goes on, finds its connection gone and takes it up again, its result as it was.
        StepSeconds(kPingSeconds);
        TakeTheLostConnectionsErrors();
        ASSERT_NO_FATAL_FAILURE(WrenSeesItsResultAndGoesHome());
    }

    void WrenSeesItsResultAndGoesHome() {
        ASSERT_TRUE(Open("UIPanelBattleResult"));
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "失败");
        EXPECT_FALSE(Lua<bool>("local p = UI.open.UIPanelBattle return p ~= nil and p.tip ~= nil"));
        Screenshot(engine::Format("frozen-peer-result-{0}", GetParam().name));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    void TamsinSeesItsResultAndGoesHome() {
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 2000));
        EXPECT_EQ(OtherAnswers(kResultTitle), "胜利");
        EXPECT_EQ(OtherAnswers(kTip), "");
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleResult Continue", "Clicked Continue"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelBattleResult == nil", true));
    }

    /// From now on the frozen one's connection counts as lost once it is silent. The watch reads the wall clock, and
    /// only the frozen one is watched: the one who waits pings by its own clock, which, when wren waits, goes only as
    /// fast as a busy machine steps wren's frames, and stands still while wren asks tamsin. Wren, if it is the one to
    /// hang, pings first, so that its silence is counted from a ping.
    void WatchForSilence(Frozen frozen) {
        if (frozen == Frozen::Wren) StepSeconds(kPingSeconds);
        Servers().Order("silence_seconds", engine::Format(R"({{"seconds": {0}, "user": "{1}"}})", kSilenceSeconds,
                                                          frozen == Frozen::Wren ? "wren" : kOther));
    }

    void StopWatchingSilence() { Servers().Order("silence_seconds", "{}"); }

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
    if (c.step == Step::Versus) {
        ASSERT_NO_FATAL_FAILURE(ToTheVersusShow(c.frozen));
    } else {
        ASSERT_NO_FATAL_FAILURE(MatchAndSwap(c.step == Step::Swap));
    }
    if (c.step == Step::Fight || c.step == Step::LaterRound || c.step == Step::Result)
        ASSERT_NO_FATAL_FAILURE(BothStart());
    if (c.step == Step::LaterRound) ASSERT_NO_FATAL_FAILURE(ToRoundTwo());
    if (c.step == Step::Result) {
        ASSERT_NO_FATAL_FAILURE(FrozenAtTheResult(c.frozen));
        return;
    }

    if (c.step == Step::Versus && c.frozen == Frozen::Tamsin) {
        // Stopped at once, while its show is on.
        other->Freeze();
        WatchForSilence(c.frozen);
    } else if (c.step == Step::Versus) {
        // Wren pinged at its home screen a moment ago, and hangs now, in its show.
        Servers().Order("silence_seconds", engine::Format(R"({{"seconds": {0}, "user": "wren"}})", kSilenceSeconds));
    } else {
        WatchForSilence(c.frozen);
    }
    if (c.frozen == Frozen::Tamsin) {
        if (c.step != Step::Versus) other->Freeze();
        ASSERT_NO_FATAL_FAILURE(WrenIsToldAndWins());
        StopWatchingSilence();
        other->Thaw();
        ASSERT_NO_FATAL_FAILURE(TamsinFindsItLost());
        return;
    }
    // Wren's client hangs: not a frame is stepped until the server has ended the duel without it.
    WaitUntil([&] { return Seat("wren")["step"].AsText() == "END"; });
    ASSERT_EQ(Seat("wren")["step"].AsText(), "END");
    StopWatchingSilence();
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
                         testing::Values(Case{Frozen::Tamsin, Step::Versus, "TamsinInTheVersusShow"},
                                         Case{Frozen::Tamsin, Step::Swap, "TamsinAtTheSwap"},
                                         Case{Frozen::Tamsin, Step::Deployment, "TamsinInADeployment"},
                                         Case{Frozen::Tamsin, Step::Fight, "TamsinInTheFightsShow"},
                                         Case{Frozen::Tamsin, Step::LaterRound, "TamsinInALaterRound"},
                                         Case{Frozen::Tamsin, Step::Result, "TamsinAtTheResult"},
                                         Case{Frozen::Wren, Step::Versus, "WrenInTheVersusShow"},
                                         Case{Frozen::Wren, Step::Swap, "WrenAtTheSwap"},
                                         Case{Frozen::Wren, Step::Deployment, "WrenInADeployment"},
                                         Case{Frozen::Wren, Step::Fight, "WrenInTheFightsShow"},
                                         Case{Frozen::Wren, Step::LaterRound, "WrenInALaterRound"},
                                         Case{Frozen::Wren, Step::Result, "WrenAtTheResult"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

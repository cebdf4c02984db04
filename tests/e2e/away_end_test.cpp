// A duel that ends while one of its players is away is told to that player when it comes back. Tamsin, at a client of
// its own, goes at the swap or in round 1's deployment: killed, or cut off while the server refuses it. Meanwhile wren
// surrenders, or the server's wait for tamsin runs out and the duel ends as a leave, or, tamsin having sent its
// deployment before it went, wren's start or the end of its count-down lets the round's fight end the duel on the
// board, won by either side. Tamsin comes back by starting the program again, by reconnecting once the server lets it
// in, or by logging in on a second device, and is shown how the duel ended and why, once, before it is left at its home
// screen.

#include <string>
#include <utility>
#include <vector>

#include "duel_of_two.h"

namespace testing_support {
namespace {

/// How the duel ends while tamsin is away: wren surrenders, tamsin does not come back in time, or the fight of the
/// round that tamsin deployed for ends it on the board, tamsin's side winning or wren's.
enum class End { Surrender, OwnLeave, AwaySideWins, StayerWins };
/// How tamsin comes back: the program started again, a reconnection once the server lets it in again, or a login on a
/// second device, from a data folder of its own.
enum class Back { Restart, Reconnect, SecondDevice };

struct Case {
    End end;
    Back back;
    bool atTheSwap;
    /// Wren does not start the fight: its deployment ends by its count-down.
    bool countDown;
    const char* name;
};

bool OnTheBoard(End end) {
    return end == End::AwaySideWins || end == End::StayerWins;
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AwayEndTest : public DuelOfTwo, public testing::WithParamInterface<Case> {
protected:
    /// A duel that waits for one who does not come back ends soon; one that must not end by itself waits long.
    static constexpr int kShortReturnSeconds = 3, kLongReturnSeconds = 60;
    /// Tamsin clicks "对战" first, and so sits on side 1.
    static constexpr int kTamsinsSide = 1, kWrensSide = 2;
    /// The rules' mark of a side that won.
    static constexpr int kWon = 1;
    /// A hero of one life falls to the first strike of the full board that the other side begins with.
    static constexpr int kBoardLife = 1;
    /// The swap's and each deployment's time when wren's count-down is to end its deployment: short, as the test
    /// steps through it, and long enough for both players' swap under load.
    static constexpr int kCountDownSeconds = 20;
    /// How often, in frames, the server is asked where wren's seat stands while its count-down runs.
    static constexpr int kFramesAQuestion = 10;

    /// The board's end is set up before the match: the side that is to win begins with a full board.
    void SetUpTheEnd() {
        const Case& c = GetParam();
        Servers().Order(
            "battle_return_seconds",
            engine::Format(R"({{"seconds": {0}}})", c.end == End::OwnLeave ? kShortReturnSeconds : kLongReturnSeconds));
        if (c.countDown)
            Servers().Order("battle_thinking_seconds", engine::Format(R"({{"seconds": {0}}})", kCountDownSeconds));
        if (!OnTheBoard(c.end)) return;
        Servers().Order("battle_match_life", engine::Format(R"({{"life": {0}}})", kBoardLife));
        Servers().Order("battle_match_board",
                        engine::Format(R"({{"side": {0}}})", c.end == End::AwaySideWins ? kTamsinsSide : kWrensSide));
    }

    /// Tamsin starts the round's fight, with nothing deployed, before it goes.
    void TamsinDeploys() {
        ASSERT_EQ(Seat(kOther)["side"].AsInt(), kTamsinsSide);
        ASSERT_NO_FATAL_FAILURE(PressTheOthersStart());
        StepStillUntil([&] { return Seat(kOther)["step"].AsText() == "AFTER_DEPLOYMENT"; });
        ASSERT_EQ(Seat(kOther)["step"].AsText(), "AFTER_DEPLOYMENT");
    }

    /// Tamsin goes, and the server has seen it go.
    void TamsinGoes() {
        if (GetParam().back == Back::Reconnect) {
            Servers().Order("handshake", R"({"mode": "refuse"})");
            Servers().Order("cut", engine::Format(R"({{"user": "{0}"}})", kOther));
        } else {
            other->Kill();
        }
        Servers().Order("connections", R"({"count": 1})");
    }

    /// Wren ends its deployment, by its start or by its count-down, and the fight ends the duel on the board.
    void WrenDeploys() {
        if (GetParam().countDown) {
            // Its count-down runs out and sends the deployment itself, timed out, as it would for a player who did not
            // press the start.
            int frames = 0;
            ASSERT_TRUE(StepUntil(
                [&] {
                    return ++frames % kFramesAQuestion == 0 && Seat("wren")["step"].AsText() != "BEFORE_DEPLOYMENT";
                },
                static_cast<int>(2 * kCountDownSeconds / kClientFrameTime)))
                << Standing();
            EXPECT_EQ(Seat("wren")["penalties"].AsInt(), 1) << "the deployment was ended by the count-down";
            return;
        }
        // As a player waits for the deal to be laid out before it starts the fight.
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(PressStart());
        for (int tried = 1; Seat("wren")["step"].AsText() == "BEFORE_DEPLOYMENT"; ++tried) {
            ASSERT_LT(tried, 40) << "the start was not sent; " << Standing();
            StepSeconds(0.25f);
        }
        EXPECT_EQ(Seat("wren")["penalties"].AsInt(), 0);
    }

    /// The duel ends without tamsin, and wren is shown its result and goes home.
    void TheDuelEnds() {
        const End end = GetParam().end;
        if (end == End::Surrender) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
            ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelMessageBox"));
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMessageBox", "Ok"));
        }
        if (OnTheBoard(end)) ASSERT_NO_FATAL_FAILURE(WrenDeploys());
        StepStillUntil([&] { return Seat("wren")["step"].AsText() == "END"; });
        EXPECT_TRUE(Seat(kOther)["untold"].BoolOr(false)) << "the end found tamsin away";
        if (OnTheBoard(end)) {
            const Json state = Servers().BattleState("wren");
            EXPECT_EQ(state["quit"].AsInt(), 0);
            EXPECT_EQ(state["left"].AsInt(), 0);
            EXPECT_EQ(state["result"][std::to_string(end == End::AwaySideWins ? kTamsinsSide : kWrensSide)].AsInt(),
                      kWon)
                << state.ToString();
        }
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(30 / kClientFrameTime)));
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"),
                  end == End::Surrender || end == End::AwaySideWins ? "失败" : "胜利");
        // A duel decided on the board gives no word of anyone leaving or giving up.
        if (OnTheBoard(end))
            EXPECT_FALSE(Lua<bool>("local p = UI.open.UIPanelBattle return p ~= nil and p.tip ~= nil"));
        Screenshot(engine::Format("away-end-stayer-{0}", GetParam().name));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// What tamsin is shown on its return: the result's title and the battle screen's tip.
    static std::pair<std::string, std::string> ToldToTamsin(End end) {
        switch (end) {
            case End::Surrender: return {"胜利", "对手投降了"};
            case End::OwnLeave: return {"失败", "你离开了对战，没有及时回来"};
            case End::AwaySideWins: return {"胜利", ""};
            case End::StayerWins: return {"失败", ""};
        }
        return {};
    }

    /// Tamsin comes back as the case says.
    void TamsinComesBack() {
        switch (GetParam().back) {
            case Back::Restart: ASSERT_NO_FATAL_FAILURE(StartTheOtherAndLogIn(kOther, "moor")); break;
            case Back::Reconnect: {
                Servers().Order("handshake", R"({"mode": "accept"})");
                // A client whose attempts ran out while it was refused asks its player whether to try again, as one
                // refused for the whole of a count-down is.
                ASSERT_TRUE(UntilTheOther(
                    "return UI.open.UIPanelBattleResult ~= nil or UI.open.UIPanelMessageBox ~= nil", true, 2000));
                const bool asked = OtherAnswers("return UI.open.UIPanelMessageBox ~= nil") == "true";
                if (GetParam().countDown) EXPECT_TRUE(asked) << "the attempts ran out while wren counted down";
                if (asked) {
                    EXPECT_EQ(OtherAnswers("return QVClient.LuaInterface.UIInterface.GetUILabelText("
                                           "UI.open.UIPanelMessageBox:Child('Text'))"),
                              "无法连接网络。要再试一次吗？");
                    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelMessageBox Ok", "Clicked Ok"));
                }
                break;
            }
            case Back::SecondDevice: {
                const std::string data = TempFolder() + "/second-device-data";
                other.emplace(std::vector<std::string>{"--package", TempFolder() + "/other-package", "--data", data},
                              data + ".log", std::vector<std::string>{ClientProcess::DrivenProgram()});
                searched = 0;
                ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
                ASSERT_NO_FATAL_FAILURE(OrderTheOther("login tamsin moor", "Logged in as tamsin"));
                break;
            }
        }
    }
};

TEST_P(AwayEndTest, ThePlayerWhoWasAwayIsShownHowTheDuelEndedAndWhyOnce) {
    const Case& c = GetParam();
    SetUpTheEnd();
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap(c.atTheSwap));
    if (OnTheBoard(c.end)) ASSERT_NO_FATAL_FAILURE(TamsinDeploys());

    ASSERT_NO_FATAL_FAILURE(TamsinGoes());
    ASSERT_NO_FATAL_FAILURE(TheDuelEnds());
    ASSERT_NO_FATAL_FAILURE(TamsinComesBack());

    // Tamsin is shown the result, with why the duel ended, before it is left at its home screen.
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 2000));
    const auto [title, tip] = ToldToTamsin(c.end);
    EXPECT_EQ(OtherAnswers(kResultTitle), title);
    EXPECT_EQ(OtherAnswers(kTip), tip);
    EXPECT_FALSE(Seat(kOther)["untold"].BoolOr(true)) << "the end is told once";
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleResult Continue", "Clicked Continue"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelBattleResult == nil", true));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AwayEndTest,
    testing::Values(Case{End::Surrender, Back::Restart, false, false, "SurrenderedToOneRestarted"},
                    Case{End::Surrender, Back::Restart, true, false, "SurrenderedAtTheSwapToOneRestarted"},
                    Case{End::Surrender, Back::Reconnect, false, false, "SurrenderedToOneReconnected"},
                    Case{End::Surrender, Back::SecondDevice, false, false, "SurrenderedToOneOnASecondDevice"},
                    Case{End::OwnLeave, Back::Restart, false, false, "LeftAndRestarted"},
                    Case{End::OwnLeave, Back::Restart, true, false, "LeftAtTheSwapAndRestarted"},
                    Case{End::OwnLeave, Back::Reconnect, false, false, "LeftAndReconnected"},
                    Case{End::OwnLeave, Back::SecondDevice, false, false, "LeftAndOnASecondDevice"},
                    Case{End::AwaySideWins, Back::Restart, false, false, "WonOnTheBoardAndRestarted"},
                    Case{End::AwaySideWins, Back::Reconnect, false, true, "WonOnTheBoardAtTheCountDownAndReconnected"},
                    Case{End::AwaySideWins, Back::SecondDevice, false, false, "WonOnTheBoardAndOnASecondDevice"},
                    Case{End::StayerWins, Back::Reconnect, false, false, "BeatenOnTheBoardAndReconnected"},
                    Case{End::StayerWins, Back::SecondDevice, false, false, "BeatenOnTheBoardAndOnASecondDevice"},
                    Case{End::StayerWins, Back::Restart, false, true, "BeatenOnTheBoardAtTheCountDownAndRestarted"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

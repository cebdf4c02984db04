// A duel that ends while one of its players is away is told to that player when it comes back. Tamsin, at a client of
// its own, goes at the swap or in round 1's deployment: killed, or cut off while the server refuses it. Meanwhile wren
// surrenders, or the server's wait for tamsin runs out and the duel ends as a leave. Tamsin comes back by starting the
// program again, by reconnecting once the server lets it in, or by logging in on a second device, and is shown how the
// duel ended and why, once, before it is left at its home screen.

#include <string>
#include <vector>

#include "duel_of_two.h"

namespace testing_support {
namespace {

/// How the duel ends while tamsin is away: wren surrenders, or tamsin does not come back in time.
enum class End { Surrender, OwnLeave };
/// How tamsin comes back: the program started again, a reconnection once the server lets it in again, or a login on a
/// second device, from a data folder of its own.
enum class Back { Restart, Reconnect, SecondDevice };

struct Case {
    End end;
    Back back;
    bool atTheSwap;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AwayEndTest : public DuelOfTwo, public testing::WithParamInterface<Case> {
protected:
    /// A duel that waits for one who does not come back ends soon; one that must not end by itself waits long.
    static constexpr int kShortReturnSeconds = 3, kLongReturnSeconds = 60;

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

    /// The duel ends without tamsin, and wren is shown its result and goes home.
    void TheDuelEnds() {
        if (GetParam().end == End::Surrender) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
            ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelMessageBox"));
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMessageBox", "Ok"));
        }
        StepStillUntil([&] { return Seat("wren")["step"].AsText() == "END"; });
        EXPECT_TRUE(Seat(kOther)["untold"].BoolOr(false)) << "the end found tamsin away";
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(30 / kClientFrameTime)));
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), GetParam().end == End::Surrender ? "失败" : "胜利");
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// Tamsin comes back as the case says.
    void TamsinComesBack() {
        switch (GetParam().back) {
            case Back::Restart: ASSERT_NO_FATAL_FAILURE(StartTheOtherAndLogIn(kOther, "moor")); break;
            case Back::Reconnect: Servers().Order("handshake", R"({"mode": "accept"})"); break;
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
    Servers().Order(
        "battle_return_seconds",
        engine::Format(R"({{"seconds": {0}}})", c.end == End::OwnLeave ? kShortReturnSeconds : kLongReturnSeconds));
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap(c.atTheSwap));

    ASSERT_NO_FATAL_FAILURE(TamsinGoes());
    ASSERT_NO_FATAL_FAILURE(TheDuelEnds());
    ASSERT_NO_FATAL_FAILURE(TamsinComesBack());

    // Tamsin is shown the result, with why the duel ended, before it is left at its home screen.
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 2000));
    EXPECT_EQ(OtherAnswers(kResultTitle), c.end == End::Surrender ? "胜利" : "失败");
    EXPECT_EQ(OtherAnswers(kTip), c.end == End::Surrender ? "对手投降了" : "你离开了对战，没有及时回来");
    EXPECT_FALSE(Seat(kOther)["untold"].BoolOr(true)) << "the end is told once";
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleResult Continue", "Clicked Continue"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelBattleResult == nil", true));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AwayEndTest,
    testing::Values(Case{End::Surrender, Back::Restart, false, "SurrenderedToOneRestarted"},
                    Case{End::Surrender, Back::Restart, true, "SurrenderedAtTheSwapToOneRestarted"},
                    Case{End::Surrender, Back::Reconnect, false, "SurrenderedToOneReconnected"},
                    Case{End::Surrender, Back::SecondDevice, false, "SurrenderedToOneOnASecondDevice"},
                    Case{End::OwnLeave, Back::Restart, false, "LeftAndRestarted"},
                    Case{End::OwnLeave, Back::Restart, true, "LeftAtTheSwapAndRestarted"},
                    Case{End::OwnLeave, Back::Reconnect, false, "LeftAndReconnected"},
                    Case{End::OwnLeave, Back::SecondDevice, false, "LeftAndOnASecondDevice"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

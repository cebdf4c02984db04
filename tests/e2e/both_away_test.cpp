// A duel that ends while both its players are away is told to each, its own end, once, whichever comes back first.
// Wren's client hangs at the swap or in round 1's deployment, its connection open, until the server finds it silent;
// then tamsin's program is killed, or quits by Escape and "确定", and is not waited for long, so that the duel ends as
// tamsin's leave with neither there. Wren comes back by its program going on and reconnecting, tamsin by starting its
// program again, in either order: wren is told that it won as tamsin left, tamsin that it lost by leaving.

#include <string>

#include <gmock/gmock.h>

#include "duel_of_two.h"
#include "support/engine/wait_until.h"

namespace testing_support {
namespace {

/// How tamsin goes: its program killed, or quit as a player quits it.
enum class Way { Kill, EscapeAndOk };

struct Case {
    Way way;
    bool atTheSwap;
    /// Tamsin comes back before wren's client goes on, or after it.
    bool tamsinFirst;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr const char* kLeftTip = "对手离开了对战";
constexpr const char* kOwnLeftTip = "你离开了对战，没有及时回来";

class BothAwayTest : public DuelOfTwo, public testing::WithParamInterface<Case> {
protected:
    /// A few of the client's pings, which go every 3 s.
    static constexpr int kSilenceSeconds = 5;
    /// Wren is waited for long, tamsin, who goes after it, briefly: the duel ends as tamsin's leave.
    static constexpr int kLongReturnSeconds = 60, kShortReturnSeconds = 3;
    /// A little more than the time between two of the client's pings.
    static constexpr float kPingSeconds = 3.5f;

    /// Wren's client hangs: it pings a last time, then not a frame is stepped until the server has found its
    /// connection silent and counts it as lost. Only wren's connection is watched, the watch reading the wall clock:
    /// tamsin, pinging all the while, is not to be taken for silent when a busy machine holds its program back.
    void WrenHangs() {
        Servers().Order("battle_return_seconds", engine::Format(R"({{"seconds": {0}}})", kLongReturnSeconds));
        StepSeconds(kPingSeconds);
        Servers().Order("silence_seconds", engine::Format(R"({{"seconds": {0}, "user": "wren"}})", kSilenceSeconds));
        Servers().Order("connections", R"({"count": 1})");
        Servers().Order("silence_seconds", "{}");
    }

    /// Tamsin goes while wren hangs, so that wren is not stepped: the box that asks whether to quit is looked for in
    /// real time.
    void TamsinGoes() {
        Servers().Order("battle_return_seconds", engine::Format(R"({{"seconds": {0}}})", kShortReturnSeconds));
        if (GetParam().way == Way::Kill) {
            other->Kill();
        } else {
            const size_t before = other->Log().size();
            other->Order("key Escape");
            bool open = false;
            const Patience patience(400);
            for (int tried = 0; !open && patience.Lasts(tried); ++tried) {
                const int32_t number = ++questions;
                other->Order(engine::Format("lua {0} return UI.open.UIPanelMessageBox ~= nil", number));
                const std::string tag = engine::Format("Lua answer {0}: ", number);
                ASSERT_TRUE(other->WaitForLog([&](const std::string& log) {
                    return log.find(tag, before) != std::string::npos;
                })) << "tamsin gave no answer to whether a box asks it to quit";
                open = other->Log().find(tag + "true", before) != std::string::npos;
            }
            ASSERT_TRUE(open) << "no box asks tamsin whether to quit";
            other->Order("widget UIPanelMessageBox Ok");
            ASSERT_EQ(other->Wait(), 0);
        }
        other.reset();
        // The server ends the duel with neither player there.
        WaitUntil([&] { return Seat("wren")["step"].AsText() == "END"; });
        const Json state = Servers().BattleState("wren");
        ASSERT_EQ(Seat("wren")["step"].AsText(), "END");
        EXPECT_EQ(state["left"].AsInt(), Seat(kOther)["side"].AsInt());
        EXPECT_TRUE(Seat("wren")["untold"].BoolOr(false)) << "the end found wren away";
        EXPECT_TRUE(Seat(kOther)["untold"].BoolOr(false)) << "the end found tamsin away";
    }

    /// Tamsin starts its program again and logs in, in real time, while wren's client may still hang; it is shown that
    /// it lost by leaving, and goes home.
    void TamsinComesBack() {
        DrivenPlayer tamsin(TempFolder() + "/other-package", TempFolder() + "/other-data",
                            TempFolder() + "/other-data-again.log");
        ASSERT_TRUE(tamsin.StartAndLogIn(kOther, "moor"));
        ASSERT_TRUE(tamsin.Until(DrivenPlayer::kAtTheResult)) << tamsin.Errors();
        EXPECT_EQ(tamsin.Ask(kResultTitle), "失败");
        EXPECT_EQ(tamsin.Ask(kTip), kOwnLeftTip);
        EXPECT_FALSE(Seat(kOther)["untold"].BoolOr(true)) << "tamsin's end is told once";
        ASSERT_TRUE(tamsin.Do("widget UIPanelBattleResult Continue", "Clicked Continue"));
        ASSERT_TRUE(tamsin.Until("UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelBattleResult == nil"));
    }

    /// Wren's client goes on, finds its connection gone, reconnects and is shown that it won as tamsin left.
    void WrenComesBack() {
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(60 / kClientFrameTime)));
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, testing::HasSubstr("WebSocket Error WebSocket(client)"));
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "胜利");
        EXPECT_EQ(Text("UIPanelBattle", "TipText"), kLeftTip);
        EXPECT_FALSE(Seat("wren")["untold"].BoolOr(true)) << "wren's end is told once";
        Screenshot(engine::Format("both-away-wren-{0}", GetParam().name));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }
};

TEST_P(BothAwayTest, EachIsShownItsOwnEndOnceInEitherOrder) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BothAtHome());
    ASSERT_NO_FATAL_FAILURE(MatchAndSwap(c.atTheSwap));

    ASSERT_NO_FATAL_FAILURE(WrenHangs());
    ASSERT_NO_FATAL_FAILURE(TamsinGoes());
    if (c.tamsinFirst) {
        ASSERT_NO_FATAL_FAILURE(TamsinComesBack());
        ASSERT_NO_FATAL_FAILURE(WrenComesBack());
    } else {
        ASSERT_NO_FATAL_FAILURE(WrenComesBack());
        ASSERT_NO_FATAL_FAILURE(TamsinComesBack());
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, BothAwayTest,
                         testing::Values(Case{Way::Kill, false, false, "KilledWhileWrenHungAndWrenBackFirst"},
                                         Case{Way::Kill, true, true, "KilledAtTheSwapWhileWrenHungAndTamsinBackFirst"},
                                         Case{Way::EscapeAndOk, true, false,
                                              "QuitAtTheSwapWhileWrenHungAndWrenBackFirst"},
                                         Case{Way::EscapeAndOk, false, true, "QuitWhileWrenHungAndTamsinBackFirst"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

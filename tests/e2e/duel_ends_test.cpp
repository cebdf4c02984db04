// A duel goes on to its end whichever way one of its players goes, and at whichever step: the other player, in a
// client of its own, is killed, stopped by a TERM, cut off, or quits by Escape and "确定", at the swap, in a
// deployment, in the show of a fight or at the result, or its battle is taken by a second login. When it comes back in
// time both play on to their results; when it does not, or surrenders, the player who stayed is told why the duel ended
// before its result opens.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/model/battle_data_manager.h"
#include "support/game/battle_driver.h"
#include "support/game/driven_player.h"
#include "support/game/other_client.h"

namespace testing_support {
namespace {

/// A takeover is a second login of the other's account, in a client of its own, which the first takes back or which
/// goes for good in its turn.
enum class Way { Kill, Term, Cut, EscapeAndOk, Takeover, Surrender };
/// Where the battle stands when the other goes: its swap, round 1's deployment, the show of round 2's fight, or its
/// result.
enum class Step { Swap, Deployment, Fight, Result };

struct Case {
    Way way;
    Step step;
    bool comesBack;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr std::string_view kOther = "tamsin";
constexpr const char* kOtherAtTheResult = "return UI.open.UIPanelBattleResult ~= nil";

class DuelEndsTest : public WithOtherClient<BattleDriver>, public testing::WithParamInterface<Case> {
protected:
    /// A battle that waits for one who comes back waits long enough for a program started again to log in under
    /// load; it costs nothing, as the battle goes on the moment that the player is back. One whose player does not
    /// come back ends soon, as nothing but the end waits for its window; a few seconds leave room for a quick
    /// reconnect of the player who stays.
    static constexpr int kLongReturnSeconds = 60, kShortReturnSeconds = 3;
    /// The heroes' life: the fight of round 2, with nothing deployed, takes none of it, so that the battle goes on
    /// after it, and two decks on auto are done with it in four or five rounds, rather than five to seven.
    static constexpr int kLife = 5;
    /// How late, after the server has ended the battle, the player who stayed may be told.
    static constexpr float kToldWithinSeconds = 5;

    std::string OtherSeat() { return Servers().BattleState("wren")["seats"][std::string(kOther)]["step"].AsText(); }
    std::string OwnSeat() { return Servers().BattleState("wren")["seats"]["wren"]["step"].AsText(); }

    /// Both players are matched, the other on side 1, and both see their opening hands.
    void Match() {
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Duel", "Clicked Duel of UIPanelUIMain"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMatching ~= nil", true));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Duel"));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
        ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true));
    }

    /// This player keeps its hand; unless the other is to go at the swap, the other keeps its own too, and both are
    /// in round 1's deployment.
    void BothSwap(bool otherToo) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
        StepStillUntil([&] { return OwnSeat() == "AFTER_CHANGE_CARD"; });
        if (!otherToo) return;
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
        StepStillUntil([&] { return OwnSeat() == "BEFORE_DEPLOYMENT"; });
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kInDeployment), true));
    }

    /// Whether this client has done its part of the step and waits for the other's: its deployment sent while the
    /// other's is not, or its show of the fight ended while the other's is not. Meanwhile its clock stands still, or
    /// its time-outs would run out while the other, in real time, is still at work.
    bool WaitingForTheOther() {
        const Json seats = Servers().BattleState("wren")["seats"];
        const Json own = seats["wren"], others = seats[std::string(kOther)];
        const std::string step = own["step"].AsText(), otherStep = others["step"].AsText();
        if (step == "AFTER_DEPLOYMENT") return otherStep == "BEFORE_DEPLOYMENT";
        return step == "SHOW" && own["shown"].BoolOr(false) && !others["shown"].BoolOr(false);
    }

    /// Steps this client, a quarter second at a time, until the condition holds; while it waits for the other, or
    /// `still` says so, with its clock still.
    testing::AssertionResult StepAlong(const std::function<bool()>& done, const std::function<bool()>& still = {}) {
        const Patience patience(4000);
        for (int tried = 0; patience.Lasts(tried); ++tried) {
            if (done()) return testing::AssertionSuccess();
            if (WaitingForTheOther() || (still && still())) {
                StepStillFor(kFramesAWait);
            } else {
                StepSeconds(0.25f);
            }
        }
        return testing::AssertionFailure() << "not there; " << Standing() << "; the other's errors: " << OtherErrors();
    }

    /// Both start the fight of the round, with nothing deployed, and this client steps until its show of it begins.
    void BothStart(int32_t round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StepAlong([round] { return InDeployment() && Round() == round; }));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0} and BattleScreen.Call('BattleDataInterface', "
                                                 "'GetCurRoundNum') == {1}",
                                                 DrivenPlayer::kInDeployment, round),
                                  true));
        // As a player waits for the deal to be laid out before it starts the fight.
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(PressStart());
        for (int tried = 1; OwnSeat() == "BEFORE_DEPLOYMENT"; ++tried) {
            ASSERT_LT(tried, 40) << "the start was not sent; " << Standing();
            StepSeconds(0.25f);
        }
        ASSERT_NO_FATAL_FAILURE(PressTheOthersStart());
        StepStillUntil([&] { return OtherSeat() != "BEFORE_DEPLOYMENT"; });
    }

    /// Both let the server fight for them, from the next deployment of each, until each shows its result. With
    /// `cameBack`, the other has come back to the battle, and its first deployment shows its whole board and hand,
    /// its hero skill's card too.
    void BothFightOnAuto(bool cameBack = false) {
        const auto over = [] { return Open("UIPanelBattleResult"); };
        // A deployment that this client has sent, while its clock stood still for the other, is no new one.
        ASSERT_TRUE(StepAlong([&] { return over() || (InDeployment() && OwnSeat() == "BEFORE_DEPLOYMENT"); }));
        if (!over()) ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
        ASSERT_TRUE(
            UntilTheOther("return UI.open.UIPanelBattleResult ~= nil or "
                          "(QVClient.Battle.BattleDataManager.Ins.IfEmbattleState and UI.open.UIPanelBattle ~= "
                          "nil)",
                          true, 4000));
        if (OtherAnswers(kOtherAtTheResult) != "true") {
            if (cameBack) {
                std::string seen;
                for (int tried = 0; tried < 40 && (seen = OtherSees("UIPanelBattle MySkillCard skill hand")) != "yes";
                     ++tried)
                    StepStillFor(kFramesAWait);
                EXPECT_EQ(seen, "yes") << "as the other came back";
            }
            ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattle Auto", "Clicked Auto of UIPanelBattle"));
        }
        // The other fights in real time: this client steps along, still while it waits for the other.
        int asked = 0;
        bool otherDone = false;
        ASSERT_TRUE(StepAlong(
            [&] {
                if (asked++ % 8 == 0 || over()) otherDone = OtherAnswers(kOtherAtTheResult) == "true";
                return over() && otherDone;
            },
            over));
    }

    /// The other goes as the case says.
    void TheOtherGoes() {
        switch (GetParam().way) {
            case Way::Kill: other->Kill(); break;
            case Way::Term: EXPECT_EQ(other->Stop(), 0); break;
            case Way::Cut:
                // One that is not to come back finds the server out of its reach until the battle has ended.
                if (!GetParam().comesBack) Servers().Order("handshake", R"({"mode": "refuse"})");
                Servers().Order("cut", engine::Format(R"({{"user": "{0}"}})", kOther));
                break;
            case Way::EscapeAndOk: ASSERT_NO_FATAL_FAILURE(QuitTheOtherByEscapeAndOk()); break;
            case Way::Takeover:
                ASSERT_NO_FATAL_FAILURE(ASecondLoginTakesTheBattle());
                // One whose battle is not taken back: the second client, too, goes for good.
                if (!GetParam().comesBack) taker->Kill();
                break;
            case Way::Surrender:
                ASSERT_NO_FATAL_FAILURE(
                    OrderTheOther("widget UIPanelBattle Surrender", "Clicked Surrender of UIPanelBattle"));
                ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMessageBox ~= nil", true));
                ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelMessageBox Ok", "Clicked Ok"));
                break;
        }
    }

    /// A second client logs in to the other's account and takes its battle, as it stands; the first is told that the
    /// account logged in elsewhere.
    void ASecondLoginTakesTheBattle() {
        const std::string data = TempFolder() + "/taker-data";
        taker.emplace(std::vector<std::string>{"--package", TempFolder() + "/other-package", "--data", data},
                      data + ".log", std::vector<std::string>{ClientProcess::DrivenProgram()});
        // Its update agrees to each download, as the other's did.
        int agreed = 0;
        const Patience patience(kOtherStartWaits);
        for (int waited = 0; patience.Lasts(waited); ++waited) {
            const std::string log = taker->Log();
            if (log.find("SetCurStage: StartingGame") != std::string::npos) break;
            if (Count(log, "SetCurStage: PatchConfirming") > agreed) {
                taker->Order("click Updater/Confirm/Panel/Ok");
                ++agreed;
            }
            ASSERT_TRUE(taker->IsRunning());
            StepStillFor(kFramesAWait);
        }
        ASSERT_TRUE(TakerUntil("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"));
        taker->Order("login tamsin moor");
        ASSERT_TRUE(TakerUntil(GetParam().step == Step::Result
                                   ? "return UI.open.UIPanelUIMain ~= nil or UI.open.UIPanelBattleResult ~= nil"
                                   : "return UI.open.UIPanelBattle ~= nil and not Network.IsWaiting()"));
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMessageBox ~= nil", true));
    }

    /// Asks the second client until the Lua text gives true in it, this client's clock still meanwhile.
    bool TakerUntil(std::string_view code) {
        const Patience patience(2000);
        for (int tried = 0; patience.Lasts(tried); ++tried) {
            const int32_t number = ++takerQuestions;
            taker->Order(engine::Format("lua {0} {1}", number, code));
            const std::string tag = engine::Format("Lua answer {0}: true\n", number);
            const std::string other = engine::Format("Lua answer {0}: ", number);
            bool answered = false, yes = false;
            ProgramProgress progress(taker->Id());
            const bool gaveUp = !StepStillWhile(
                [&] {
                    const std::string log = taker->Log();
                    yes = log.find(tag) != std::string::npos;
                    answered = yes || log.find(other) != std::string::npos;
                    return answered;
                },
                [&] { return taker->IsRunning() && progress.Lasts(taker->LogSize()); });
            if (yes) return true;
            if (!taker->IsRunning()) return false;
            if (gaveUp) {
                ADD_FAILURE() << "the second client gave no answer to " << code << ", " << progress.Account()
                              << "; its log ends:\n"
                              << LastLines(taker->Log());
                return false;
            }
            StepStillFor(kFramesAWait);
        }
        return false;
    }

    /// The other comes back to where the battle stands: a program that has ended is started again and logs in, one
    /// that was cut off reconnects by itself, and one whose battle was taken by a second login logs in again and
    /// takes it back.
    void TheOtherComesBack() {
        if (GetParam().way == Way::Takeover) {
            ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelMessageBox Ok", "Clicked Ok"));
            ASSERT_TRUE(UntilTheOther("return UI.open.UILogin ~= nil", true));
            ASSERT_NO_FATAL_FAILURE(OrderTheOther("login tamsin moor", "Logged in as tamsin"));
        } else if (GetParam().way != Way::Cut) {
            ASSERT_NO_FATAL_FAILURE(StartTheOtherAndLogIn(kOther, "moor"));
        }
        if (GetParam().step == Step::Result) {
            ASSERT_TRUE(
                UntilTheOther("return UI.open.UIPanelUIMain ~= nil or UI.open.UIPanelBattleResult ~= nil", true, 2000));
            return;
        }
        ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelBattle ~= nil and not Network.IsWaiting()", true, 2000));
    }

    /// This player, who stayed, is told why the duel ended, soon after the server ended it and before its result
    /// opens; it wins.
    void TheStayerIsTold(int32_t tip, std::string_view text) {
        StepStillUntil([&] { return OwnSeat() == "END"; });
        const auto told = [tip] {
            return Lua<bool>(engine::Format("local p = UI.open.UIPanelBattle return p ~= nil and p.tip == {0}", tip));
        };
        bool toldFirst = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                if (told() && !Open("UIPanelBattleResult")) toldFirst = true;
                return told();
            },
            static_cast<int>(kToldWithinSeconds / kClientFrameTime)))
            << Standing();
        EXPECT_EQ(Text("UIPanelBattle", "TipText"), text);
        Screenshot(engine::Format("duel-ends-told-{0}", GetParam().name));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", static_cast<int>(20 / kClientFrameTime)));
        EXPECT_TRUE(toldFirst) << "the result opened as the player was told";
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), "胜利");
    }

    std::optional<ClientProcess> taker;
    int32_t takerQuestions = 0;
};

TEST_P(DuelEndsTest, TheDuelGoesOnToItsEndAndThePlayerWhoStaysIsToldWhy) {
    const Case& c = GetParam();
    Servers().Order("battle_match_life", engine::Format(R"({{"life": {0}}})", kLife));
    Servers().Order("web_account", R"({"name": "tamsin", "password": "moor"})");
    Servers().Order("battle_return_seconds",
                    engine::Format(R"({{"seconds": {0}}})", c.comesBack ? kLongReturnSeconds : kShortReturnSeconds));
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(StartTheOtherAndLogIn(kOther, "moor"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
    ASSERT_TRUE(UntilTheOther("return not Network.IsWaiting()"));
    ASSERT_NO_FATAL_FAILURE(Match());

    ASSERT_NO_FATAL_FAILURE(BothSwap(c.step != Step::Swap));
    if (c.step == Step::Fight) {
        ASSERT_NO_FATAL_FAILURE(BothStart(1));
        ASSERT_NO_FATAL_FAILURE(BothStart(2));
        // The other is in the show of round 2's fight.
        ASSERT_TRUE(UntilTheOther(engine::Format("return not {0}", DrivenPlayer::kInDeployment), true));
        EXPECT_EQ(OtherSeat(), "SHOW");
    }
    if (c.step == Step::Result) ASSERT_NO_FATAL_FAILURE(BothFightOnAuto());

    ASSERT_NO_FATAL_FAILURE(TheOtherGoes());
    if (c.way == Way::Surrender) {
        ASSERT_NO_FATAL_FAILURE(TheStayerIsTold(4, "对手投降了"));
        ASSERT_TRUE(UntilTheOther(kOtherAtTheResult, true, 2000));
        EXPECT_EQ(OtherAnswers("return QVClient.LuaInterface.UIInterface.GetUILabelText("
                               "UI.open.UIPanelBattleResult:Child('Title'))"),
                  "失败");
    } else if (!c.comesBack && c.step != Step::Result) {
        ASSERT_NO_FATAL_FAILURE(TheStayerIsTold(5, "对手离开了对战"));
    } else {
        // A battle that has ended is not changed by one who goes from its result, whether or not it comes back.
        if (c.comesBack) ASSERT_NO_FATAL_FAILURE(TheOtherComesBack());
        if (c.step != Step::Result) {
            if (c.step == Step::Swap) {
                ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true, 2000));
                ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
            }
            ASSERT_NO_FATAL_FAILURE(BothFightOnAuto(true));
        }
        Screenshot(engine::Format("duel-ends-result-{0}", c.name));
        // Neither saw the other leave: the duel ended as it was fought.
        EXPECT_EQ(Servers().BattleState("wren")["quit"].AsInt(), 0);
        const Json result = Servers().BattleState("wren")["result"];
        EXPECT_NE(result["1"].AsInt(), 0) << result.ToString();
        EXPECT_NE(result["2"].AsInt(), 0) << result.ToString();
    }
    if (c.way == Way::Cut && !c.comesBack) Servers().Order("handshake", R"({"mode": "accept"})");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
}

INSTANTIATE_TEST_SUITE_P(Ways, DuelEndsTest,
                         testing::Values(Case{Way::Kill, Step::Swap, true, "KilledAtTheSwapAndBack"},
                                         Case{Way::Kill, Step::Deployment, true, "KilledInADeploymentAndBack"},
                                         Case{Way::Kill, Step::Fight, true, "KilledInTheFightAndBack"},
                                         Case{Way::Kill, Step::Result, true, "KilledAtTheResultAndBack"},
                                         Case{Way::Term, Step::Deployment, true, "StoppedInADeploymentAndBack"},
                                         Case{Way::Term, Step::Fight, true, "StoppedInTheFightAndBack"},
                                         Case{Way::Cut, Step::Swap, true, "CutAtTheSwap"},
                                         Case{Way::Cut, Step::Deployment, true, "CutInADeployment"},
                                         Case{Way::Cut, Step::Fight, true, "CutInTheFight"},
                                         Case{Way::EscapeAndOk, Step::Fight, true, "QuitInTheFightAndBack"},
                                         Case{Way::Takeover, Step::Deployment, true, "TakenInADeploymentAndBack"},
                                         Case{Way::Takeover, Step::Fight, true, "TakenInTheFightAndBack"},
                                         Case{Way::Kill, Step::Swap, false, "KilledAtTheSwap"},
                                         Case{Way::Kill, Step::Deployment, false, "KilledInADeployment"},
                                         Case{Way::Term, Step::Fight, false, "StoppedInTheFight"},
                                         Case{Way::EscapeAndOk, Step::Swap, false, "QuitAtTheSwap"},
                                         Case{Way::EscapeAndOk, Step::Deployment, false, "QuitInADeployment"},
                                         Case{Way::Surrender, Step::Swap, false, "SurrenderedAtTheSwap"},
                                         Case{Way::Surrender, Step::Deployment, false, "SurrenderedInADeployment"},
                                         Case{Way::Surrender, Step::Fight, false, "SurrenderedInTheFight"},
                                         Case{Way::Term, Step::Swap, true, "StoppedAtTheSwapAndBack"},
                                         Case{Way::Term, Step::Result, true, "StoppedAtTheResultAndBack"},
                                         Case{Way::Cut, Step::Result, true, "CutAtTheResult"},
                                         Case{Way::EscapeAndOk, Step::Swap, true, "QuitAtTheSwapAndBack"},
                                         Case{Way::EscapeAndOk, Step::Deployment, true, "QuitInADeploymentAndBack"},
                                         Case{Way::Takeover, Step::Swap, true, "TakenAtTheSwapAndBack"},
                                         Case{Way::Takeover, Step::Result, true, "TakenAtTheResultAndBack"},
                                         Case{Way::Kill, Step::Fight, false, "KilledInTheFight"},
                                         Case{Way::Kill, Step::Result, false, "KilledAtTheResult"},
                                         Case{Way::Term, Step::Swap, false, "StoppedAtTheSwap"},
                                         Case{Way::Term, Step::Deployment, false, "StoppedInADeployment"},
                                         Case{Way::Cut, Step::Swap, false, "CutAtTheSwapForGood"},
                                         Case{Way::Cut, Step::Deployment, false, "CutInADeploymentForGood"},
                                         Case{Way::Cut, Step::Fight, false, "CutInTheFightForGood"},
                                         Case{Way::EscapeAndOk, Step::Fight, false, "QuitInTheFight"},
                                         Case{Way::Takeover, Step::Deployment, false, "TakenInADeployment"},
                                         Case{Way::Takeover, Step::Fight, false, "TakenInTheFight"},
                                         Case{Way::Term, Step::Result, false, "StoppedAtTheResult"},
                                         Case{Way::Cut, Step::Result, false, "CutAtTheResultForGood"},
                                         Case{Way::Takeover, Step::Swap, false, "TakenAtTheSwap"},
                                         Case{Way::Takeover, Step::Result, false, "TakenAtTheResult"},
                                         Case{Way::EscapeAndOk, Step::Result, false, "QuitAtTheResult"},
                                         Case{Way::EscapeAndOk, Step::Result, true, "QuitAtTheResultAndBack"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

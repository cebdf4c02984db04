// A battle taken over by a second login: the account fights in one client, logs in from another, and goes on there
// where the battle stands, with the whole of the battle's screen drawn, as a player sees it. The client that held the
// battle is the program itself in a child process, driven by orders; it is told that the account logged in elsewhere.

#include <chrono>
#include <string>
#include <vector>

#include "support/game/battle_driver.h"
#include "support/game/other_client.h"

namespace testing_support {
namespace {

constexpr std::string_view kLoggedInElsewhere = "你的账号在别处登录了。";

/// Where the battle stands in the other client when the second login comes: at its result it has ended.
enum class Moment { Swap, FirstDeployment, FightOfRoundTwo, Result };

std::string Name(const testing::TestParamInfo<Moment>& info) {
    switch (info.param) {
        case Moment::Swap: return "Swap";
        case Moment::FirstDeployment: return "FirstDeployment";
        case Moment::FightOfRoundTwo: return "FightOfRoundTwo";
        case Moment::Result: return "Result";
    }
    return "Unknown";
}

class TakeoverTest : public WithOtherClient<BattleDriver> {
protected:
    /// The other client logs in as Wren and begins a battle, which it takes to that point.
    void TheOtherFightsTo(Moment standing) {
        ASSERT_NO_FATAL_FAILURE(StartTheOther());
        ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Battle", "Clicked Battle of UIPanelUIMain"));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true));
        if (standing == Moment::Swap) return;
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kInDeployment), true));
        EXPECT_EQ(OtherSees(kDeploymentHud), "yes");
        if (standing == Moment::FirstDeployment) return;
        if (standing == Moment::Result) {
            // The server fights for it to the end.
            ASSERT_NO_FATAL_FAILURE(TheOtherPresses("Auto"));
            ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kAtTheResult), true, 4000));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(TheOtherStartsTheFight());
        ASSERT_TRUE(
            UntilTheOther(engine::Format("return {0} and {1} == 2", DrivenPlayer::kInDeployment, kRound), true));
        ASSERT_NO_FATAL_FAILURE(TheOtherStartsTheFight());
        ASSERT_TRUE(UntilTheOther(engine::Format("return not {0}", DrivenPlayer::kInDeployment), true));
    }

    /// The other, as a player does, lets the deal end before it presses the start button.
    void TheOtherStartsTheFight() { ASSERT_NO_FATAL_FAILURE(TheOtherPresses("Start")); }

    void TheOtherPresses(std::string_view button) {
        const auto dealt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < dealt) StepStillFor(kFramesAWait);
        ASSERT_NO_FATAL_FAILURE(OrderTheOther(engine::Format("widget UIPanelBattle {0}", button),
                                              engine::Format("Clicked {0} of UIPanelBattle", button)));
    }

    /// This client, at its login window, logs in as Wren and steps until the battle shows where it stands: the swap,
    /// or a deployment.
    void LogInIntoTheBattle() {
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilTheBattleShows());
    }

    void StepUntilTheBattleShows() {
        ASSERT_TRUE(StepUntil([] { return (InDeployment() && Open("UIPanelBattle")) || SwapShown(); }, 6000))
            << "the battle did not come back; " << Standing();
        if (SwapShown()) return;
        // The deal's cards fly into the hand as the deployment is laid out again.
        ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
        StepSeconds(1);
    }

    /// The parts of the battle's screen that a player sees at every moment, and those of a deployment.
    static std::vector<std::string> Hud(bool deployment) {
        std::vector<std::string> keys{"Round",     "MyName",    "MyLife",      "MyMana", "EnemyName",
                                      "EnemyLife", "EnemyMana", "MySkillCard", "MyDeck", "EnemyDeck"};
        if (deployment) keys.insert(keys.end(), {"Start", "Auto", "Speed", "Surrender"});
        return keys;
    }

    /// Every part of the HUD, and in a deployment every card of the own hand, is drawn on the screen.
    static void ExpectTheHudDrawn(bool deployment) {
        const Ref<engine::Camera> ui = QVClient::QVUIManager::Ins()->UICamera();
        EXPECT_TRUE(ui && ui->GetSceneObject()->IsActiveInHierarchy() && ui->Enabled()) << "the UI's camera is off";
        for (const std::string& key : Hud(deployment)) {
            const std::optional<std::string> why = ScreenSpot::WhyUnseen(Widget("UIPanelBattle", key));
            EXPECT_FALSE(why) << key << ": " << why.value_or("");
        }
        if (!deployment) return;
        EXPECT_FALSE(Fan().empty()) << "the hand shows no card";
        for (const int32_t uid : Fan()) {
            const std::optional<std::string> why = ScreenSpot::WhyUnseen(HandCardOf(uid)->GetSceneObject());
            EXPECT_FALSE(why) << "the hand's card " << uid << ": " << why.value_or("");
        }
    }

    /// From the swap or the deployment that shows to the result, by the player's own drags and clicks, with the HUD
    /// drawn at each deployment and the model the server's.
    void PlayOnToTheResult() {
        if (SwapShown()) {
            EXPECT_EQ(ScreenSpot::WhyUnseen(Widget("UIPanelBattleChangeCard", "Confirm")), std::nullopt);
            ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
            ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
            ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
            StepSeconds(1);
        }
        for (int32_t played = 0;; ++played) {
            ASSERT_LE(played, kMostRounds);
            SCOPED_TRACE(engine::Format("round {0}", Round()));
            ASSERT_NO_FATAL_FAILURE(ExpectTheHudDrawn(true));
            EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
            EXPECT_EQ(Model(kEnemySide), Truth(kEnemySide));
            ASSERT_NO_FATAL_FAILURE(FillTheBoard());
            ASSERT_NO_FATAL_FAILURE(PressStart());
            ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
            ASSERT_TRUE(StepUntil([] { return InDeployment() || Open("UIPanelBattleResult"); }, 6000)) << Standing();
            if (Open("UIPanelBattleResult")) break;
            ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
            StepSeconds(0.5f);
        }
        StepSeconds(1);
        EXPECT_EQ(ScreenSpot::WhyUnseen(Widget("UIPanelBattleResult", "Continue")), std::nullopt);
    }

    /// The other client shows the box that says the account logged in elsewhere.
    testing::AssertionResult TheOtherIsToldItLoggedInElsewhere() {
        return UntilTheOther(engine::Format(
            "return UI.open.UIPanelMessageBox ~= nil and "
            "QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelMessageBox:Child('Text')) == '{0}'",
            kLoggedInElsewhere));
    }

    /// What the HUD tells of the battle as a player reads it.
    static std::string HudText() {
        std::string told;
        for (const char* key : {"Round", "MyLife", "MyMana", "EnemyLife", "EnemyMana", "MyDeck", "EnemyDeck"})
            told += engine::Format("{0} {1}; ", key, Text("UIPanelBattle", key));
        return told;
    }

    /// What the HUD's labels hold, shown or not: in the fight the round's counter is hidden.
    static std::string HudLabels() {
        return Lua<std::string>(
            "local p = UI.open.UIPanelBattle if not p then return 'none' end local told = {} "
            "for _, key in ipairs({'Round', 'MyLife', 'MyMana', 'EnemyLife', 'EnemyMana', 'MyDeck', 'EnemyDeck'}) do "
            "told[#told + 1] = QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child(key)) end "
            "return table.concat(told, ' | ')");
    }

    static constexpr const char* kRound = "(BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') or 0)";
    static constexpr const char* kDeploymentHud =
        "UIPanelBattle Round MyLife MyMana EnemyLife EnemyMana MySkillCard Start Auto Speed Surrender hand";
};

class TakeoverAtEachStepTest : public TakeoverTest, public testing::WithParamInterface<Moment> {};

TEST_P(TakeoverAtEachStepTest, ASecondLoginTakesTheBattleWhereItStandsAndPlaysItToItsResultWithTheWholeHudDrawn) {
    Servers().SetBattleSeed(3);
    // A battle that the other client leaves to the server to its end is watched only for its end: the server makes
    // it short.
    if (GetParam() == Moment::Result) Servers().Order("battle_scenario", R"({"name": "short"})");
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(TheOtherFightsTo(GetParam()));

    if (GetParam() == Moment::Result) {
        // The battle has ended at the server, and its result has been shown where it was fought: the login enters
        // the home screen, drawn whole once its intro is over.
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        EXPECT_FALSE(Open("UIPanelBattle"));
        EXPECT_EQ(Text("UIPanelUIMain", "Name"), "wren");
        EXPECT_TRUE(TheOtherIsToldItLoggedInElsewhere());
        return;
    }
    ASSERT_NO_FATAL_FAILURE(LogInIntoTheBattle());
    if (!SwapShown()) {
        ASSERT_NO_FATAL_FAILURE(ExpectTheHudDrawn(true));
        EXPECT_EQ(Round(), GetParam() == Moment::FightOfRoundTwo ? 3 : 1);
    }
    Screenshot(engine::Format("taken-over-{0}", Name({GetParam(), 0})));
    EXPECT_TRUE(TheOtherIsToldItLoggedInElsewhere());

    ASSERT_NO_FATAL_FAILURE(PlayOnToTheResult());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    EXPECT_EQ(Text("UIPanelUIMain", "Name"), "wren");

    // This client took the battle up where it stood and never saw it begin: it has nothing to replay it from, and
    // says so rather than leave the press unanswered.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    EXPECT_EQ(BoxText(), "还没有可以回放的战斗。");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    EXPECT_FALSE(Open("UIPanelBattle"));
}

INSTANTIATE_TEST_SUITE_P(Steps, TakeoverAtEachStepTest,
                         testing::Values(Moment::Swap, Moment::FirstDeployment, Moment::FightOfRoundTwo,
                                         Moment::Result),
                         Name);

TEST_F(TakeoverTest, ToldThatItLoggedInElsewhereAClientKeepsTheBattleStillAndTakesItBackAtItsNextLogin) {
    Servers().SetBattleSeed(3);
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    // Two rounds played, their mana spent, into the deployment of the third.
    for (int32_t round = 1; round <= 3; ++round) {
        ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round; }, 6000)) << Standing();
        ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
        StepSeconds(1);
        if (round == 3) break;
        ASSERT_NO_FATAL_FAILURE(FillTheBoard());
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
    }
    const std::string before = HudText();
    const std::vector<CardLight> lit = HandLights(ScreenPixels());

    // The account logs in from another client, which takes the battle up where it stands.
    ASSERT_NO_FATAL_FAILURE(StartTheOther());
    ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0} and UI.open.UIPanelBattle ~= nil and {1} == 3",
                                             DrivenPlayer::kInDeployment, kRound)));
    EXPECT_EQ(OtherSees(kDeploymentHud), "yes");

    // Behind the box that tells why, the battle stands as the player left it.
    EXPECT_EQ(BoxText(), kLoggedInElsewhere);
    Screenshot("taken-over-behind-the-box");
    EXPECT_EQ(HudText(), before);
    StepSeconds(5);
    EXPECT_EQ(HudText(), before);
    // The box shades the whole hand, the cards that could be played too.
    ASSERT_NO_FATAL_FAILURE(ExpectTheHandDimmed(lit, ScreenPixels()));
    EXPECT_EQ(Lua<int32_t>("return UI.WaitingBoxes()"), 0);

    // Its next login takes the battle back, and the other client is told in its turn.
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    Click(Window()->sdkEnterBtn);
    ASSERT_NO_FATAL_FAILURE(StepUntilTheBattleShows());
    EXPECT_EQ(Round(), 3);
    EXPECT_TRUE(TheOtherIsToldItLoggedInElsewhere());
    ASSERT_NO_FATAL_FAILURE(PlayOnToTheResult());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
}

TEST_F(TakeoverTest, ToldInTheFightThatItLoggedInElsewhereAClientHoldsTheShowAndBeginsNoRoundBehindTheBox) {
    Servers().SetBattleSeed(3);
    // The other client is ready at its login window before the battle begins, so that the login comes mid-fight.
    ASSERT_NO_FATAL_FAILURE(StartTheOther());
    ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
    ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(FillTheBoard());
    ASSERT_NO_FATAL_FAILURE(PressStart());
    // The fight's show has begun, and the server has sent the next round with it; this client's clock then stands
    // still while the account logs in elsewhere.
    ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
    ASSERT_TRUE(UntilTheOther(engine::Format("return UI.open.UIPanelBattle ~= nil and {0} >= 1", kRound), true));

    // Behind the box, the rest of the show and the round after it wait: nothing of the battle changes.
    EXPECT_EQ(BoxText(), kLoggedInElsewhere);
    const std::string before = HudLabels();
    StepSeconds(10);
    EXPECT_EQ(HudLabels(), before);
    EXPECT_EQ(Round(), 1);
    EXPECT_FALSE(InDeployment());

    // The battle held is given up at the box's answer, and the next login takes the battle where it stands.
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    Click(Window()->sdkEnterBtn);
    ASSERT_NO_FATAL_FAILURE(StepUntilTheBattleShows());
    EXPECT_GE(Round(), 1);
    EXPECT_TRUE(TheOtherIsToldItLoggedInElsewhere());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHudDrawn(!SwapShown()));
}

}  // namespace
}  // namespace testing_support

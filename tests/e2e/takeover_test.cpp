// A battle taken over by a second login: the account fights in one client, logs in from another, and goes on there
// where the battle stands, with the whole of the battle's screen drawn, as a player sees it. The client that held the
// battle is the program itself in a child process, driven by orders; it is told that the account logged in elsewhere.

#include <string>
#include <vector>

#include "support/game/battle_driver.h"
#include "support/game/other_client.h"

namespace testing_support {
namespace {

constexpr std::string_view kLoggedInElsewhere = "你的账号在别处登录了。";

class TakeoverTest : public WithOtherClient<BattleDriver> {
protected:
    /// The other client logs in as Wren and begins a battle, which it takes to the first deployment.
    void TheOtherFightsToItsFirstDeployment() {
        ASSERT_NO_FATAL_FAILURE(StartTheOther());
        ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Battle", "Clicked Battle of UIPanelUIMain"));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true));
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
        ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kInDeployment), true));
    }

    /// This client logs in as Wren from its login window and steps until the battle shows its deployment.
    void LogInIntoTheDeployment() {
        ASSERT_NO_FATAL_FAILURE(StartTheGame());
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Open("UIPanelBattle"); }, 6000))
            << "the battle did not come back; " << Standing();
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

    /// Every part of the HUD, and every card of the own hand, is drawn on the screen.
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

    /// From the deployment that shows to the result, by the player's own drags and clicks.
    void PlayOnToTheResult() {
        for (int32_t played = 0;; ++played) {
            ASSERT_LE(played, kMostRounds);
            SCOPED_TRACE(engine::Format("round {0}", Round()));
            ASSERT_NO_FATAL_FAILURE(ExpectTheHudDrawn(true));
            ASSERT_NO_FATAL_FAILURE(FillTheBoard());
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Start"));
            ASSERT_TRUE(StepUntil([] { return !InDeployment(); }, 3000)) << Standing();
            ASSERT_TRUE(StepUntil([] { return InDeployment() || Open("UIPanelBattleResult"); }, 6000)) << Standing();
            if (Open("UIPanelBattleResult")) break;
        }
        StepSeconds(1);
        EXPECT_EQ(ScreenSpot::WhyUnseen(Widget("UIPanelBattleResult", "Continue")), std::nullopt);
    }
};

TEST_F(TakeoverTest, ASecondLoginInTheFirstDeploymentPlaysTheBattleOnToItsResultWithTheWholeHudDrawn) {
    Servers().SetBattleSeed(3);
    ASSERT_NO_FATAL_FAILURE(TheOtherFightsToItsFirstDeployment());

    ASSERT_NO_FATAL_FAILURE(LogInIntoTheDeployment());
    EXPECT_EQ(Round(), 1);
    EXPECT_EQ(Model(kOwnSide), Truth(kOwnSide));
    EXPECT_EQ(Model(kEnemySide), Truth(kEnemySide));
    ASSERT_NO_FATAL_FAILURE(ExpectTheHudDrawn(true));
    Screenshot("taken-over-deployment");
    EXPECT_TRUE(UntilTheOther(engine::Format(
        "return UI.open.UIPanelMessageBox ~= nil and "
        "QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelMessageBox:Child('Text')) == '{0}'",
        kLoggedInElsewhere)));

    ASSERT_NO_FATAL_FAILURE(PlayOnToTheResult());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    EXPECT_EQ(Text("UIPanelUIMain", "Name"), "wren");
}

}  // namespace
}  // namespace testing_support

// A battle outlives the client that plays it: the program killed in the middle of a battle, as a crash would end it,
// and started again logs in and takes the battle up where the server has it.

#include <sstream>

#include "support/game/battle_driver.h"
#include "support/game/driven_player.h"

namespace testing_support {
namespace {

class RejoinTest : public BattleDriver {
protected:
    RejoinTest() : BattleDriver(Drawing::Off) {}

    static constexpr const char* kDeploymentSeen =
        "UIPanelBattle Round MyName MyLife MyMana EnemyName EnemyLife EnemyMana MySkillCard MyDeck EnemyDeck Start "
        "Auto Speed Surrender hand";

    std::string TrueBattle() {
        std::ostringstream told;
        told << Truth(kOwnSide) << " | " << Truth(kEnemySide);
        return told.str();
    }
};

TEST_F(RejoinTest, KilledInItsFirstDeploymentItLogsInAgainAndShowsTheServersBoard) {
    Servers().SetBattleSeed(3);
    const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
    InstallPackage(BuiltSample(true), package, Servers().WebUrl());
    {
        DrivenPlayer first(package, data, data + "-first.log");
        ASSERT_TRUE(first.StartAndLogIn("wren", "moor"));
        ASSERT_TRUE(first.Do("widget UIPanelUIMain Battle", "Clicked Battle of UIPanelUIMain"));
        ASSERT_TRUE(first.Until(DrivenPlayer::kSwapShown)) << first.Errors();
        ASSERT_TRUE(first.Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
        ASSERT_TRUE(first.Until(DrivenPlayer::kInDeployment)) << first.Errors();
        first.Process().Kill();
    }
    Servers().Order("connections", R"({"count": 0})");

    DrivenPlayer second(package, data, data + "-second.log");
    ASSERT_TRUE(second.StartAndLogIn("wren", "moor"));
    ASSERT_TRUE(second.Until(DrivenPlayer::kInDeployment)) << "the battle did not come back; " << second.Errors();
    // The deal's cards fly into the hand as the deployment is laid out again.
    EXPECT_EQ(second.UntilItAnswers([&] { return second.Battle(); }, TrueBattle()), TrueBattle());
    // And the player sees it whole: the HUD, its buttons and the hand.
    EXPECT_EQ(second.UntilItAnswers([&] { return second.Seen(kDeploymentSeen); }, "yes"), "yes");
    // It names the stage's own enemy, as the client that began the battle did.
    EXPECT_EQ(second.Ask("return QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelBattle:Child("
                         "'EnemyName'))"),
              "沼泽猎犬群");

    // It plays on to the result by its buttons, pressed again while a deployment is still being laid out.
    ASSERT_TRUE(second.PlayToTheResult());
    EXPECT_EQ(second.UntilItAnswers([&] { return second.Seen("UIPanelBattleResult Continue"); }, "yes"), "yes");
    EXPECT_EQ(second.Process().Stop(), 0) << second.Errors();
}

}  // namespace
}  // namespace testing_support

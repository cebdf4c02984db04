// A stage's battle taken up after the program was killed goes on on the field that its start chose, against its own
// enemy, whatever field a battle of unknown stage would be given.

#include "support/game/battle_driver.h"
#include "support/game/driven_player.h"

namespace testing_support {
namespace {

/// Where the program is killed in a battle.
enum class Cut { AtTheSwap, RightAfterTheSwap, InTheFirstDeployment };

/// A stage of the sample whose battle the server fights, the field and enemy that its start shows, and where it is cut.
struct Row {
    int32_t chapter, section, stage, battle;
    const char* field;
    const char* enemy;
    Cut cut;
    const char* name;
};

class TakenUpFieldTest : public BattleDriver, public testing::WithParamInterface<Row> {
protected:
    TakenUpFieldTest() : BattleDriver(Drawing::Off) {}

    static constexpr const char* kField = "return engine.Scenes.Active.Name";
    static constexpr const char* kEnemyName =
        "return QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelBattle:Child('EnemyName'))";

    /// The stage chosen as the map chooses it, and entered with the first deck as the map's fight button enters it,
    /// past any story that it tells first.
    static std::string BeginTheStage(const Row& row) {
        return engine::Format(
            "QVClient.QVGamePVEDataMgr.Ins:SetCurSelection({0}, {1}, {2}) "
            "return tostring(QVClient.Battle.BattleDataManager.Ins:RequestEnterPVEStage({0}, {1}, {2}, "
            "DeckMgr.GetList()[1].deckId, 0))",
            row.chapter, row.section, row.stage);
    }

    /// Past the swap, to the deployment of the round after.
    static void Confirm(DrivenPlayer& player) {
        ASSERT_TRUE(player.Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm")) << player.Errors();
        ASSERT_TRUE(player.Until(DrivenPlayer::kInDeployment)) << player.Errors();
    }
};

TEST_P(TakenUpFieldTest, TheBattleGoesOnToItsResultOnItsOwnFieldAgainstItsOwnEnemy) {
    const Row& row = GetParam();
    Servers().SetBattleSeed(5);
    const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
    InstallPackage(BuiltSample(true), package, Servers().WebUrl());
    {
        DrivenPlayer first(package, data, data + "-first.log");
        ASSERT_TRUE(first.StartAndLogIn("wren", "moor")) << first.Errors();
        ASSERT_TRUE(first.Until("UI.open.UIPanelUIMain ~= nil")) << first.Errors();
        ASSERT_EQ(first.Ask(BeginTheStage(row)), "true") << first.Errors();
        ASSERT_TRUE(first.Until(DrivenPlayer::kSwapShown)) << first.Errors();
        ASSERT_EQ(first.Ask(kField), row.field) << "the battle does not begin on its stage's field";
        if (row.cut == Cut::RightAfterTheSwap) {
            ASSERT_TRUE(first.Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm")) << first.Errors();
        } else if (row.cut == Cut::InTheFirstDeployment) {
            ASSERT_NO_FATAL_FAILURE(Confirm(first));
        }
        first.Process().Kill();
    }
    Servers().Order("connections", R"({"count": 0})");

    DrivenPlayer second(package, data, data + "-second.log");
    ASSERT_TRUE(second.StartAndLogIn("wren", "moor")) << second.Errors();
    ASSERT_TRUE(second.Until(std::string(DrivenPlayer::kSwapShown) + " or " + DrivenPlayer::kInDeployment))
        << "the battle did not come back; " << second.Errors();
    EXPECT_EQ(second.Ask(kField), row.field) << "the battle taken up is drawn on another field";
    if (second.Ask(std::string("return tostring(") + DrivenPlayer::kSwapShown + ")") == "true")
        ASSERT_NO_FATAL_FAILURE(Confirm(second));
    EXPECT_EQ(second.Ask(kEnemyName), row.enemy);
    EXPECT_EQ(second.Ask("return QVClient.Battle.BattleDataManager.Ins.BattleData.EnemyID"),
              std::to_string(row.battle));
    ASSERT_TRUE(second.PlayToTheResult());
    EXPECT_EQ(second.Ask(kField), row.field) << "the field changed during the battle";
    EXPECT_EQ(second.Process().Stop(), 0) << second.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TakenUpFieldTest,
    testing::Values(Row{1, 1, 101, 1001, "HollowFen", "沼泽猎犬群", Cut::AtTheSwap, "reeds_at_dusk"},
                    Row{2, 21, 201, 1002, "HollowFen", "泥滩拾荒者", Cut::InTheFirstDeployment, "salt_marsh_ford"},
                    Row{2, 23, 204, 1003, "Peatfield", "偷蚝贼", Cut::RightAfterTheSwap, "low_tide"},
                    Row{2, 23, 205, 1004, "HollowFen", "敲钟人", Cut::AtTheSwap, "drowned_chapel"},
                    Row{3, 31, 302, 302, "Peatfield", "塔姆辛", Cut::InTheFirstDeployment, "ferry_duel"}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

// Every screen names the battle's own enemy: the client that begins a battle, a second client that takes it up at its
// login, the first again when it logs in once more and takes the battle back, and the replay of it. Each battle of the
// sample that the server fights is met so: every stage's, and each guardian's of the tower.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/game/other_client.h"
#include "support/game/tower_driver.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"

namespace testing_support {
namespace {

constexpr std::string_view kLoggedInElsewhere = "你的账号在别处登录了。";

/// A stage whose battle the server fights, and the enemy that its Battle row names.
struct StageFought {
    int32_t id;
    std::string_view enemy;
};

/// Every stage of the sample whose battle is fought on the server; the test below holds the list to the tables.
constexpr StageFought kStages[] = {{101, "沼泽猎犬群"}, {201, "泥滩拾荒者"}, {204, "偷蚝贼"},
                                   {205, "敲钟人"},     {301, "沼泽猎犬群"}, {302, "塔姆辛"}};

/// A level of the tower that its guardian holds, the level before it, and the guardian's name in the tower's enemy
/// table.
struct Guardian {
    int32_t level;
    std::string_view enemy;
};

constexpr Guardian kGuardians[] = {{1, "石冢猎犬"}, {6, "沼泽守塔人"}};

class EnemyNameTest : public WithOtherClient<TowerDriver> {
protected:
    /// The label's text in the scripts' panel, or "closed" while the panel is not open.
    static std::string Label(std::string_view panel, std::string_view key) {
        return Open(panel) ? Text(panel, key) : "closed";
    }

    /// The same, as the other client shows it.
    std::string OthersLabel(std::string_view panel, std::string_view key) {
        return OtherAnswers(
            engine::Format("local p = UI.open.{0} return p and "
                           "QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child('{1}')) or "
                           "'closed'",
                           panel, key));
    }

    /// The versus show of a battle that has just begun names the enemy, and the battle's screen under it too. Each
    /// side of the show speaks a line of its own.
    void ExpectTheOpeningNames(std::string_view enemy, std::string_view who) {
        SCOPED_TRACE(who);
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
        StepSeconds(0.5f);
        EXPECT_EQ(Label("UIPanelBattleStartVs", "TheirName"), enemy);
        EXPECT_EQ(Label("UIPanelBattleStartVs", "MyName"), "wren");
        const std::string mine = Label("UIPanelBattleStartVs", "MyTalk");
        EXPECT_FALSE(mine.empty());
        EXPECT_NE(Label("UIPanelBattleStartVs", "TheirTalk"), mine);
        if (who == "where it began") Screenshot(engine::Format("versus-{0}", enemy));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattle") && !Open("UIPanelBattleStartVs"); }, 3000))
            << Standing();
        EXPECT_EQ(Label("UIPanelBattle", "EnemyName"), enemy);
        EXPECT_EQ(Label("UIPanelBattle", "MyName"), "wren");
    }

    /// The other client logs in as Wren and takes up the battle where it stands, and names its enemy on each screen
    /// that it shows; then it is killed, as a player's phone runs out.
    void TheOtherTakesTheBattleUp(std::string_view enemy) {
        ASSERT_NO_FATAL_FAILURE(StartTheOther());
        ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
        ASSERT_NO_FATAL_FAILURE(OrderTheOther("login wren moor", "Logged in as wren"));
        ASSERT_TRUE(UntilTheOther(engine::Format("return UI.open.UIPanelBattle ~= nil and ({0} or {1})",
                                                 DrivenPlayer::kSwapShown, DrivenPlayer::kInDeployment),
                                  true));
        EXPECT_EQ(OthersLabel("UIPanelBattle", "EnemyName"), enemy);
        EXPECT_EQ(OthersLabel("UIPanelBattle", "MyName"), "wren");
        const std::string versus = OthersLabel("UIPanelBattleStartVs", "TheirName");
        if (versus != "closed") EXPECT_EQ(versus, enemy);
        other->Kill();
        other.reset();
        Servers().Order("connections", R"({"count": 0})");
    }

    /// This client, told that the account logged in elsewhere, logs in again and takes the battle back: its screen
    /// names the same enemy.
    void TakeTheBattleBack(std::string_view enemy) {
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 600)) << Standing();
        EXPECT_EQ(BoxText(), kLoggedInElsewhere);
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
        // The close that the server asks for, told that the account logged in elsewhere, is a normal one.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
        Click(Window()->sdkEnterBtn);
        ASSERT_TRUE(StepUntil([] { return (InDeployment() && Open("UIPanelBattle")) || SwapShown(); }, 6000))
            << "the battle did not come back; " << Standing();
        StepSeconds(1);
        SCOPED_TRACE("taken back at a login");
        EXPECT_EQ(Label("UIPanelBattle", "EnemyName"), enemy);
        const std::string versus = Label("UIPanelBattleStartVs", "TheirName");
        if (versus != "closed") EXPECT_EQ(versus, enemy);
    }

    /// The battle given up in its deployment, and its result left for the home screen: a stage of the chapter map,
    /// taken up at a login as it was, leads back to the map first, which its back button leaves.
    void GiveUp() {
        if (SwapShown()) ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        ASSERT_TRUE(StepUntil([] { return InDeployment(); }, 6000)) << Standing();
        ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelUIMain") || Open("UIPanelChapterGame"); }, 3000)) << Standing();
        if (Open("UIPanelChapterGame")) {
            if (Dialogues() > 0) ASSERT_NO_FATAL_FAILURE(SkipTheStory());
            ASSERT_TRUE(StepUntil(TheMapShows, 3000)) << "the map does not come back; " << Standing();
            ASSERT_TRUE(StepUntilNoOpening()) << Standing();
            StepSeconds(1);
            ASSERT_NO_FATAL_FAILURE(LeaveTheMap());
        } else {
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        }
    }

    /// The home screen's replay of the battle names its enemy on the versus show and on the battle's screen; it is
    /// then left by its own button.
    void ExpectTheReplayNames(std::string_view enemy) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
        ASSERT_NO_FATAL_FAILURE(ExpectTheOpeningNames(enemy, "the replay"));
        EXPECT_TRUE(BattleDataManager::Ins()->IfRecordProtoType());
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleReplayLeave", "Leave"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }
};

class EveryStageTest : public EnemyNameTest, public testing::WithParamInterface<StageFought> {};

TEST_P(EveryStageTest, TheBattleIsNamedByItsOwnEnemyWhereItBeginsWhereItIsTakenUpAtALoginAndInItsReplay) {
    const StageFought stage = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // Entered as the stage's button on the map enters it once the stage's story has been told: the stage is chosen,
    // and its battle asked for.
    ASSERT_TRUE(Lua<bool>(engine::Format(
        "QVClient.QVGamePVEDataMgr.Ins:SetCurSelection({0}, 0, {1}) "
        "return QVClient.Battle.BattleDataManager.Ins:RequestEnterPVEStage({0}, 0, {1}, DeckMgr.GetList()[1].deckId, "
        "0)",
        stage.id / 100, stage.id)));
    ASSERT_NO_FATAL_FAILURE(ExpectTheOpeningNames(stage.enemy, "where it began"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); }, 3000)) << Standing();

    ASSERT_NO_FATAL_FAILURE(TheOtherTakesTheBattleUp(stage.enemy));
    ASSERT_NO_FATAL_FAILURE(TakeTheBattleBack(stage.enemy));
    ASSERT_NO_FATAL_FAILURE(GiveUp());
    ASSERT_NO_FATAL_FAILURE(ExpectTheReplayNames(stage.enemy));
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStageTest, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<StageFought>& info) {
                             return engine::Format("Stage{0}", info.param.id);
                         });

TEST_F(EnemyNameTest, TheStagesWalkedAreEveryStageOfTheSampleWhoseBattleTheServerFights) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // A story stage and a map event lead to no battle; a battle played from a packaged record has no server to be
    // taken up from.
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    std::vector<std::string> listed;
    for (const Ref<Table::StageDefine>& stage : *card->Stage) {
        const auto battle = stage->BattleIds() && !stage->BattleIds()->empty()
                                ? card->GetBattleByID(stage->BattleIds()->at(0))
                                : nullptr;
        if (!battle || stage->stageType() != Table::StageType::Battle ||
            battle->StageType() != Table::StageLogicType::Server)
            continue;
        listed.push_back(engine::Format("{0} {1}", stage->ID(), battle->EmenyName()));
    }
    std::ranges::sort(listed);
    std::string fought;
    for (const std::string& entry : listed) fought += (fought.empty() ? "" : ", ") + entry;
    std::string walked;
    for (const StageFought& stage : kStages)
        walked += engine::Format("{0}{1} {2}", walked.empty() ? "" : ", ", stage.id, stage.enemy);
    EXPECT_EQ(walked, fought);
}

class EveryGuardianTest : public EnemyNameTest, public testing::WithParamInterface<Guardian> {};

TEST_P(EveryGuardianTest, ATowerBattleIsNamedByItsGuardianWhereItBeginsAndWhereItIsTakenUpAtALogin) {
    const Guardian guardian = GetParam();
    Servers().Order("tower_climbed", engine::Format(R"({{"user": "wren", "level": {0}}})", guardian.level - 1));
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Settled(); }, 1200)) << "state " << State();
    ASSERT_NO_FATAL_FAILURE(ClickTheNextLevel());
    ASSERT_NO_FATAL_FAILURE(ExpectTheOpeningNames(guardian.enemy, "where it began"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); }, 3000)) << Standing();

    ASSERT_NO_FATAL_FAILURE(TheOtherTakesTheBattleUp(guardian.enemy));
    ASSERT_NO_FATAL_FAILURE(TakeTheBattleBack(guardian.enemy));
}

INSTANTIATE_TEST_SUITE_P(Guardians, EveryGuardianTest, testing::ValuesIn(kGuardians),
                         [](const testing::TestParamInfo<Guardian>& info) {
                             return engine::Format("Level{0}", info.param.level);
                         });

}  // namespace
}  // namespace testing_support

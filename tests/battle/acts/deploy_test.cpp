/*
 * Hides and shows the units of one side through BattleAPI and compares the calls that the HUD and
 * card views are told of, in order. Cards are stood on the board, a routine is run to its end, and
 * Told hands over and clears what was recorded. The plain fixture has no global builder, so each
 * sequence looked up is counted as an error. The derived one loads short sequences, which leaves
 * time to change the board while a routine is still running.
 */
#include <gmock/gmock.h>

#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_api.h"
#include "put_card_fixture.h"
#include "support/game/bundle_data.h"

namespace QVClient::Battle {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class DeployTest : public PutCardFixture {
protected:
    /// Without a global builder each unit's sequence is missing, which the battle data reports.
    void ExpectMissingSequences(size_t count) {
        // Takes every error at once, so an unrelated one fails the check by its text or by the
        // count.
        EXPECT_THAT(TakeErrors(), testing::AllOf(SizeIs(count), Each(HasSubstr("GetGlobalActionSequence Failed!"))));
    }
};

TEST_F(DeployTest, ASideDisappearsUnitByUnitAndComesBackAsEachCardStands) {
    const Ref<Entity> born = StandWith(BattlePosPointer(1, 0), Card(kGiantSpell, 40, true));
    const Ref<Entity> unborn = StandWith(BattlePosPointer(1, 3), Card(kSpell, 41, false));
    const Ref<Entity> enemy = StandWith(BattlePosPointer(2, 0), Card(kSpell, 42, true));

    FramesUntilDone(BattleAPI::StartSubDisappearDeploy(1));
    // All four calls for node 0 come before the first for node 3: the units go one after another.
    EXPECT_EQ(Told(), (std::vector<std::string>{"koupaiDie0", "koupaiDisappear0", "hudReturn", "infoReturn",
                                                "koupaiDie3", "koupaiDisappear3", "hudReturn", "infoReturn"}));
    EXPECT_FALSE(born->Visible());
    EXPECT_FALSE(unborn->Visible());
    EXPECT_TRUE(enemy->Visible());
    ExpectMissingSequences(2);

    FramesUntilDone(BattleAPI::StartSubAppearDeploy(1));
    const std::vector<std::string> told = Told();
    // Guards the ranges below: four calls at the front, the boss bar and two at the end make
    // seven.
    ASSERT_GE(told.size(), 7u);
    // The born giant is selected, shown with its light and boss bar, and gets its buff HUD; the unborn card is put
    // face down again, and nothing more.
    EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + 4),
              (std::vector<std::string>{"select", "koupaiAppear0", "light", "koupaiAppear0"}));
    EXPECT_THAT(told, testing::Contains("boss"));
    EXPECT_EQ(std::vector<std::string>(told.end() - 2, told.end()),
              (std::vector<std::string>{"hud40", "koupaiPut3 hero=False"}));
    EXPECT_TRUE(born->Visible());
    EXPECT_FALSE(unborn->Visible());
    // Only the born card looks up an appear sequence; the unborn one is put face down without it.
    ExpectMissingSequences(1);
}

TEST_F(DeployTest, ASpellCardLeavingThisRoundStaysHiddenAndAnEmptySideIsQuiet) {
    const Ref<Entity> spell = StandWith(BattlePosPointer(1, 1), Card(kSpell, 43, true));
    // Hidden beforehand, so that it would become visible if the pending mark set below were
    // ignored.
    spell->SetVisible(false);
    record->SetCurrentNormalRoundNum(1);
    record->CurrentNormalRound()->ActActionList->PendingSpellCardEntityId(spell->EntityId());
    FramesUntilDone(BattleAPI::StartSubAppearDeploy(1));
    EXPECT_THAT(Told(), IsEmpty());
    EXPECT_FALSE(spell->Visible());

    FramesUntilDone(BattleAPI::StartSubDisappearDeploy(2));
    FramesUntilDone(BattleAPI::StartSubAppearDeploy(2));
    EXPECT_THAT(Told(), IsEmpty());
}

/// With a global builder whose appear and disappear sequences each last a moment.
class DeployWithGlobalSequencesTest : public DeployTest {
protected:
    void SetUp() override {
        DeployTest::SetUp();
        testing_support::UseBundles({{"deploy.dat",
                                      {{"Card/GlobalBuilder/GlobalBuilder", "deploy/GlobalBuilder.asset.json",
                                        R"({"$version": 1, "$type": "GlobalBuilder", "SeqDefine": {
                                              "GLOBAL_APPEAR_BY_HUGE": "deploy/Moment.asset.json",
                                              "GLOBAL_DISAPPEAR_BY_HUGE": "deploy/Moment.asset.json"}})"},
                                       {"", "deploy/Moment.asset.json",
                                        R"({"$version": 1, "$type": "ActionSequence", "DefaultWrapMode": "Once",
                                            "MaxLength": 0.3, "SampleSpeedScale": 1, "seqEvents": []})"}}}});
        // The rest of what a battle's start loads is not needed here.
        BattleDataManager::Ins()->InitOnBattleStart();
        // Errors from starting with so little data are dropped, and the next line makes sure that
        // the builder itself did load.
        TakeErrors();
        ASSERT_TRUE(BattleDataManager::Ins()->globalBuilder());
    }
};

TEST_F(DeployWithGlobalSequencesTest, AUnitThatLeavesWhileAnotherPlaysItsSequenceIsPassedOver) {
    // The entities are removed at the end of each pass, so the second starts with an empty board.
    for (const bool appear : {false, true}) {
        SCOPED_TRACE(appear ? "appear" : "disappear");
        const Ref<Entity> first = StandWith(BattlePosPointer(1, 0), Card(kSpell, 50, true));
        const Ref<Entity> leaving = StandWith(BattlePosPointer(1, 1), Card(kSpell, 51, true));
        const RoutineHandle shown = appear ? BattleAPI::StartSubAppearDeploy(1) : BattleAPI::StartSubDisappearDeploy(1);
        // Three frames fall well within the 0.3 s sequence, so the second unit's turn has not
        // come.
        Frames(3);
        ASSERT_TRUE(shown.IsRunning()) << "the first unit's sequence is still playing";
        Told();
        // The second unit leaves the board meanwhile, and its pooled entity is the next unit's, on the other side.
        EntityManager::Ins()->RemoveEntity(leaving->EntityId(), false);
        const Ref<Entity> newcomer = StandWith(BattlePosPointer(2, 0), Card(kSpell, 52, true));
        ASSERT_EQ(newcomer, leaving);
        // The opposite of what the routine would set, so touching the newcomer by mistake changes
        // its visibility.
        newcomer->SetVisible(!appear);

        FramesUntilDone(shown);
        const std::vector<std::string> told = Told();
        // Node 1 and card 51 both belong to the unit that left, while the other nodes and cards
        // used here have no 1 in their numbers.
        EXPECT_THAT(told, testing::Not(testing::Contains(HasSubstr("1"))));
        EXPECT_THAT(told, testing::Not(testing::Contains("hud52")));
        EXPECT_EQ(newcomer->Visible(), !appear);
        EXPECT_EQ(first->Visible(), appear);
        EntityManager::Ins()->RemoveEntity(first->EntityId(), false);
        EntityManager::Ins()->RemoveEntity(newcomer->EntityId(), false);
    }
}

}  // namespace
}  // namespace QVClient::Battle

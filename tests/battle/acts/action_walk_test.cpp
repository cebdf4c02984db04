/*
 * Checks how a round's action list is walked: where playing starts, which actions are passed over
 * and what still happens once the list has run out. Each test fills the list, starts the walk as a
 * battle routine and compares the script calls that Heard() has noted. A walk with nothing to wait
 * for finishes inside Walk() itself, so only the test with a pause runs any frames.
 */
#include "act_fixture.h"
#include "battle/scene/builders/misc_builders.h"
#include "engine/scene/scene_object.h"

namespace QVClient::Battle {
namespace {

using State = ClientAction::E_CLIENTACTIONSTATE;

// What a RoundFightStep alone makes the scripts hear: the tip first, then the history moving on.
constexpr const char* kRoundBegin = "Battle_ShowRoundBeginTip BattleHistory_ShowNextLog(1,0,0,0)";
constexpr const char* kListEnd = "BattleHistory_ShowNextLog(1,0,0,0)";

class ActionWalkTest : public ActFixture {};

TEST_F(ActionWalkTest, AnEmptyListClearsItsSpellCardsAndMovesTheHistoryOnOnce) {
    const Ref<Entity> spell = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Spell"));
    list->PendingSpellCardEntityId(spell->EntityId());
    const RoutineHandle walk = Walk();
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_EQ(Heard(), kListEnd);
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(spell->EntityId()));
    EXPECT_TRUE(list->mHashEId.empty());
}

TEST_F(ActionWalkTest, WithoutAListNothingHappensAtAll) {
    const RoutineHandle walk = TimingMgr::RunBattleFiber(BattleUtils::ExecuteCacheAction(nullptr));
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_EQ(Heard(), "");
}

TEST_F(ActionWalkTest, AnUnconfirmedListPlaysNothingButStillEnds) {
    Add(AttackType::RoundBeginStep);
    list->SetCurPlayIndex(QVActionList::UNCONFIRMED);
    EXPECT_FALSE(Walk().IsRunning());
    EXPECT_EQ(Heard(), kListEnd);
}

TEST_F(ActionWalkTest, PlayingGoesOnFromTheCursor) {
    Add(AttackType::RoundBeginStep);
    Add(AttackType::RoundBeginStep);
    Add(AttackType::RoundFightStep);
    // With three actions and the cursor at 2, one tip is heard, and the cursor ends at 4, one more
    // than the list's size.
    list->SetCurPlayIndex(2);
    // Acts that end in their first step let the walk go on in the same step.
    EXPECT_FALSE(Walk().IsRunning());
    EXPECT_EQ(Heard(), std::string(kRoundBegin) + " " + kListEnd);
    EXPECT_EQ(list->CurPlayIndex(), 4);
}

TEST_F(ActionWalkTest, KindsWithNothingToShowAreSkipped) {
    Add(AttackType::DealStep);
    Add(AttackType::BattleResult);
    Add(static_cast<AttackType>(32));
    Add(static_cast<AttackType>(-1));
    for (State merged : {State::MERGE_SAMETYPE, State::PLAYED}) Add(AttackType::Skill)->ActionState = merged;
    Add(AttackType::Talk)->SkillId = 7;
    // This step does show something, so its tip proves that the walk got past everything before
    // it.
    Add(AttackType::RoundFightStep);
    EXPECT_FALSE(Walk().IsRunning());
    EXPECT_TRUE(TakeError("action.talk is null,skill id=7"));
    EXPECT_EQ(Heard(), std::string(kRoundBegin) + " " + kListEnd);
}

TEST_F(ActionWalkTest, EachActIsAwaitedBeforeTheNextStarts) {
    // The field warning pauses for "BeginDelayTime", since an attack follows it.
    Add(AttackType::FieldWarn, {BattlePosPointer(1, 0), BattlePosPointer(2, 0)});
    Add(AttackType::RoundFightStep);
    Add(AttackType::RoundEndStep);
    const RoutineHandle walk = Walk();
    EXPECT_TRUE(walk.IsRunning());
    Frames(3);
    EXPECT_EQ(Heard(), "");
    // Three frames have run by now, so about 0.05 s of the 0.5 s pause is already gone. The
    // tolerance of four frames, about 0.067 s, covers that.
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(walk);
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.5f, 4 * kStep);
    // The round's end is the last action, so it shows no tip.
    EXPECT_EQ(Heard(), std::string("BattleHistory_ShowNextLog(0,1,0,0) ") + kRoundBegin + " " + kListEnd);
}

}  // namespace
}  // namespace QVClient::Battle

/*
 * Plays deaths in a small battle, both as actions of a walked list and by direct calls to
 * BattleAPI, and checks which sequences start, when entities go and what is logged. Units are
 * stood on the board with builders that hold one-second sequences, then frames are stepped until
 * the routine or the entity is done. The first tests have no global builder, so a dissolve or a
 * global hero death shows up as a logged error that they take. The derived fixture supplies those
 * sequences and measures their start times instead.
 */
#include "act_fixture.h"
#include "battle/acts/main/battle_main_dead.h"
#include "battle/hud/battle_api.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/hud_tip_events.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

// Must equal the HugeExitSkillID that the fixture's constructor sets, or the giant's exit would be
// taken for an ordinary death.
constexpr int32_t kHugeExitSkill = 900;
constexpr const char* kNoGlobalBuilder = "GetGlobalActionSequence Failed! Builder Is Null!";

Ref<ActionSequence> Sequence(float length) {
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->SetName("test.sequence");
    sequence->MaxLength = length;
    return sequence;
}

/// A unit builder with these sequences of one second each.
Ref<FanBuilder> Builder(std::initializer_list<Tag> tags) {
    // Each tag gets a sequence object of its own, so a test can tell one unit's death from
    // another's by the object.
    Ref<FanBuilder> builder = Make<FanBuilder>();
    for (Tag tag : tags) builder->SeqDefine[tag] = Sequence(1);
    return builder;
}

class DeathActsTest : public ActFixture {
protected:
    DeathActsTest() : ActFixture("0.5", {{"GlobalDefines", R"({ Key = "HugeExitSkillID", Value = "900" })"}}) {}

    // Asks by id because entity objects are pooled: a kept reference may already stand for another
    // unit.
    bool Alive(uint32_t entityId) { return EntityManager::Ins()->GetEntity(entityId) != nullptr; }
    // The place must exist on the board, as the slot is used without a check.
    bool SlotHolds(BattlePosPointer pointer) { return Board()->GetSlot(pointer)->MainEntity() != nullptr; }
};

// The scope names end in the action's place in the list and the death index. The empty place is
// action 0 and uses no index, so the deaths are 1_0 and 2_1; a second act starting its own count
// would have made 2_0.
TEST_F(DeathActsTest, ARunOfDeathsIsShownByItsFirstActWhileTheWalkGoesOn) {
    const uint32_t first = Stand(BattlePosPointer(2, 0), Builder({Tag::DEAD}))->EntityId();
    const uint32_t second = Stand(BattlePosPointer(2, 1), Builder({Tag::DEAD}))->EntityId();
    Add(AttackType::Dead, {BattlePosPointer(2, 4)});  // nobody stands there: it takes no death index
    Add(AttackType::Dead, {BattlePosPointer(2, 0)});
    Add(AttackType::Dead, {BattlePosPointer(2, 1)});
    const RoutineHandle walk = Walk();
    FramesUntilDone(walk, 5);
    Frames(2);
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.SubEntityDead.1_0"));
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.SubEntityDead.2_1"));
    EXPECT_FALSE(Scope::QVScope::Find("globe.battle.SubEntityDead.2_0")) << "a gathered death is not played again";
    // The lookup that finds nothing leaves this error behind, so it is taken as expected.
    EXPECT_TRUE(TakeError("Create Scope Failed"));
    EXPECT_TRUE(Alive(first) && Alive(second)) << "the walk does not wait for the deaths";
    EXPECT_FALSE(SlotHolds(BattlePosPointer(2, 0))) << "the slot lets go at once";

    // 0.6 of the death sequence, then the dissolve, which this battle has no global builder for.
    const float started = TimingMgr::Ins()->BattleTime();
    while (Alive(first) && TimingMgr::Ins()->BattleTime() - started < 3) Frames();
    EXPECT_FALSE(Alive(first) || Alive(second));
    // The dissolve is due 0.6 s into the death, and a few frames of that passed before the clock
    // was read, hence the lower bound of 0.5.
    EXPECT_GT(TimingMgr::Ins()->BattleTime() - started, 0.5f);
    EXPECT_LT(TimingMgr::Ins()->BattleTime() - started, 1.5f);
    // One error for each of the two units. Counting does not remove them, so the loop below takes
    // them out.
    EXPECT_EQ(TimesLogged(kNoGlobalBuilder), 2);
    while (TakeError(kNoGlobalBuilder)) {
    }
}

TEST_F(DeathActsTest, ADeathAtAPlaceThatTheBoardLacksIsLoggedAndTakesNoDeathIndex) {
    const uint32_t id = Stand(BattlePosPointer(2, 0), Builder({Tag::DEAD}))->EntityId();
    Add(AttackType::Dead, {BattlePosPointer(2, 50)});
    Add(AttackType::Dead, {BattlePosPointer(-1, 0)});
    Add(AttackType::Dead, {BattlePosPointer(2, 0)});
    FramesUntilDone(Walk(), 5);
    Frames(2);
    EXPECT_EQ(TimesLogged("the board has no place"), 2);
    while (TakeError("the board has no place")) {
    }
    // Two bad places come first, so the good death is action 2 but still has death index 0.
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.SubEntityDead.2_0"));
    while (Alive(id)) Frames();
    EXPECT_TRUE(TakeError(kNoGlobalBuilder));
}

TEST_F(DeathActsTest, AGiantsExitRemovesItAtOnceWithoutADeath) {
    // Listening begins before the giant stands, so the single event expected below also shows that
    // standing it raises none.
    const auto boss = Hear<EventBossVisible>();
    // It has a death sequence, so its removal at once is due to the skill and not to having
    // nothing to play.
    const Ref<Entity> giant = Stand(BattlePosPointer(2, 98), Builder({Tag::DEAD}));
    const uint32_t id = giant->EntityId();
    Add(AttackType::Dead, {BattlePosPointer(2, 98)})->SkillId = kHugeExitSkill;
    FramesUntilDone(Walk(), 5);
    Frames(2);
    EXPECT_FALSE(Alive(id));
    ASSERT_EQ(boss->size(), 1u);
    EXPECT_EQ(boss->at(0).battleSide, 2);
    EXPECT_FALSE(boss->at(0).Visible);
}

TEST_F(DeathActsTest, AnActionAlreadyPlayedIsPassedOver) {
    const uint32_t id = Stand(BattlePosPointer(2, 0), Builder({Tag::DEAD}))->EntityId();
    Add(AttackType::Dead, {BattlePosPointer(2, 0)});
    // Both actions name the same unit, so only the mark keeps the second from becoming death 1_1.
    Add(AttackType::Dead, {BattlePosPointer(2, 0)})->MarkAsPlayed();
    FramesUntilDone(Walk(), 5);
    Frames(2);
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.SubEntityDead.0_0"));
    EXPECT_FALSE(Scope::QVScope::Find("globe.battle.SubEntityDead.1_1"));
    EXPECT_TRUE(TakeError("Create Scope Failed"));
    EXPECT_TRUE(list->Value()->at(0)->ActionState == ClientAction::E_CLIENTACTIONSTATE::PLAYED);
    while (Alive(id)) Frames();
    EXPECT_TRUE(TakeError(kNoGlobalBuilder));
}

// No entity has this id, so there is nothing to wait for and the routine must be over within two
// frames.
TEST_F(DeathActsTest, AUnitDeathOfAnUnknownEntityEndsAtOnce) {
    const RoutineHandle dying = BattleAPI::StartEntityDead(0, 0, 12345, false);
    EXPECT_LE(FramesUntilDone(dying, 3), 2);
}

TEST_F(DeathActsTest, AHeroFallsAfterAPauseWithTheVisibleUnitsOfItsCamp) {
    // The result is known, so that waiting for it needs no connection.
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 1);
    const Ref<Entity> hero = Stand(BattlePosPointer(1, 100), Builder({Tag::DEAD}));
    const Ref<Entity> shown = Stand(BattlePosPointer(1, 0), Builder({Tag::RESULT_DEAD}));
    const Ref<Entity> hidden = Stand(BattlePosPointer(1, 1), Builder({Tag::RESULT_DEAD}));
    // It has the same sequence as the shown unit, so visibility alone makes the difference.
    hidden->SetVisible(false);
    const RoutineHandle dying = BattleAPI::StartHeroDead(BattlePosPointer(1, 100));
    Frames(4);
    EXPECT_NE(hero->CurPlayingSeqTag(), Tag::DEAD) << "0.1 s first";
    Frames(6);
    EXPECT_EQ(hero->CurPlayingSeqTag(), Tag::DEAD);
    EXPECT_TRUE(TakeError(kNoGlobalBuilder)) << "the global hero death";
    // The count bounds the loop, so a camp that does not fall fails the check below instead of
    // hanging the test.
    int frames = 0;
    while (shown->CurPlayingSeqTag() != Tag::RESULT_DEAD && frames++ < 200) Frames();
    EXPECT_EQ(shown->CurPlayingSeqTag(), Tag::RESULT_DEAD);
    EXPECT_NE(hidden->CurPlayingSeqTag(), Tag::RESULT_DEAD);
    FramesUntilDone(dying, 300);
}

TEST_F(DeathActsTest, AHeroDeathThatIsStoppedPlaysNoMoreOfItsCamp) {
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 1);
    const Ref<Entity> hero = Stand(BattlePosPointer(1, 100), Builder({Tag::DEAD}));
    const Ref<Entity> unit = Stand(BattlePosPointer(1, 0), Builder({Tag::RESULT_DEAD}));
    const RoutineHandle dying = BattleAPI::StartHeroDead(BattlePosPointer(1, 100));
    int frames = 0;
    while (hero->CurPlayingSeqTag() != Tag::DEAD && frames++ < 30) Frames();
    ASSERT_EQ(hero->CurPlayingSeqTag(), Tag::DEAD);
    EXPECT_TRUE(TakeError(kNoGlobalBuilder)) << "the global hero death";
    // Stopped once the hero's own death has begun but before its camp's turn, the only stretch in
    // which the camp's fall is still ahead.
    TimingMgr::StopBattleFiber(dying);
    // Well past the hero's own death, after which its camp would fall.
    for (int frame = 0; frame < 300 && unit->CurPlayingSeqTag() != Tag::RESULT_DEAD; ++frame) Frames();
    EXPECT_NE(unit->CurPlayingSeqTag(), Tag::RESULT_DEAD);
}

// The routine must recognise its hero by more than the object, since after the pause that object
// belongs to another unit. The newcomer has both sequences, so playing either by mistake would be
// seen.
TEST_F(DeathActsTest, AHeroThatLeavesDuringThePauseIsNotPlayedDeadInTheUnitThatTakesItsEntity) {
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 1);
    const Ref<Entity> hero = Stand(BattlePosPointer(1, 100), Builder({Tag::DEAD}));
    const RoutineHandle dying = BattleAPI::StartHeroDead(BattlePosPointer(1, 100));
    Frames(2);
    BattleAPI::DoEntityDead(hero->EntityId(), true);
    // Entities are pooled: the next unit to stand is the hero's old object.
    const Ref<Entity> newcomer = Stand(BattlePosPointer(1, 0), Builder({Tag::DEAD, Tag::RESULT_DEAD}));
    // Without this reuse of the object the checks below would prove nothing.
    ASSERT_EQ(newcomer.Get(), hero.Get());
    FramesUntilDone(dying, 300);
    EXPECT_NE(newcomer->CurPlayingSeqTag(), Tag::DEAD);
    EXPECT_NE(newcomer->CurPlayingSeqTag(), Tag::RESULT_DEAD);
}

TEST_F(DeathActsTest, AHeroDeathWithoutAHeroStillGoesOnToTheResult) {
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 1);
    const RoutineHandle dying = BattleAPI::StartHeroDead(BattlePosPointer(1, 100));
    // The limit is far below the 300 frames given to a real hero death, since no sequence is
    // awaited here.
    FramesUntilDone(dying, 30);
    EXPECT_TRUE(TakeError("hero entity is null"));
}

TEST_F(DeathActsTest, TheHeroDeathShowIsForALoneLoserAndTellsOfAnEnemysSurrender) {
    const Ref<BattlePlayerData> me = record->GetBattlePlayerDataByCamp(1);
    const Ref<BattlePlayerData> enemy = record->GetBattlePlayerDataByCamp(2);
    // Sets who surrendered, tries to start the show and tells whether it started. A started show
    // is stopped at once so that the next case begins afresh, and the errors about the hero, who
    // does not stand in this battle, are dropped.
    const auto show = [&](bool meGivesUp, bool enemyGivesUp) {
        me->SetIsSurrender(meGivesUp);
        enemy->SetIsSurrender(enemyGivesUp);
        const RoutineHandle dying = BattleUtils::TryPlayHeroDeadShow();
        const bool started = dying.IsRunning();
        if (started) TimingMgr::StopBattleFiber(dying);
        Frames();
        while (TakeError("hero entity is null")) {
        }
        return started;
    };
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 1);
    Heard();
    // No action killed the enemy's hero: its surrender alone starts the show.
    EXPECT_TRUE(show(false, true));
    EXPECT_EQ(Heard(), "ShowBattleTip(4,0,0,0)");
    // This holds although the helper has already stopped the routine.
    EXPECT_TRUE(record->HeroDeadShow.IsValid()) << "the result waits for the show that began";
    // An enemy that left and did not come back is told as gone, not as surrendered.
    enemy->SetHasLeft(true);
    EXPECT_TRUE(show(false, true));
    EXPECT_EQ(Heard(), "ShowBattleTip(5,0,0,0)");
    enemy->SetHasLeft(false);
    EXPECT_TRUE(show(true, false));
    EXPECT_EQ(Heard(), "") << "no tip for one's own surrender";
    EXPECT_FALSE(show(true, true)) << "two losers";
    EXPECT_FALSE(show(false, false)) << "nobody lost";
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Draw, 1);
    // The same flags started the show twice above, so the result alone forbids it now.
    EXPECT_FALSE(show(false, true)) << "a draw";
    EXPECT_EQ(Heard(), "");
}

/// With a global builder whose dissolve lasts 0.4 s and whose hero death lasts 1.5 s.
class DeathWithGlobalSequencesTest : public DeathActsTest {
protected:
    void SetUp() override {
        // The order matters: the base prepares the battle, the bundle is put in place, and only
        // then does loading find the global builder in it.
        DeathActsTest::SetUp();
        testing_support::UseBundles(
            {{"global.dat", GlobalSequenceAssets({{"GLOBAL_DISSOLVE", 0.4f}, {"GLOBAL_HERO_DEAD", 1.5f}})}});
        LoadBattleStart();
    }

    static Ref<ActionSequence> Global(Tag tag) { return BattleDataManager::Ins()->GetGlobalActionSequence(tag); }
    static float Now() { return TimingMgr::Ins()->BattleTime(); }

    // Notes when each sequence starts on each entity; StartOf gives a negative time for one that
    // did not start, which the tests rule out before they subtract.
    SequenceStarts starts;
};

TEST_F(DeathWithGlobalSequencesTest, AUnitDissolvesAfterMostOfItsDeathAndGoesOnceDissolved) {
    const Ref<Entity> unit = Stand(BattlePosPointer(2, 0), Builder({Tag::DEAD}));
    const uint32_t id = unit->EntityId();
    // Fetched while the unit still stands, because the entity is gone by the time the start is
    // looked up.
    const Ref<ActionSequence> death = unit->BuilderCfg()->SeqDefine[Tag::DEAD];
    const RoutineHandle dying = BattleAPI::StartEntityDead(0, 0, id, false);
    float goneAt = -1;
    for (int frame = 0; frame < 300 && dying.IsRunning(); ++frame) {
        Frames();
        if (goneAt < 0 && !Alive(id)) goneAt = Now();
    }
    EXPECT_FALSE(dying.IsRunning());
    const float diedAt = starts.StartOf(death, id);
    const float dissolvedAt = starts.StartOf(Global(Tag::GLOBAL_DISSOLVE), id);
    ASSERT_GE(diedAt, 0);
    ASSERT_GE(dissolvedAt, 0) << "the dissolve plays beside the death";
    EXPECT_NEAR(dissolvedAt - diedAt, 0.6f, 0.05f) << "0.6 of its one-second death";
    // Counted from the death, the dissolve starts at 0.6 and the entity goes at 1.0.
    EXPECT_NEAR(goneAt - dissolvedAt, 0.4f, 0.05f) << "the entity goes once it has dissolved";
}

// The hero's own death lasts 1 s and the global one 1.5 s. Both start at about 0.1, so the routine
// ends near 1.6; waiting for the hero's own alone would end it near 1.1.
TEST_F(DeathWithGlobalSequencesTest, AHeroDeathLastsAsLongAsTheGlobalHeroDeathBesideItsOwn) {
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 1);
    const Ref<Entity> hero = Stand(BattlePosPointer(1, 100), Builder({Tag::DEAD}));
    const float launchedAt = Now();
    const RoutineHandle dying = BattleAPI::StartHeroDead(BattlePosPointer(1, 100));
    FramesUntilDone(dying, 300);
    const float endedAt = Now();
    const float ownAt = starts.StartOf(hero->BuilderCfg()->SeqDefine[Tag::DEAD], hero->EntityId());
    const float globalAt = starts.StartOf(Global(Tag::GLOBAL_HERO_DEAD), hero->EntityId());
    ASSERT_GE(ownAt, 0);
    ASSERT_GE(globalAt, 0);
    EXPECT_FLOAT_EQ(ownAt, globalAt) << "both start together";
    EXPECT_NEAR(globalAt - launchedAt, 0.1f, 0.05f) << "after the pause";
    EXPECT_NEAR(endedAt - globalAt, 1.5f, 0.05f) << "the longer of the two is awaited";
}

}  // namespace
}  // namespace QVClient::Battle

/*
 * Starts probe acts on a battle list and follows them frame by frame from their start until their
 * pool has them back. An act lives as long as its own routine and the routines in SubCo, so tests
 * that need one for longer give it a routine that never ends. Ends of sequences are reported by
 * events fired by hand, and waits must finish on the right event or on their time-out. The
 * remaining tests move the list's cursor to see what an act makes of the actions that follow.
 */
#include "act_fixture.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/sequences/sequence_events.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "probe_procedures.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;

Routine FramesLong(int frames) {
    for (int i = 0; i < frames; ++i) co_yield TimingMgr::WaitEndOfFrame();
}

// Put into SubCo, this keeps an act from ending and going back to its pool while a test still uses
// it.
Routine Forever() {
    co_yield Wait::Seconds(INFINITY);
}

// Wraps a wait in a routine, so that a test can ask the handle whether the wait is over.
Routine Await(Wait wait) {
    co_yield wait;
}

// Only fires the event and touches no sequence, so it can also report IDs that were never played.
// With START it stands for an event that must not end a wait.
void SequenceEnded(uint32_t insId, E_DURATIONSTATE state = E_DURATIONSTATE::EXIT) {
    ActionSeqPlayEvent evt;
    evt.InsId = insId;
    evt.state = state;
    Scope::GameEventService::Fire(evt);
}

Ref<ActionSequence> Sequence(float length) {
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->SetName("test.sequence");
    sequence->MaxLength = length;
    return sequence;
}

class ActBaseTest : public ActFixture {};

// The act is made for the third action in the list, so its scope is named Action_2, counted from
// 0.
TEST_F(ActBaseTest, AnActLivesUntilItsRoutineAndEverySubRoutineHaveEndedThenGoesBack) {
    Add(AttackType::Attack);
    Add(AttackType::Attack);
    const Ref<ClientAction> action = Add(AttackType::Attack);
    const Ref<ProbeAct> act = BattleAPI::PlayFiber<ProbeAct>(action, list, false);
    const RoutineHandle main = act->CurrentHandler();
    EXPECT_TRUE(main.IsRunning());
    EXPECT_EQ(act->ScopeName(), "globe.battle.MainProcedure.Action_2");
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.MainProcedure.Action_2"));
    EXPECT_EQ(act->BelongRound(), 1);
    EXPECT_EQ(act->mActionList(), list);
    EXPECT_TRUE(act->_mbIfMainAction());
    EXPECT_EQ(act->ToString().substr(act->ToString().find(" ScopeName")),
              " ScopeName : globe.battle.MainProcedure.Action_2 | Type : ProbeAct | Round : 1");
    EXPECT_EQ(act->GetTime(), TimingMgr::Ins()->BattleTime());

    act->SubCo().push_back(TimingMgr::RunBattleFiber(FramesLong(3)));
    Frames(2);
    // One added while the act already waits is waited for too.
    act->SubCo().push_back(TimingMgr::RunBattleFiber(FramesLong(5)));
    // Six frames have now passed. The first sub-routine took three and is over; the second began
    // after two and takes five, so it alone keeps the act running.
    Frames(4);
    EXPECT_TRUE(main.IsRunning());
    // The pool number is non-zero while the act is in use and 0 once it has gone back.
    EXPECT_NE(act->PoolSeqID(), 0u);
    FramesUntilDone(main);
    // The act goes back only after its routine has ended, so one more frame is allowed for it.
    Frames();
    EXPECT_EQ(act->PoolSeqID(), 0u);
    EXPECT_EQ(act->BelongRound(), GlobalDataDefine::INVALID_INT);
    EXPECT_EQ(act->ScopeName(), "");
    EXPECT_FALSE(act->mActionList());
    EXPECT_TRUE(act->SubCo().empty());
    EXPECT_FALSE(act->mCoScope());
    // Everything else is cleared, but the handle stays, so whoever kept the act can still see that
    // its routine has ended.
    EXPECT_EQ(act->CurrentHandler(), main);
    EXPECT_EQ(MemObjPool<ProbeAct>::GetObj(), act) << "taken again from its pool";
}

TEST_F(ActBaseTest, AnActThatCannotStartStillGoesBack) {
    ProbeAct::failNextStart = true;
    // Taken from the pool by hand, so that the test still holds the act after Excecute throws. No
    // routine was started, yet the act must be back a frame later.
    const Ref<ProbeAct> act = MemObjPool<ProbeAct>::GetObj();
    act->InitBattleProcedure(1, 0, list, true);
    EXPECT_THROW(act->Excecute(Add(AttackType::Attack), Board()), engine::Error);
    EXPECT_FALSE(act->CurrentHandler().IsValid());
    Frames();
    EXPECT_EQ(act->PoolSeqID(), 0u);
    EXPECT_FALSE(act->mCoScope());
}

// Here the exception is thrown inside the routine, so it is logged and does not reach the test.
// The routine ends and the act goes back as usual.
TEST_F(ActBaseTest, AnActWhoseRoutineThrowsEndsAndGoesBack) {
    ProbeAct::failNextRun = true;
    const Ref<ProbeAct> act = BattleAPI::PlayFiber<ProbeAct>(Add(AttackType::Attack), list, false);
    const RoutineHandle main = act->CurrentHandler();
    Frames(2);
    EXPECT_TRUE(TakeError("A probe that cannot go on"));
    EXPECT_FALSE(main.IsRunning());
    Frames();
    EXPECT_EQ(act->PoolSeqID(), 0u);
}

// Started with a scope name only, the act takes that name as it stands and has neither list nor
// round; it still ends and cleans up like any other.
TEST_F(ActBaseTest, ASubActStartedUnderAScopeHasNoRoundAndNoList) {
    const Ref<ProbeAct> act =
        BattleAPI::PlayActFiberAsSubCo<ProbeAct>(Add(AttackType::FlyAttack), "globe.battle.Fly.0");
    EXPECT_EQ(act->ScopeName(), "globe.battle.Fly.0");
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.Fly.0"));
    EXPECT_EQ(act->BelongRound(), GlobalDataDefine::INVALID_INT);
    EXPECT_FALSE(act->mActionList());
    EXPECT_FALSE(act->_mbIfMainAction());
    FramesUntilDone(act->CurrentHandler());
    Frames();
    EXPECT_FALSE(act->mCoScope());
}

TEST_F(ActBaseTest, LookAheadsStopAtTheNextFieldWarningAndLeaveTheCursor) {
    const BattlePosPointer own(1, 2), other(1, 3);
    struct Case {
        const char* what;
        std::vector<std::pair<AttackType, BattlePosPointer>> following;
        bool dies;
        bool castsAgain;
    };
    const Case cases[] = {
        {"nothing follows", {}, false, false},
        {"its death and its skill", {{AttackType::Skill, own}, {AttackType::Dead, own}}, true, true},
        {"another unit's", {{AttackType::Skill, other}, {AttackType::Dead, other}}, false, false},
        {"after the field warning",
         {{AttackType::FieldWarn, own}, {AttackType::Skill, own}, {AttackType::Dead, own}},
         false,
         false},
    };
    const Ref<ProbeAct> act = BattleAPI::PlayFiber<ProbeAct>(Add(AttackType::Attack), list, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps only the attack at index 0, so the actions of the case start at index 1, where the
        // cursor is put. The action at the cursor already counts as following: in the second case
        // the skill is at 1 and the death at 2. In the last case the warning at 1 hides both. With
        // nothing added, the cursor is just past the end.
        list->Value()->resize(1);
        for (auto [type, pointer] : c.following) Add(type, {pointer});
        list->SetCurPlayIndex(1);
        const Ref<ClientAction> death = act->TryGetDeadActionByPointer(own);
        EXPECT_EQ(static_cast<bool>(death), c.dies);
        if (death) EXPECT_TRUE(death->AttackerPointer().IsEqualTo(own));
        EXPECT_EQ(act->checkEmerginAction(own), c.castsAgain);
        // Looking ahead must not move the cursor, or the list would skip actions.
        EXPECT_EQ(list->CurPlayIndex(), 1);
    }
}

TEST_F(ActBaseTest, ASpellCardStaysForItsNextSkillAndGoesAfterItsLast) {
    const BattlePosPointer place(1, 2);
    const auto dead = Hear<BattleEventMagicCardDead>();
    const Ref<Entity> spell = Stand(place, Make<SpellBuilder>());
    // Kept because the entity may be destroyed below, and the lookups by ID must still be
    // possible.
    const uint32_t id = spell->EntityId();
    Add(AttackType::Skill, {place});
    Add(AttackType::Skill, {place});
    list->SetCurPlayIndex(1);
    const Ref<ProbeAct> act = BattleAPI::PlayFiber<ProbeAct>(list->GetCurrentAction(), list, false);

    // The second skill is at the cursor, so the card stays, is noted in the list as one that will
    // die, and no event is fired.
    act->tryDestroySpellCard(spell, place);
    EXPECT_TRUE(EntityManager::Ins()->GetEntity(id));
    EXPECT_TRUE(list->IsWillDeadSpellCard(id));
    EXPECT_TRUE(dead->empty());

    // A sub-act has no list to keep the card for.
    const Ref<ProbeAct> sub = BattleAPI::PlayActFiberAsSubCo<ProbeAct>(list->GetCurrentAction(), "globe.battle.Fly.1");
    // Empties the marks of the call above, so that the next check shows whether the sub-act sets
    // one.
    list->mHashEId.clear();
    sub->tryDestroySpellCard(spell, place);
    EXPECT_TRUE(EntityManager::Ins()->GetEntity(id));
    EXPECT_FALSE(list->IsWillDeadSpellCard(id));

    // The cursor is now past both skills, so nothing is left for the card to do. It is destroyed,
    // and the event carries its place and the card.
    list->SetCurPlayIndex(2);
    act->tryDestroySpellCard(spell, place);
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(id));
    ASSERT_EQ(dead->size(), 1u);
    EXPECT_TRUE(dead->at(0).pointer.IsEqualTo(place));
    EXPECT_TRUE(dead->at(0).card);

    // A unit is no spell card, and stays whatever follows.
    const Ref<Entity> unit = Stand(BattlePosPointer(1, 4), Make<FanBuilder>());
    act->tryDestroySpellCard(unit, BattlePosPointer(1, 4));
    EXPECT_TRUE(EntityManager::Ins()->GetEntity(unit->EntityId()));
}

// The two sequences last 0.3 and 2 seconds, so the time-out must be that of the second entity.
TEST_F(ActBaseTest, TheSameSequenceOnEveryEntityEndsWithTheLastOfThem) {
    Ref<FanBuilder> quick = Make<FanBuilder>(), slow = Make<FanBuilder>();
    quick->SeqDefine[Tag::ATTACK] = Sequence(0.3f);
    slow->SeqDefine[Tag::ATTACK] = Sequence(2);
    const Ref<Entity> first = EntityManager::Ins()->CreateEntity(quick, SceneObject::Create("First"));
    const Ref<Entity> second = EntityManager::Ins()->CreateEntity(slow, SceneObject::Create("Second"));
    const Ref<ProbeAct> act = BattleAPI::PlayFiber<ProbeAct>(Add(AttackType::Attack), list, false);
    act->SubCo().push_back(TimingMgr::RunBattleFiber(Forever()));
    // The null entry keeps its place: positions go by index, so the second entity gets the third
    // one, (3, 0, 0).
    act->Interacting() = {first, nullptr, second};
    const float timeOut = act->AllPlaySameSeq(Tag::ATTACK, std::vector<Vec3>{Vec3(1, 0, 0), Vec3(), Vec3(3, 0, 0)});
    EXPECT_FLOAT_EQ(timeOut, ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(second->CurWorkingSeq(), true));
    EXPECT_GT(timeOut, 1.f);
    EXPECT_EQ(first->TargetWorldPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(second->TargetWorldPosition(), Vec3(3, 0, 0));

    const RoutineHandle wait = TimingMgr::RunBattleFiber(Await(act->WaitPlaySameSeqFinish()));
    // Neither a START event nor the end of an unknown ID may finish the wait.
    SequenceEnded(second->CurWorkingSeq(), E_DURATIONSTATE::START);
    SequenceEnded(12345);
    Frames(30);
    EXPECT_TRUE(wait.IsRunning()) << "the quick one has ended, the slow one has not";
    SequenceEnded(second->CurWorkingSeq());
    Frames(2);
    EXPECT_FALSE(wait.IsRunning());

    // Events are kept only while waiting: ends that came before the wait leave it to its time-out.
    act->Interacting() = {second};
    const float again = act->AllPlaySameSeq(Tag::ATTACK, std::nullopt);
    SequenceEnded(second->CurWorkingSeq());
    const RoutineHandle late = TimingMgr::RunBattleFiber(Await(act->WaitPlaySameSeqFinish()));
    // The time-out is counted from the start of the wait, not from the moment the sequences began
    // to play.
    const float waitedFrom = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(late, 300);
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - waitedFrom, again, 2 * kStep);

    // Nothing started: nothing to wait for.
    act->Interacting().clear();
    EXPECT_EQ(act->AllPlaySameSeq(Tag::ATTACK, std::nullopt), 0);
    const RoutineHandle none = TimingMgr::RunBattleFiber(Await(act->WaitPlaySameSeqFinish()));
    Frames();
    EXPECT_FALSE(none.IsRunning());
}

TEST_F(ActBaseTest, WaitingForOneSequenceEndsWithItsEndOrItsTimeOut) {
    const Ref<ProbeAct> act = BattleAPI::PlayFiber<ProbeAct>(Add(AttackType::Attack), list, false);
    act->SubCo().push_back(TimingMgr::RunBattleFiber(Forever()));
    // No sequence with this ID was ever played, so the wait can only go by the ID in the events.
    constexpr uint32_t kUnknown = 777;
    const RoutineHandle ended = TimingMgr::RunBattleFiber(Await(act->WaitTargetSeqFinished(kUnknown)));
    SequenceEnded(kUnknown, E_DURATIONSTATE::START);
    SequenceEnded(kUnknown + 1);
    Frames(2);
    EXPECT_TRUE(ended.IsRunning());
    SequenceEnded(kUnknown);
    Frames();
    EXPECT_FALSE(ended.IsRunning());

    // An unknown sequence has the default time-out, counted on the battle clock.
    const RoutineHandle timedOut = TimingMgr::RunBattleFiber(Await(act->WaitTargetSeqFinished(kUnknown)));
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(timedOut);
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, ActionSequenceService::DEFAULT_PLAY_TIMEOUT, 2 * kStep);
}

TEST_F(ActBaseTest, AreaTargetsAreStagedInTheSetsOrderSkippingMissingOnes) {
    const Ref<Entity> attacker = Stand(BattlePosPointer(1, 0), Make<FanBuilder>());
    const Ref<Entity> victim = Stand(BattlePosPointer(2, 0), Make<FanBuilder>());
    const Ref<Entity> other = Stand(BattlePosPointer(2, 1), Make<FanBuilder>());
    // The ID 4242 belongs to no entity. The two victims that are found add two entries each to
    // SubCo, which makes the four expected below; entries 0 and 2 are valid at once.
    attacker->SetAOETargetIdList(std::vector<uint32_t>{victim->EntityId(), 4242, other->EntityId()});
    const Ref<ProbeAct> act = BattleAPI::PlayFiber<ProbeAct>(Add(AttackType::DualAttack), list, false);
    act->scheduleAOETarget(0, attacker, 1, nullptr, 0);
    // Each victim reacts; the hit effects add their routines once they exist.
    ASSERT_EQ(act->SubCo().size(), 4u);
    EXPECT_TRUE(act->SubCo()[0].IsValid());
    EXPECT_TRUE(act->SubCo()[2].IsValid());
    // The hit effects are numbered by their place among the victims found, with no gap for the missing one.
    const Ref<Scope::QVScope> hitScopes = Scope::QVScope::Find("globe.battle.BattleSubPlayHitEfx.0_0");
    ASSERT_TRUE(hitScopes);
    EXPECT_TRUE(hitScopes->GetChild("0"));
    EXPECT_TRUE(hitScopes->GetChild("1"));
    EXPECT_FALSE(hitScopes->GetChild("2"));

    act->SubCo().clear();
    // Without a target list, and likewise without an attacker, the call must add no routine at
    // all.
    attacker->SetAOETargetIdList(std::nullopt);
    act->scheduleAOETarget(0, attacker, 1, nullptr, 0);
    act->scheduleAOETarget(0, nullptr, 1, nullptr, 0);
    EXPECT_TRUE(act->SubCo().empty());
    TakeErrors();
}

}  // namespace
}  // namespace QVClient::Battle

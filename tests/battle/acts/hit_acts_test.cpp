/*
 * Drives the staging of blows in battle: a hit effect or hit sound is launched, waits for an
 * `ActionSeqHitEvent` with its striker and victim or for its time-out, and an effect with a hit
 * record then posts an HP change. Some tests launch these sub-procedures directly through
 * `BattleAPI`; the others queue actions with hit records, start `Walk()` and fire the events
 * themselves. A few frames must pass between launch and event, since a blow fired before the wait
 * has begun goes unseen. HP changes gather in the shared `hp`, which `LossesAt` filters by
 * position, and scope paths reveal which sub-procedures were started.
 */
#include <tuple>

#include "act_fixture.h"
#include "battle/acts/sub/battle_sub_play_hit_sound.h"
#include "battle/hud/battle_api.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/sequences/sequence_events.h"
#include "battle/scene/slot_events.h"
#include "engine/object/strings.h"
#include "events/game_event_service.h"
#include "support/game/board_scene.h"

namespace QVClient::Battle {
namespace {

// The last argument of `StartPlayHitEfxSubCo` for a main victim. An area target passes its index
// instead, which becomes one more level of the scope name: "7_2" for the main victim, "7_2.0" for
// area target 0.
constexpr int32_t kNoArea = GlobalDataDefine::INVALID_INT;

// Without area targets the event keeps its default `idList`, rather than being assigned an empty
// one.
void Strike(uint32_t strikerId, uint32_t victimId, std::vector<uint32_t> area = {}) {
    ActionSeqHitEvent evt;
    evt.AttackerId = strikerId;
    evt.VictimId = victimId;
    if (!area.empty()) evt.idList = std::move(area);
    Scope::GameEventService::Fire(evt);
}

// Reads the ids at the moment of the call. For a unit already removed, save its id beforehand and
// use the overload above, because a reused object no longer stands for the old unit.
void Strike(const Ref<Entity>& striker, const Ref<Entity>& victim, std::vector<uint32_t> area = {}) {
    Strike(striker->EntityId(), victim->EntityId(), std::move(area));
}

/// The object that the next hit-sound launch takes from its pool.
Ref<BattleSubPlayHitSound> NextSound() {
    // The object is taken and returned at once so that the next launch draws the same one. Call
    // this directly before the launch: another taker in between would get it instead. The kept
    // reference lets a test read `PoolSeqID()`, which is 0 once the object is back in its pool.
    Ref<BattleSubPlayHitSound> sound = MemObjPool<BattleSubPlayHitSound>::GetObj();
    sound->ReturnToPool();
    return sound;
}

// With no attacker given, the hit belongs to a main strike. In a collision, naming the attacker
// turns it into an area hit of that unit.
Ref<BattleActionHit> Hit(BattlePosPointer field, int32_t value,
                         BattlePosPointer attacker = BattlePosPointer::INVALID_POINTER) {
    Ref<BattleActionHit> hit = Make<BattleActionHit>();
    hit->fieldPointer = field;
    hit->attackerPointer = attacker;
    hit->HitValue = value;
    return hit;
}

class HitActsTest : public ActFixture {
protected:
    void SetUp() override {
        ActFixture::SetUp();
        hp = Hear<EventBattleHPChange>();
    }

    /// A loss of HP: its value, and the attacker's side and index.
    using Loss = std::vector<std::tuple<float, int32_t, int32_t>>;

    /// The HP losses posted so far for that position.
    Loss LossesAt(BattlePosPointer pointer) const {
        Loss losses;
        for (const EventBattleHPChange& evt : *hp) {
            // Losses keep the order in which they were posted, and other kinds of change are
            // passed over. A check that `hp` itself is empty is therefore stricter than one on
            // this result.
            if (evt.posPointer.IsEqualTo(pointer) && evt.changeType == EventBattleHPChange::E_TYPE::SUB)
                losses.emplace_back(evt.hpChangeValue, evt.attackerPointer.ClientSide(), evt.attackerPointer.Index());
        }
        return losses;
    }
    // The hits go in after the action has been queued, so call this before `Walk()`. Their order
    // counts: a collision treats an area hit differently before and after its attacker's main
    // strike.
    Ref<ClientAction> AddWithHits(AttackType type, std::vector<BattlePosPointer> pointers,
                                  std::vector<Ref<BattleActionHit>> hits) {
        Ref<ClientAction> action = Add(type, std::move(pointers));
        action->HitInfos()->assign(hits.begin(), hits.end());
        return action;
    }
    /// Looks the path up without the error that a missing scope is otherwise worth.
    static bool ScopeExists(const std::string& name) {
        // The first segment is taken to be "globe" and is not compared. Lookup goes on from
        // segment 1 and stops at the first missing level; "globe.battle.X" asks the root for
        // "battle", then that scope for "X".
        Ref<Scope::QVScope> scope = Scope::QVScope::Find("globe");
        const std::vector<std::string> segments = engine::Strings::Split(name, ".");
        for (size_t i = 1; i < segments.size() && scope; ++i) scope = scope->GetChild(segments[i]);
        return static_cast<bool>(scope);
    }

    // Filled by the listener as events are fired. A test with several rounds either clears it
    // between them or lets its counts include the earlier ones.
    std::shared_ptr<std::vector<EventBattleHPChange>> hp;
};

TEST_F(HitActsTest, ABlowLandsOnItsVictimAndAreaTargetsAtTheHitPointButOnlyTheMainVictimHearsIt) {
    const Ref<Entity> striker = Stand({1, 0}, Make<FanBuilder>());
    const Ref<Entity> victim = Stand({2, 0}, Make<FanBuilder>());
    const Ref<Entity> near = Stand({2, 1}, Make<FanBuilder>());
    const Ref<Entity> far = Stand({2, 2}, Make<FanBuilder>());
    const uint32_t id = striker->EntityId();
    // All three effects share the ids 7 and 2 and the time-out 0. They differ in victim, area
    // index and hit record; the last has no record, so it can end without an HP change.
    std::vector<RoutineHandle> effects = {
        BattleAPI::StartPlayHitEfxSubCo(7, 2, id, {1, 0}, victim, Hit({2, 0}, 3), 0, kNoArea),
        BattleAPI::StartPlayHitEfxSubCo(7, 2, id, {1, 0}, near, Hit({2, 1}, 4), 0, 0),
        BattleAPI::StartPlayHitEfxSubCo(7, 2, id, {1, 0}, far, nullptr, 0, 1),
    };
    // Each call comes right before its own launch. The first launch has already taken the first
    // object when the second call is made, so the two must differ.
    const Ref<BattleSubPlayHitSound> mainSound = NextSound();
    BattleAPI::StartPlayHitSoundCo(7, 2, id, victim, 1);
    const Ref<BattleSubPlayHitSound> areaSound = NextSound();
    // The sound gets a time-out of 1 second, because the coming blow names this unit only in its
    // area list, which a sound does not answer to.
    BattleAPI::StartPlayHitSoundCo(7, 3, id, near, 1);
    ASSERT_NE(mainSound, areaSound);
    EXPECT_TRUE(ScopeExists("globe.battle.BattleSubPlayHitEfx.7_2"));
    EXPECT_TRUE(ScopeExists("globe.battle.BattleSubPlayHitEfx.7_2.0"));
    EXPECT_TRUE(ScopeExists("globe.battle.BattleSubPlayHitEfx.7_2.1"));
    EXPECT_EQ(mainSound->ScopeName(), "globe.battle.BattleSubPlayHitSound.7_2");

    // Lets the waits begin, or the blows below would be missed for the wrong reason.
    Frames(2);
    // The victim named here is one of the waiting targets, so only the striker's id tells this
    // blow from the awaited one.
    Strike(victim, near);  // another striker's blow
    Frames(20);
    EXPECT_TRUE(hp->empty()) << "a time-out of 0 waits without limit";
    Strike(striker, victim, {near->EntityId(), far->EntityId()});
    Frames(2);
    for (const RoutineHandle& effect : effects) EXPECT_FALSE(effect.IsRunning());
    // Reads as 3 HP lost to the unit of side 1 at index 0.
    EXPECT_EQ(LossesAt({2, 0}), (Loss{{3.f, 1, 0}}));
    EXPECT_EQ(LossesAt({2, 1}), (Loss{{4.f, 1, 0}}));
    EXPECT_TRUE(LossesAt({2, 2}).empty()) << "no hit record, no HP change";
    // The main victim's sound came with the blow; the area target's waits out its time-out.
    EXPECT_EQ(mainSound->PoolSeqID(), 0u);
    // Only 24 frames have passed since the launch, short of the second; the next 70 take it past.
    EXPECT_NE(areaSound->PoolSeqID(), 0u);
    Frames(70);
    EXPECT_EQ(areaSound->PoolSeqID(), 0u);
}

TEST_F(HitActsTest, WithoutItsHitEventABlowLandsAtItsTimeOutInRealTimeAndWithoutAStrikerAtOnce) {
    const Ref<Entity> striker = Stand({1, 0}, Make<FanBuilder>());
    const Ref<Entity> victim = Stand({2, 0}, Make<FanBuilder>());
    // At double speed, a time-out counted in battle time would end after about 0.25 real seconds,
    // well outside the tolerance around 0.5.
    TimingMgr::Ins()->SetBattleSpeedSource([] { return 2.f; });
    const RoutineHandle late =
        BattleAPI::StartPlayHitEfxSubCo(1, 0, striker->EntityId(), {1, 0}, victim, Hit({2, 0}, 5), 0.5f, kNoArea);
    // Fired in the launch frame, before the wait began: not seen.
    Strike(striker, victim);
    const int frames = FramesUntilDone(late);
    EXPECT_NEAR(frames * kStep, 0.5f, 5 * kStep) << "real seconds, whatever the battle speed";
    EXPECT_EQ(LossesAt({2, 0}).size(), 1u);
    // The timing manager is a singleton, so the doubled speed would otherwise stay on for the
    // frame count below.
    TimingMgr::Ins()->SetBattleSpeedSource(nullptr);

    hp->clear();
    // No one can fire a hit for an invalid striker. The time-out 0, which elsewhere waits without
    // limit, must not hang the effect here.
    const RoutineHandle unstruck =
        BattleAPI::StartPlayHitEfxSubCo(1, 1, GlobalDataDefine::INVALID_ID, {1, 0}, victim, Hit({2, 0}, 6), 0, kNoArea);
    EXPECT_EQ(FramesUntilDone(unstruck), 2) << "a frame's pause, then the blow";
    EXPECT_EQ(LossesAt({2, 0}).size(), 1u);
}

TEST_F(HitActsTest, AVictimThatHasGoneMeanwhileIsNotStruckNorIsTheUnitReusingItsObject) {
    const Ref<Entity> striker = Stand({1, 0}, Make<FanBuilder>());
    const Ref<Entity> victim = Stand({2, 0}, Make<FanBuilder>());
    const RoutineHandle effect =
        BattleAPI::StartPlayHitEfxSubCo(1, 0, striker->EntityId(), {1, 0}, victim, Hit({2, 0}, 5), 0, kNoArea);
    // The victim has to leave while the effect is already waiting, not before its wait begins.
    Frames();
    // Saved before the removal, since the object will carry another unit's id once it is reused.
    const uint32_t victimId = victim->EntityId();
    EntityManager::Ins()->RemoveEntity(victimId, false);
    const Ref<Entity> next = Stand({2, 3}, Make<FanBuilder>());
    // This is the precondition of the test: the reference held since the launch now leads to a
    // living unit, so only the id can show that the victim is gone.
    ASSERT_EQ(next, victim) << "the pool hands the object out again";
    Strike(striker->EntityId(), victimId);
    Frames(2);
    EXPECT_FALSE(effect.IsRunning());
    EXPECT_TRUE(hp->empty());
}

TEST_F(HitActsTest, AnAttackStrikesItsVictimAndTakesTheBlowDealtBackFromIt) {
    const Ref<Entity> attacker = Stand({1, 0}, Make<FanBuilder>());
    const Ref<Entity> victim = Stand({2, 0}, Make<FanBuilder>());
    // Three hits of one attack: the blow on the victim, one on an empty place, and the blow that
    // the attacker takes in return.
    AddWithHits(AttackType::Attack, {{1, 0}, {2, 0}}, {Hit({2, 0}, 3), Hit({2, 5}, 9), Hit({1, 0}, 1)});
    const RoutineHandle walk = Walk();
    Frames(2);
    Strike(attacker, victim);
    Strike(victim, attacker);
    FramesUntilDone(walk);
    EXPECT_EQ(LossesAt({2, 0}), (Loss{{3.f, 1, 0}}));
    EXPECT_EQ(LossesAt({1, 0}), (Loss{{1.f, 2, 0}}));
    EXPECT_TRUE(LossesAt({2, 5}).empty()) << "nobody stands there";
    // The attack must leave no area targets behind on the attacker; a missing list counts as
    // empty.
    EXPECT_FALSE(attacker->AOETargetIdList() && !attacker->AOETargetIdList()->empty());
}

TEST_F(HitActsTest, AnAttackerThatDiesLaterInTheRoundStaysWhereItStruck) {
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "dies" : "lives");
        SequenceStarts starts;
        Ref<CreatureBuilder> builder = Make<CreatureBuilder>();
        // Both sequences are given to the builder, so that a BACK that never starts is due to the
        // death and not to a missing definition.
        for (const auto tag : {ActionSeqBuilder::E_SEQTAG::ATTACK, ActionSeqBuilder::E_SEQTAG::BACK}) {
            builder->SeqDefine[tag] = Make<ActionSequence>();
            builder->SeqDefine[tag]->MaxLength = 0.3f;
        }
        const Ref<Entity> attacker = Stand({1, 0}, builder);
        Stand({2, 0}, Make<FanBuilder>());
        AddWithHits(AttackType::Attack, {{1, 0}, {2, 0}}, {Hit({2, 0}, 3)});
        // The death is queued behind the attack, so the attack has to look ahead in the list to
        // know that its attacker will not return.
        if (dies) Add(AttackType::Dead, {{1, 0}});
        // Kept because the unit may be gone by the time its sequences are looked up.
        const uint32_t attackerId = attacker->EntityId();
        FramesUntilDone(Walk());
        Frames(60);
        // These tables name no giant's exit skill, which the death act reads.
        if (dies) EXPECT_TRUE(TakeError("HugeExitSkillID"));
        // A start is a number from 0 up. The attack plays in both rounds, while the way back is
        // played only by the attacker that lives.
        EXPECT_GE(starts.StartOf(builder->SeqDefine[ActionSeqBuilder::E_SEQTAG::ATTACK], attackerId), 0);
        EXPECT_EQ(starts.StartOf(builder->SeqDefine[ActionSeqBuilder::E_SEQTAG::BACK], attackerId) >= 0, !dies);
        // The next round of the loop starts on a clear board.
        for (BattlePosPointer place : {BattlePosPointer(1, 0), BattlePosPointer(2, 0)}) {
            // In the round with the death the attacker's place may already be empty, hence the
            // test for null.
            if (const Ref<Entity> left = Board()->GetEntity(place)) BattleAPI::DoEntityDead(left->EntityId(), true);
        }
        list->Value()->clear();
        // Reset together with the list, so that the next walk starts at the front of the actions
        // added after it.
        list->SetCurPlayIndex(QVActionList::SERVER_CONFIRMED);
    }
}

TEST_F(HitActsTest, AnAttackWithoutItsAttackerOrVictimSaysSoAndTheWalkGoesOn) {
    Stand({1, 0}, Make<FanBuilder>());
    // Place 4 of side 1 is empty here, and place 4 of side 2 below. No blow is staged for either,
    // so the walk ends without any hit event, and the second error proves that it got past the
    // first.
    Add(AttackType::Attack, {{1, 4}, {2, 0}});
    Add(AttackType::Attack, {{1, 0}, {2, 4}});
    FramesUntilDone(Walk());
    EXPECT_TRUE(TakeError("BattleMainAttack Attacker Is Null : "));
    EXPECT_TRUE(TakeError("BattleMainAttack Victim Is Null : "));
    EXPECT_TRUE(hp->empty());
}

TEST_F(HitActsTest, ACollisionStagesEachAreaHitOnlyOnTheUnitItNames) {
    const Ref<Entity> unitA = Stand({1, 0}, Make<FanBuilder>());
    const Ref<Entity> unitB = Stand({2, 0}, Make<FanBuilder>());
    const Ref<Entity> near = Stand({2, 1}, Make<FanBuilder>());
    const Ref<Entity> far = Stand({2, 2}, Make<FanBuilder>());
    const Ref<Entity> behindA = Stand({1, 3}, Make<FanBuilder>());
    // A's area hits come first: with the time-out 0 they wait for A's hit point, however long it takes. B's area hit
    // comes after B's strike, so it has B's time-out and lands when that has passed.
    AddWithHits(
        AttackType::DualAttack, {{1, 0}, {2, 0}},
        {Hit({2, 1}, 7, {1, 0}), Hit({2, 2}, 8, {1, 0}), Hit({2, 0}, 5), Hit({1, 0}, 2), Hit({1, 3}, 4, {2, 0})});
    const RoutineHandle walk = Walk();
    // Nobody has struck yet. This is long enough for B's area hit to time out, while A's two must
    // still be waiting.
    Frames(120);
    // The last two numbers are the hit's place in the action and the target's place among the area
    // targets: hit 0 on target 0, hit 1 on target 1. A scope "0_0.1" would be hit 0 staged on the
    // wrong unit.
    EXPECT_TRUE(ScopeExists("globe.battle.BattleSubPlayHitEfx.0_0.0"));
    EXPECT_TRUE(ScopeExists("globe.battle.BattleSubPlayHitEfx.0_1.1"));
    EXPECT_FALSE(ScopeExists("globe.battle.BattleSubPlayHitEfx.0_0.1"));
    EXPECT_TRUE(walk.IsRunning());
    EXPECT_TRUE(LossesAt({2, 1}).empty());
    EXPECT_EQ(LossesAt({1, 3}), (Loss{{4.f, 2, 0}}));
    Strike(unitA, unitB, {near->EntityId(), far->EntityId()});
    // The unit behind A has already lost its 4 HP through the time-out. Naming it again must not
    // take them twice, as the count of 1 below checks.
    Strike(unitB, unitA, {behindA->EntityId()});
    FramesUntilDone(walk);
    EXPECT_EQ(LossesAt({1, 3}).size(), 1u);
    EXPECT_EQ(LossesAt({2, 1}), (Loss{{7.f, 1, 0}}));
    EXPECT_EQ(LossesAt({2, 2}), (Loss{{8.f, 1, 0}}));
    EXPECT_EQ(LossesAt({2, 0}), (Loss{{5.f, 1, 0}}));
    EXPECT_EQ(LossesAt({1, 0}), (Loss{{2.f, 2, 0}}));
    EXPECT_FALSE(unitA->AOETargetIdList() && !unitA->AOETargetIdList()->empty());
    EXPECT_FALSE(unitB->AOETargetIdList() && !unitB->AOETargetIdList()->empty());
}

TEST_F(HitActsTest, UnitsOfDifferentPlacesThatCollideEachGoBackToTheirOwnPlace) {
    // The board's anchors as the battle scene lays them: the enemy's camp is turned to face the own one.
    const Ref<BattleFieldsCache> scene = testing_support::BoardScene();
    // Camps are indexed by `SideDataIndex()`, not by the side number 1 or 2, and `at` throws for a
    // place that the scene does not have.
    const auto anchor = [&scene](BattlePosPointer at) {
        return scene->campCache.at(static_cast<size_t>(at.SideDataIndex()))
            .nodeList.at(static_cast<size_t>(at.Index()))
            .nodeCache.at(static_cast<size_t>(BattleSlotNodeCache::E_SLOTTYPE::CHAR));
    };
    struct Case {
        BattlePosPointer a, b;
    };
    // A front unit and the back unit of the enemy's lane, whose front place is empty, either way round; and two front
    // units, head on.
    for (auto [a, b] : {Case{{1, 0}, {2, 3}}, Case{{2, 1}, {1, 4}}, Case{{1, 2}, {2, 2}}}) {
        SCOPED_TRACE(a.MakeLog() + " with " + b.MakeLog());
        for (int32_t side = 1; side <= 2; ++side) {
            for (int32_t index = 0; index < 6; ++index) {
                // Places 0 to 2 are the front row and 3 to 5 the back. Side 1, index 4 gives x = 4
                // % 3 - 1 = 0 and z = -2.4; side 2, index 3 gives x = -1 and z = 2.4.
                const float z = (index < 3 ? 1.f : 2.4f) * (side == 1 ? -1.f : 1.f);
                anchor({side, index})->SetPosition({static_cast<float>(index % 3) - 1.f, 0, z});
            }
        }
        const Ref<Entity> unitA = Stand(a, Make<FanBuilder>());
        const Ref<Entity> unitB = Stand(b, Make<FanBuilder>());
        list->Value()->clear();
        list->SetCurPlayIndex(QVActionList::SERVER_CONFIRMED);
        AddWithHits(AttackType::DualAttack, {a, b}, {Hit(b, 1), Hit(a, 1)});
        const RoutineHandle walk = Walk();
        Frames(2);
        Strike(unitA, unitB);
        Strike(unitB, unitA);
        FramesUntilDone(walk);
        EXPECT_LT(Vec3::Distance(unitA->TargetWorldPosition(), anchor(a)->Position()), 0.01f) << "A is back";
        EXPECT_LT(Vec3::Distance(unitB->TargetWorldPosition(), anchor(b)->Position()), 0.01f) << "B is back";
        // Empties both slots, so that the next case finds only its own two units on the board.
        Board()->GetSlot(a)->SetMainEntity(nullptr);
        Board()->GetSlot(b)->SetMainEntity(nullptr);
    }
}

TEST_F(HitActsTest, AnAreaHitThatNamesNoPositionLandsNowhereAndIsLogged) {
    const Ref<Entity> unitA = Stand({1, 0}, Make<FanBuilder>());
    const Ref<Entity> unitB = Stand({2, 0}, Make<FanBuilder>());
    const Ref<Entity> near = Stand({2, 1}, Make<FanBuilder>());
    // The hit without a position is third, hence the number 2 in the log line. It must not fall to
    // the only area target, which would then lose 6 HP besides its 7.
    AddWithHits(AttackType::DualAttack, {{1, 0}, {2, 0}},
                {Hit({2, 0}, 5), Hit({2, 1}, 7, {1, 0}), Hit(BattlePosPointer::INVALID_POINTER, 6, {1, 0})});
    const RoutineHandle walk = Walk();
    Frames(2);
    Strike(unitA, unitB, {near->EntityId()});
    FramesUntilDone(walk);
    EXPECT_EQ(LossesAt({2, 1}), (Loss{{7.f, 1, 0}})) << "only its own area hit";
    EXPECT_EQ(LossesAt({2, 0}), (Loss{{5.f, 1, 0}}));
    EXPECT_TRUE(TakeError("The area hit 2 of "));
}

TEST_F(HitActsTest, ACollisionWithOneUnitMissingStrikesNobody) {
    Stand({1, 0}, Make<FanBuilder>());
    // Both blows are recorded but B's place is empty. Even the one on A, who is there, is dropped,
    // and the walk ends by itself.
    AddWithHits(AttackType::DualAttack, {{1, 0}, {2, 0}}, {Hit({2, 0}, 5), Hit({1, 0}, 2)});
    FramesUntilDone(Walk());
    EXPECT_TRUE(hp->empty());
}

TEST_F(HitActsTest, AFaceAttackWithoutHitsStillStrikesAndPostsNoHPChange) {
    const Ref<Entity> attacker = Stand({1, 0}, Make<FanBuilder>());
    Stand({2, 0}, Make<FanBuilder>());
    Add(AttackType::AttackFace, {{1, 0}, {2, 0}});
    const RoutineHandle walk = Walk();
    Frames(2);
    // The strike is staged although the action holds no hit record. No event is fired for it, so
    // it has to end through its time-out.
    EXPECT_TRUE(ScopeExists("globe.battle.BattleSubPlayHitEfx.0_0"));
    FramesUntilDone(walk);
    EXPECT_TRUE(hp->empty());

    // Without a victim nothing is started, and nothing is said.
    list->Value()->clear();
    list->SetCurPlayIndex(QVActionList::SERVER_CONFIRMED);
    Add(AttackType::AttackFace, {{1, 0}, {2, 3}});
    EXPECT_LE(FramesUntilDone(Walk()), 2);
    (void)attacker;
}

TEST_F(HitActsTest, AFlyingRunPlaysItsFollowingFlyingStrikesAtOnceUnderScopesOfItsOwn) {
    Stand({1, 0}, Make<FanBuilder>());
    Stand({2, 0}, Make<FanBuilder>());
    for (int i = 0; i < 3; ++i) AddWithHits(AttackType::FlyAttack, {{1, 0}, {2, 0}}, {Hit({2, 0}, 1)});
    // This attack has no attacker, so its error marks the moment when the walk goes on by itself
    // after the run.
    Add(AttackType::Attack, {{1, 4}, {2, 0}});
    const RoutineHandle walk = Walk();
    // Checked before a frame has passed: the first strike launches the whole run, numbered 0 to 2
    // beneath its own action, and no "Action_1" is opened for the followers.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ScopeExists(Format("globe.battle.MainProcedure.Action_0.{0}", i))) << i;
    EXPECT_FALSE(ScopeExists("globe.battle.MainProcedure.Action_0.3"));
    EXPECT_FALSE(ScopeExists("globe.battle.MainProcedure.Action_1"));
    EXPECT_TRUE(walk.IsRunning());
    EXPECT_EQ(list->GetCurrentAction(), list->Value()->at(2)) << "the walk goes on after the last of the run";
    FramesUntilDone(walk);
    // Only the plain attack after the run was played by the walk itself.
    EXPECT_TRUE(TakeError("BattleMainAttack Attacker Is Null : "));
}

}  // namespace
}  // namespace QVClient::Battle

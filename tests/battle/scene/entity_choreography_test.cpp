/*
 * Plays out what entities do in a battle, such as readying, attacking, being hit, walking back and
 * casting, and checks which sequence tag plays after a set number of clock steps. An entity's
 * procedures are routines that start a sequence from the unit's builder, wait for its end or for a
 * hit or move event, and then go on to the next one. Time passes only through the fixture's steps,
 * so between them a test sees just what a start call did directly. The managers are singletons,
 * set up and taken down around each test.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/move_events.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "protocol/records/battle_action.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;
// An eighth is exact in binary, so sums of steps carry no rounding error: a sequence of 0.25 is
// over after two steps and one of 0.5 after four. Where a test takes three steps for 0.25, the
// third leaves room for the waiting routine to have moved on.
constexpr float kStep = 0.125f;

/// Entities on a running battle clock, whose builders give each tag a held sequence of a set length; what they play
/// is written down by tag as it starts.
class EntityChoreographyTest : public testing_support::GameFixture {
protected:
    EntityChoreographyTest() {
        TimingMgr::Ins()->InitOnBattleStart();
        ActionSequenceService::Ins()->Init();
        BattleDataManager::Ins()->SetBattleData(Make<QVBattleData>());
    }
    // The entities go first, while the sequence service and the clock still run, because removing
    // them stops their sequences and routines. The battle data goes last.
    ~EntityChoreographyTest() override {
        EntityManager::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        BattleDataManager::Ins()->SetBattleData(nullptr);
        // An error still in the log fails the test, apart from the one about things not built yet.
        // A test that provokes an error has to take it before it ends.
        for (const std::string& error : TakeErrors())
            if (error.find("is not built yet") == std::string::npos) ADD_FAILURE() << error;
    }

    /// A unit whose builder has these tags and `IDLE`, each a held sequence of the length given.
    Ref<Entity> Unit(std::map<Tag, float> tags, Ref<ActionSeqBuilder> builder = Make<CreatureBuilder>()) {
        // A new entity plays IDLE without being told to, so the tag must exist. A length given by
        // the caller is kept, since try_emplace does not overwrite.
        tags.try_emplace(Tag::IDLE, 1);
        for (auto [tag, length] : tags) {
            Ref<ActionSequence> sequence = Make<ActionSequence>();
            sequence->SetName(std::to_string(static_cast<int>(tag)));
            sequence->MaxLength = length;
            // The idle tags loop until something replaces them. The others play once, and such a
            // tag stays the current one after its end until another is started, so a test can tell
            // when no follow-up came.
            sequence->DefaultWrapMode = tag == Tag::IDLE || tag == Tag::READY_IDLE || tag == Tag::FAN_IDLE
                                            ? ActionSequence::WrapMode::Loop
                                            : ActionSequence::WrapMode::Once;
            // Writes into the builder passed in, so two units given the same one would share its
            // sequences. The default argument is evaluated anew at each call.
            builder->SeqDefine[tag] = sequence;
        }
        return EntityManager::Ins()->CreateEntity(builder, SceneObject::Create("Unit"));
    }

    /// One fixed step of the battle: sequences first, then routines.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
            // A sequence that ends in this step has ended before the routines run, so a routine
            // waiting for it can start the next one within the same step.
            ActionSequenceService::Ins()->Update(kStep);
            TimingMgr::Ins()->Update(kStep);
        }
    }

    static Tag Playing(const Ref<Entity>& entity) { return entity->CurPlayingSeqTag(); }

    static void Hit(uint32_t attacker, uint32_t victim, std::optional<std::vector<uint32_t>> area = std::nullopt) {
        ActionSeqHitEvent hit;
        hit.AttackerId = attacker;
        hit.VictimId = victim;
        hit.idList = std::move(area);
        Scope::GameEventService::Fire(hit);
    }

    static void MoveEnded(uint32_t caster) {
        Scope::GameEventService::Fire(ActionSeqMoveEvent{.state = E_DURATIONSTATE::EXIT, .CasterEntityID = caster});
    }

    // Registers a card with an AP of 2 under the entity's id. In the tests below a victim without
    // such a card takes the hit, while one that has it counters if it is the main target.
    static void CanStrike(const Ref<Entity>& unit) {
        Ref<ZRCard> card = Make<ZRCard>();
        card->AP = 2;
        BattleDataManager::Ins()->RegisterZRCard(unit->EntityId(), card);
    }
};

TEST_F(EntityChoreographyTest, ReadyPlaysReadyThenItsIdleUnlessInACombo) {
    Ref<Entity> unit = Unit({{Tag::READY, 0.25f}, {Tag::READY_IDLE, 1}});
    // A counter above 0 means the unit is in a combo. The plain call then starts nothing, so its
    // handle is not running, while passing true readies the unit all the same.
    unit->SetAttackCnter(1);
    EXPECT_FALSE(unit->StartReady(false).IsRunning());
    EXPECT_EQ(Playing(unit), Tag::IDLE);

    const RoutineHandle ready = unit->StartReady(true);
    EXPECT_EQ(Playing(unit), Tag::READY);
    Steps(1);
    EXPECT_EQ(Playing(unit), Tag::READY);
    Steps(2);
    EXPECT_EQ(Playing(unit), Tag::READY_IDLE);
    EXPECT_FALSE(ready.IsRunning());
}

TEST_F(EntityChoreographyTest, TheAttackTagAlternatesInACombo) {
    Ref<Entity> unit = Unit({{Tag::ATTACK, 1}, {Tag::ATTACK2, 1}});
    std::vector<Tag> chosen;
    // The counter's parity picks the tag: 0 and 2 give ATTACK, 1 and 3 give ATTACK2.
    for (uint32_t count : {0u, 1u, 2u, 3u}) {
        unit->SetAttackCnter(count);
        chosen.push_back(unit->DecideAttackType());
    }
    EXPECT_EQ(chosen, (std::vector<Tag>{Tag::ATTACK, Tag::ATTACK2, Tag::ATTACK, Tag::ATTACK2}));
    // With area targets but neither passive it falls through.
    unit->AddAOETargetID(99);
    EXPECT_EQ(unit->DecideAttackType(), Tag::ATTACK2);
    Ref<Entity> plain = Unit({{Tag::ATTACK, 1}});
    // An odd count would ask for ATTACK2, but this unit has no sequence for it and falls back to
    // ATTACK.
    plain->SetAttackCnter(1);
    EXPECT_EQ(plain->DecideAttackType(), Tag::ATTACK);
}

TEST_F(EntityChoreographyTest, AVictimThatCannotStrikeBackWaitsForAHitThatNamesIt) {
    Ref<Entity> victim = Unit({{Tag::BEHIT, 0.25f}});
    const RoutineHandle waiting = victim->StartVictimProcedure(50, 5, false);
    EXPECT_EQ(victim->TargetId(), 50u);
    // Neither event counts: the first names the victim but comes from 51 instead of 50, the second
    // comes from 50 but names 77 and 78. Attacker and victim both have to match, and being in the
    // area list is as good as being the main victim.
    Hit(51, victim->EntityId());
    Hit(50, 77, std::vector<uint32_t>{78});
    Steps(2);
    EXPECT_EQ(Playing(victim), Tag::IDLE);
    Hit(50, 77, std::vector<uint32_t>{victim->EntityId()});
    Steps(1);
    EXPECT_EQ(Playing(victim), Tag::BEHIT);
    Steps(3);
    EXPECT_EQ(Playing(victim), Tag::IDLE);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(EntityChoreographyTest, AMainTargetThatCanStrikeBackCountersWhenTheAttackerArrives) {
    Ref<Entity> victim = Unit({{Tag::BEHIT, 0.25f}, {Tag::COUNTER, 0.25f}});
    CanStrike(victim);
    victim->StartVictimProcedure(50, 5, false);
    // For a main target that can strike back, the hit is not the signal. It waits for the end of
    // the attacker's move, so the hit alone leaves it idle.
    Hit(50, victim->EntityId());
    Steps(1);
    EXPECT_EQ(Playing(victim), Tag::IDLE);
    MoveEnded(50);
    Steps(1);
    EXPECT_EQ(Playing(victim), Tag::COUNTER);
    Steps(3);
    EXPECT_EQ(Playing(victim), Tag::IDLE);

    // As an area target it takes the hit instead.
    victim->StartVictimProcedure(50, 5, true);
    Hit(50, victim->EntityId());
    Steps(1);
    EXPECT_EQ(Playing(victim), Tag::BEHIT);
}

TEST_F(EntityChoreographyTest, AWaitForAnEventThatNeverComesEndsAtItsTimeOut) {
    Ref<Entity> victim = Unit({{Tag::BEHIT, 0.25f}});
    const RoutineHandle waiting = victim->StartSkillVictimProcedure(50, 0.5f);
    // Three steps make 0.375, short of the 0.5 time-out; two more make 0.625. Running out of time
    // is treated like the hit arriving, so a missed event cannot leave the victim waiting forever.
    Steps(3);
    EXPECT_EQ(Playing(victim), Tag::IDLE);
    Steps(2);
    EXPECT_EQ(Playing(victim), Tag::BEHIT);
    Steps(3);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(EntityChoreographyTest, BeingHitWhileAlreadyHitEndsAtOnceAndAnOwnEffectDoesNotInterrupt) {
    Ref<Entity> unit = Unit({{Tag::BEHIT, 1}});
    unit->StartBattleSequnce(Tag::BEHIT, 1, true, Tag::MAX);
    const uint32_t playing = unit->CurWorkingSeq();
    // RunBattleFiber runs a routine at once up to its first wait. This one finds BEHIT playing and
    // finishes without waiting, so the handle has already ended on return, and the unchanged
    // sequence id shows that nothing was restarted.
    const RoutineHandle hit = TimingMgr::RunBattleFiber(unit->DoBeHit());
    EXPECT_FALSE(hit.IsRunning());
    EXPECT_EQ(unit->CurWorkingSeq(), playing);

    const RoutineHandle first = unit->StartSkillVictimProcedure(50, 5);
    const RoutineHandle own = unit->StartSkillVictimProcedure(unit->EntityId(), 5);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_EQ(own, first);
}

TEST_F(EntityChoreographyTest, BackToIdleWaitsForTheWalkBackAndOnlyIfItStillPlays) {
    Ref<Entity> unit = Unit({{Tag::BACK, 0.25f}, {Tag::ATTACK, 1}});
    const uint32_t back = unit->StartBattleSequnce(Tag::BACK, 1, true, Tag::MAX);
    // The id says which play to wait for. If that play is no longer the current one the idle is
    // dropped, so a late return to idle cannot cut off an attack started since.
    unit->StartBackToIdle(back);
    Steps(1);
    EXPECT_EQ(Playing(unit), Tag::BACK);
    Steps(2);
    EXPECT_EQ(Playing(unit), Tag::IDLE);

    // Another tag replaced the walk: no idle.
    const uint32_t again = unit->StartBattleSequnce(Tag::BACK, 1, true, Tag::MAX);
    unit->StartBattleSequnce(Tag::ATTACK, 1, true, Tag::MAX);
    unit->StartBackToIdle(again);
    Steps(1);
    EXPECT_EQ(Playing(unit), Tag::ATTACK);
}

TEST_F(EntityChoreographyTest, AnAttackerThatDiesThisRoundNeverWalksBack) {
    Ref<Entity> attacker = Unit({{Tag::ATTACK, 0.25f}, {Tag::BACK, 0.25f}});
    const RoutineHandle rush =
        attacker->StartRushAttackProcedure(Vec3(0, 0, 4), Vec3(0, 0, 0), 60, Make<ClientAction>());
    EXPECT_EQ(attacker->TargetId(), 60u);
    EXPECT_EQ(attacker->TargetWorldPosition(), Vec3(0, 0, 4));
    EXPECT_EQ(Playing(attacker), Tag::ATTACK);
    // The rush counts itself as it starts. The count is back at 0 once the attacker walks back,
    // but it stays when another attack follows, which keeps the unit in its combo.
    EXPECT_EQ(attacker->AttackCnter(), 1u);
    Steps(4);
    EXPECT_EQ(Playing(attacker), Tag::IDLE);
    EXPECT_FALSE(rush.IsRunning());
}

TEST_F(EntityChoreographyTest, AnAttackerWalksBackAlongItsMoveAndThenIdles) {
    Ref<Entity> attacker = Unit({{Tag::ATTACK, 0.25f}, {Tag::BACK, 0.5f}});
    // No target is set on the move event: the walk goes to the second position given to the rush,
    // here (0, 0, 1). The event must be in the BACK sequence before that sequence starts.
    Ref<MoveEvent> walk = Make<MoveEvent>();
    walk->Length = 0.25f;
    attacker->BuilderCfg()->SeqDefine[Tag::BACK]->seqEvents.push_back(walk);
    attacker->SetPosition(Vec3(0, 0, 4));
    attacker->StartRushAttackProcedure(Vec3(0, 0, 4), Vec3(0, 0, 1), 60, nullptr);
    // ATTACK ends in step 2 and BACK starts there, so BACK stands at 0.125 after step 3 and at
    // 0.375 after step 5. By then the walk of 0.25 is over but BACK is not; step 6 brings it to
    // its full 0.5.
    Steps(3);
    EXPECT_EQ(Playing(attacker), Tag::BACK);
    EXPECT_EQ(attacker->AttackCnter(), 0u);
    Steps(2);
    // The walk ended at its target; the idle waits for the back sequence itself.
    EXPECT_EQ(attacker->Position(), Vec3(0, 0, 1));
    EXPECT_EQ(Playing(attacker), Tag::BACK);
    Steps(1);
    EXPECT_EQ(Playing(attacker), Tag::IDLE);
}

TEST_F(EntityChoreographyTest, ATileLightsThenIdlesAndAGiantLeavesWithoutIdling) {
    Ref<Entity> tile = Unit({{Tag::FAN_LIGHT, 0.25f}, {Tag::FAN_IDLE, 1}});
    TimingMgr::RunBattleFiber(tile->CoFanbanAppear());
    EXPECT_EQ(Playing(tile), Tag::FAN_LIGHT);
    Steps(3);
    EXPECT_EQ(Playing(tile), Tag::FAN_IDLE);

    Ref<Entity> giant = Unit({{Tag::HUGE_EXIT, 0.25f}});
    const RoutineHandle exit = giant->StartHugeExitProcedure();
    Steps(3);
    EXPECT_EQ(Playing(giant), Tag::HUGE_EXIT);
    EXPECT_FALSE(exit.IsRunning());
}

TEST_F(EntityChoreographyTest, ASpellEffectPlaysItsTwoStagesInTurn) {
    Ref<Entity> effect = Unit({{Tag::SPELL_EFFECTIVE, 0.25f}, {Tag::SPELL_HIT, 0.25f}}, Make<SpellEffectBuilder>());
    const RoutineHandle both = effect->StartEfxEntityPlay();
    EXPECT_EQ(Playing(effect), Tag::SPELL_EFFECTIVE);
    Steps(3);
    EXPECT_EQ(Playing(effect), Tag::SPELL_HIT);
    Steps(3);
    EXPECT_FALSE(both.IsRunning());
}

TEST_F(EntityChoreographyTest, GivingTheEntityBackEndsItsRoutinesAndReleasesTheirWaiters) {
    Ref<Entity> unit = Unit({{Tag::CALL, 1}});
    CanStrike(unit);
    const RoutineHandle born = unit->StartBorn();
    bool resumed = false;
    // A static function and not a lambda with captures: a coroutine's parameters are copied into
    // its frame, while captures stay in the lambda object, which could be gone when the routine
    // resumes. The flag is a pointer, so its target must outlive the wait.
    struct Waiter {
        static Routine Wait(RoutineHandle awaited, bool* flag) {
            co_yield TimingMgr::WaitUntilDone(awaited);
            *flag = true;
        }
    };
    TimingMgr::RunBattleFiber(Waiter::Wait(born, &resumed));
    Steps(1);
    EntityManager::Ins()->RemoveEntity(unit->EntityId(), true);
    Steps(1);
    EXPECT_FALSE(born.IsRunning());
    EXPECT_TRUE(resumed);
}

TEST_F(EntityChoreographyTest, TheBattleEndAlsoReturnsWhatAStoppedSequenceMade) {
    Ref<Entity> unit = Unit({{Tag::CALL, 1}});
    unit->StartBattleSequnce(Tag::CALL, 1, true, Tag::MAX);
    Ref<Entity> made;
    const Delegate<void(Ref<ActionWorkingData>)> spawn = [&](Ref<ActionWorkingData>) {
        // Makes one entity only, since taking that one down may stop a sequence and call this
        // again. The new entity appears while the removal is already under way, so a single pass
        // over the entities known at its start would miss it.
        if (!made) made = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Spark"));
    };
    ActionSequenceService::OnActionSeqStoppedGlobal() += spawn;
    EntityManager::Ins()->UnInitOnBattleEnd();
    // The event is global and the fixture's destructor ends the battle once more, so the delegate
    // has to go before the local it refers to does.
    ActionSequenceService::OnActionSeqStoppedGlobal() -= spawn;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->EntityId(), GlobalDataDefine::INVALID_ID) << "it went back to its pool";
    EXPECT_FALSE(made->EntityGo()) << "and gave its scene object up";
}

TEST_F(EntityChoreographyTest, ATileLightRunByItsSlotEndsWithTheTileAndNeverDrivesTheObjectsNextLife) {
    const std::map<Tag, float> tags = {{Tag::FAN_LIGHT, 0.25f}, {Tag::FAN_IDLE, 1}};
    Ref<Entity> tile = Unit(tags);
    const RoutineHandle light = TimingMgr::RunBattleFiber(tile->CoFanbanAppear());
    ASSERT_EQ(Playing(tile), Tag::FAN_LIGHT);
    EntityManager::Ins()->RemoveEntity(tile->EntityId(), true);
    Ref<Entity> next = Unit(tags);
    ASSERT_EQ(next, tile) << "the pool hands the object out again";
    // The same object now plays the same tag in its next life. Had the old light survived, it
    // would have switched to FAN_IDLE within the four steps, 0.5 against a length of 0.25.
    next->StartBattleSequnce(Tag::FAN_LIGHT, 1, true, Tag::MAX);
    Steps(4);
    EXPECT_FALSE(light.IsRunning());
    EXPECT_EQ(Playing(next), Tag::FAN_LIGHT) << "the old light never idled the new tile";
}

TEST_F(EntityChoreographyTest, AnAttackerThatAttacksAgainReadiesInPlaceOfWalkingBack) {
    // Sets up what marks a follow-up attack: skill 21 lists buffer 2, and that buffer's
    // ActiveEffect is AdditionalAttack. The actions below carry the same SkillId, which ties them
    // to these tables.
    testing_support::InstallTables({{"Skills", R"({ ID = 21, Buffers = { 2 } })"},
                                    {"Buffers", R"({ ID = 2, ActiveEffect = "AdditionalAttack" })"}});
    testing_support::LoadTables();
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_NORMALROUND_ACT;
    const Ref<QVActionList> actions = record->safeGetNormalRoundDataByServerRoundNum(1)->ActActionList;
    const BattlePosPointer pointer(1, 2);
    for (Protocol::Action::AttackType type :
         {Protocol::Action::AttackType::Attack, Protocol::Action::AttackType::Skill}) {
        Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
        action->actionType = type;
        action->mListPtrs = {pointer};
        action->SkillId = 21;
        actions->Value()->push_back(action);
    }
    actions->SetCurPlayIndex(1);

    Ref<Entity> attacker = Unit({{Tag::ATTACK, 0.25f}, {Tag::BACK, 0.25f}, {Tag::READY, 0.25f}, {Tag::READY_IDLE, 1}});
    // The unit has to stand at the place the actions name, or they would not be its own.
    attacker->SetBattlePos(pointer.ClientSide(), pointer.Index());
    const RoutineHandle rush = attacker->StartRushAttackProcedure(Vec3(0, 0, 4), Vec3(), 60, nullptr);
    Steps(3);
    // The rush started the ready that replaced it, from inside itself.
    EXPECT_EQ(Playing(attacker), Tag::READY);
    EXPECT_FALSE(rush.IsRunning());
    EXPECT_EQ(attacker->AttackCnter(), 1u) << "still in its combo";
    Steps(3);
    EXPECT_EQ(Playing(attacker), Tag::READY_IDLE);
    actions->Value()->clear();
}

TEST_F(EntityChoreographyTest, AFaceAttackReadiesFirstUnlessInACombo) {
    Ref<Entity> attacker = Unit({{Tag::READY, 0.25f}, {Tag::ATTACK, 0.25f}});
    attacker->StartAttackFaceAttackerProcedure(Vec3(0, 0, 4), Vec3(0, 0, 0), 60, Make<ClientAction>());
    EXPECT_EQ(Playing(attacker), Tag::READY);
    Steps(3);
    EXPECT_EQ(Playing(attacker), Tag::ATTACK);
    Steps(3);
    EXPECT_EQ(Playing(attacker), Tag::IDLE);

    attacker->SetAttackCnter(1);
    attacker->StartAttackFaceAttackerProcedure(Vec3(0, 0, 4), Vec3(0, 0, 0), 60, Make<ClientAction>());
    EXPECT_EQ(Playing(attacker), Tag::ATTACK);
    EXPECT_EQ(attacker->AttackCnter(), 2u);
}

TEST_F(EntityChoreographyTest, AHeroHurtByFatigueTakesTheHitAndBackToHandWithoutItsSequenceEndsAtOnce) {
    Ref<Entity> hero = Unit({{Tag::BEHIT, 0.25f}});
    hero->SetBattlePos(1, 100);
    const RoutineHandle hurt = hero->StartVictimPullCardBeHit(3);
    EXPECT_EQ(Playing(hero), Tag::BEHIT);
    Steps(3);
    EXPECT_EQ(Playing(hero), Tag::IDLE);
    EXPECT_FALSE(hurt.IsRunning());

    const RoutineHandle back = TimingMgr::RunBattleFiber(hero->CoBackHand());
    EXPECT_FALSE(back.IsRunning());
    // The sequence for this is a global one and none is loaded here, so the failure is logged and
    // the routine ends at once. The error is taken, or the destructor would report it.
    EXPECT_TRUE(TakeError("GetGlobalActionSequence Failed!"));
}

TEST_F(EntityChoreographyTest, ASpellTakingEffectPlaysTheHerosCastOfItsKindUnlessItPlaysAlready) {
    Ref<HeroBuilder> builder = Make<HeroBuilder>();
    // The kind of spell picks an entry by its position: TYPE_2 gives the second one, ATTACK2, and
    // MAX lies beyond the list.
    builder->castActionList = {Tag::CAST, Tag::ATTACK2};
    Ref<Entity> hero = Unit({{Tag::CAST, 0.5f}, {Tag::ATTACK2, 0.5f}}, builder);
    hero->SetBattlePos(1, 100);
    hero->DoActionWhenSpellCardEffective(SpellBuilder::E_SPELLEFFECTTYPE::TYPE_2);
    Steps(1);
    EXPECT_EQ(Playing(hero), Tag::ATTACK2);
    // A restarted cast would show the same tag, so the id of the play is compared instead.
    const uint32_t casting = hero->CurWorkingSeq();
    hero->DoActionWhenSpellCardEffective(SpellBuilder::E_SPELLEFFECTTYPE::TYPE_2);
    Steps(1);
    EXPECT_EQ(hero->CurWorkingSeq(), casting) << "the cast that plays is not restarted";
    Steps(8);
    EXPECT_EQ(Playing(hero), Tag::IDLE);

    // A kind past the list, or a builder that is no card, starts nothing.
    const uint32_t idling = hero->CurWorkingSeq();
    hero->DoActionWhenSpellCardEffective(SpellBuilder::E_SPELLEFFECTTYPE::MAX);
    Ref<Entity> tile = Unit({{Tag::CAST, 0.5f}}, Make<FanBuilder>());
    tile->DoActionWhenSpellCardEffective(SpellBuilder::E_SPELLEFFECTTYPE::TYPE_1);
    Steps(1);
    EXPECT_EQ(hero->CurWorkingSeq(), idling);
    EXPECT_EQ(Playing(tile), Tag::IDLE);
}

TEST_F(EntityChoreographyTest, ASpellsHitPlaysItsGlobalSequenceOnEveryVictimAimedAtTheEffect) {
    testing_support::UseBundles({{"scene.dat",
                                  {{"Card/GlobalBuilder/GlobalBuilder", "scene/GlobalBuilder.asset.json",
                                    R"({"$version": 1, "$type": "GlobalBuilder", "SeqDefine": {
                                          "GLOBAL_BEDEVOUR": "scene/Pull.asset.json"}})"},
                                   {"", "scene/Pull.asset.json",
                                    R"({"$version": 1, "$type": "ActionSequence", "DefaultWrapMode": "Once",
                                        "MaxLength": 0.3, "SampleSpeedScale": 1, "seqEvents": []})"}}}});
    // The rest of what a battle's start loads is not needed here.
    BattleDataManager::Ins()->InitOnBattleStart();
    TakeErrors();
    ASSERT_TRUE(BattleDataManager::Ins()->globalBuilder());

    Ref<SpellEffectBuilder> builder = Make<SpellEffectBuilder>();
    builder->GlobalPlayOnVictim = Tag::GLOBAL_BEDEVOUR;
    Ref<Entity> effect = Unit({{Tag::SPELL_HIT, 0.25f}}, builder);
    effect->SetPosition(Vec3(2, 0, 0));
    Ref<Entity> victim = Unit({});
    Ref<Entity> area = Unit({});
    Ref<Entity> bystander = Unit({});
    effect->SetTargetId(victim->EntityId());
    effect->AddAOETargetID(area->EntityId());
    std::vector<uint32_t> started;
    // The listener writes to a local through a reference, so the scope is cleared by name before
    // the test returns.
    Scope::QVScope::Create("globe.test.choreography")->Listen<ActionSeqPlayEvent>([&](ActionSeqPlayEvent& played) {
        if (played.state == E_DURATIONSTATE::START) started.push_back(played.CasterEntityID);
    });

    const RoutineHandle both = effect->StartEfxEntityPlay();
    Steps(1);
    // The unit has no SPELL_EFFECTIVE sequence, so the first stage takes no time and the hit stage
    // is already playing.
    EXPECT_EQ(Playing(effect), Tag::SPELL_HIT);
    EXPECT_EQ(std::count(started.begin(), started.end(), victim->EntityId()), 1);
    EXPECT_EQ(std::count(started.begin(), started.end(), area->EntityId()), 1);
    EXPECT_EQ(std::count(started.begin(), started.end(), bystander->EntityId()), 0);
    const Vec3 collide = Vec3(2, 0, 0) + effect->GetBoundingOffset();
    for (const Ref<Entity>& struck : {victim, area}) {
        EXPECT_EQ(struck->TargetWorldPosition(), collide);
        EXPECT_EQ(Playing(struck), Tag::IDLE) << "beside what it plays, not in its place";
    }
    Steps(3);
    EXPECT_FALSE(both.IsRunning());
    Scope::QVScope::Clear("globe.test.choreography");
    BattleDataManager::Ins()->UnInitOnBattleEnd();
    TakeErrors();
}

TEST_F(EntityChoreographyTest, BuilderKindsAreToldByExactClass) {
    struct Case {
        Ref<ActionSeqBuilder> builder;
        bool magic;
        bool heroSkill;
    };
    // Derives from SpellBuilder but is not that exact class, so it does not count as magic. The
    // cast type below does accept a derived class: an OwnSpell gives its TYPE_2, while the default
    // creature builder gives MAX.
    class OwnSpell : public SpellBuilder {};
    for (auto& [builder, magic, heroSkill] :
         {Case{Make<SpellBuilder>(), true, false}, Case{Make<OwnSpell>(), false, false},
          Case{Make<UltraBuilder>(), false, true}}) {
        Ref<Entity> entity = Unit({}, builder);
        EXPECT_EQ(entity->IfMagicCardForBuilder(), magic);
        EXPECT_EQ(entity->IfHeroSkillCardForBuilder(), heroSkill);
    }
    Ref<SpellBuilder> spell = Make<OwnSpell>();
    spell->spellCardEffectType = SpellBuilder::E_SPELLEFFECTTYPE::TYPE_2;
    EXPECT_EQ(Unit({}, spell)->GetSpellCardEffectiveCastType(), SpellBuilder::E_SPELLEFFECTTYPE::TYPE_2);
    EXPECT_EQ(Unit({})->GetSpellCardEffectiveCastType(), SpellBuilder::E_SPELLEFFECTTYPE::MAX);
}

}  // namespace
}  // namespace QVClient::Battle

/*
 * Covers the BattleUtils helpers behind what a battle shows: direction maths, waiting for
 * routines, boss bars, chain points, push arrows and the look-ahead into a round's fight. Events
 * are caught by a temporary scope whose handlers write into locals, and routines advance only when
 * the test steps frames. The look-ahead tests make their own record the current one and fill its
 * action list. Whatever a test sets up in the singletons it also takes down.
 */
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/hud_tip_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "protocol/records/battle_action.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

class BattlePresentationTest : public testing_support::GameFixture {};

TEST_F(BattlePresentationTest, DirectionsAreJudgedByTheirProjectionsInTenths) {
    const Vec3 right(1, 0, 0);
    // The offset projects onto the reference as 0.35, which is 3.5 tenths and is cut to 3; the 5
    // along y does not count. The next line gives -3 and not -4, so the cut goes towards zero.
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0.35f, 5, 0), right), 3);
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0.35f, 0, 0), Vec3(0, 0, 0), right), -3);
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0.05f, 0, 0), right), 0);
    // Scaled references scale the answer with their squared length.
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 2)), 20);
    // A reference of zero length gives 0, so callers need not check for it first.
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 0)), 0);
}

TEST_F(BattlePresentationTest, WaitingForSubProceduresEndsWhenTheLastHasEnded) {
    const auto waitFrames = [](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_yield TimingMgr::WaitEndOfFrame();
    };
    std::vector<RoutineHandle> subs{TimingMgr::RunProcedureFiber(waitFrames(2)),
                                    TimingMgr::RunProcedureFiber(waitFrames(5))};
    bool done = false;
    // The handles are passed by value because a coroutine's frame keeps copies of its parameters,
    // while captures would live in the lambda object. The flag is a pointer to a local that
    // outlives the steps below.
    const auto waiter = [](std::vector<RoutineHandle> handles, bool* flag) -> Routine {
        co_yield BattleUtils::WaitForSubCoList(std::move(handles));
        *flag = true;
    };
    TimingMgr::RunProcedureFiber(waiter(subs, &done));
    // After three frames the two-frame routine has ended and the five-frame one has not, so a wait
    // that followed only the first would already have set the flag.
    Step(3);
    EXPECT_FALSE(done);
    Step(5);
    EXPECT_TRUE(done);
}

TEST_F(BattlePresentationTest, BossBarsAreHiddenForABoardWithoutBosses) {
    std::vector<std::pair<int32_t, bool>> heard;
    const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test.boss");
    scope->Listen<EventBossVisible>([&](EventBossVisible& evt) { heard.emplace_back(evt.battleSide, evt.Visible); });
    // With no board there is still one event per side, so bars left over from before are switched
    // off.
    BattleUtils::RefreshBossInfoUI();
    // The handler refers to a local list, so the scope is cleared before the test ends.
    Scope::QVScope::Clear("globe.test.boss");
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, bool>>{{1, false}, {2, false}}));
}

TEST_F(BattlePresentationTest, ChainPointsRunFromTheCasterLeftToRightAndForwardFirstOnATie) {
    TimingMgr::Ins()->InitOnBattleStart();
    const Ref<EntityManager> registry = EntityManager::Ins();
    const auto at = [&](Vec3 position) {
        const Ref<Entity> entity = registry->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        entity->SetPosition(position);
        return entity;
    };
    // No hang points anywhere: every point is an entity's position, the caster's own included.
    const Ref<Entity> caster = at(Vec3(0, 0, 0));
    // One main target and four area targets, which with the caster makes six points.
    caster->SetTargetId(at(Vec3(1, 0, 5))->EntityId());
    for (Vec3 target : {Vec3(1, 0, 2), Vec3(-2, 0, 0), Vec3(1, 0, 8), Vec3(3, 0, 1)})
        caster->AddAOETargetID(at(target)->EntityId());
    // Deliberately too short: the call has to grow the array from two to six elements.
    std::vector<Vec3> points(2);
    int32_t count = 0;
    BattleUtils::GetEffectTransOfAllTargets(caster->EntityId(), Vec3(9, 9, 9), points, count);
    EXPECT_EQ(count, 6);
    // The caster comes first although the target at x = -2 lies further left. The others follow by
    // rising x, and the three at x = 1 are ordered by falling z: 8, 5, 2. The passed position (9,
    // 9, 9) does not appear, since the caster's entity supplies its own.
    EXPECT_EQ(points, (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(-2, 0, 0), Vec3(1, 0, 8), Vec3(1, 0, 5), Vec3(1, 0, 2),
                                         Vec3(3, 0, 1)}));

    // An array long enough keeps its length and its elements past the count.
    std::vector<Vec3> longer(8, Vec3(7, 7, 7));
    BattleUtils::GetEffectTransOfAllTargets(caster->EntityId(), Vec3(), longer, count);
    EXPECT_EQ(longer.size(), 8u);
    EXPECT_EQ(longer[6], Vec3(7, 7, 7));
    // The count still holds 6 from the call above, so it is cleared before asking for a caster
    // that does not exist.
    count = 0;
    BattleUtils::GetEffectTransOfAllTargets(GlobalDataDefine::INVALID_ID, Vec3(), longer, count);
    EXPECT_EQ(count, 0);
    // Taken down in the reverse order of the set-up: the entities first, then the timing they were
    // created under.
    registry->UnInitOnBattleEnd();
    TimingMgr::Ins()->UnInitOnBattleEnd();
    TakeErrors();
}

TEST_F(BattlePresentationTest, ADragPushesByTheQuarterOfItsAngleFromTheDiagonal) {
    // Without a battle camera the unit stands at the screen's origin, so the click is the drag's offset.
    const Ref<engine::Transform> unit = SceneObject::Create("Unit")->GetTransform();
    const Vec3 up(0, 1, 0), down(0, -1, 0), right(1, 0, 0), left(-1, 0, 0);
    struct Case {
        Vec2 click;
        Vec3 direction;
    };
    // The diagonals split the plane into quarters. Sideways drags give their own direction, but a
    // drag towards positive y gives down and one towards negative y gives up. The edges matter:
    // (3, 3) and (-1, 1) on the upper diagonals belong to down, while (-1, -1) and (1, -1) belong
    // to left and right. (-0.5, -1) is steeper than its diagonal and so gives up. No offset gives
    // no direction.
    for (const auto& [click, direction] :
         {Case{{3, 3}, down}, Case{{-1, 1}, down}, Case{{0, 1}, down}, Case{{-1, 0}, left}, Case{{-1, -1}, left},
          Case{{1, -1}, right}, Case{{1, 0}, right}, Case{{0, -1}, up}, Case{{-0.5f, -1}, up},
          Case{{0, 0}, Vec3(0, 0, 0)}}) {
        SCOPED_TRACE(testing::Message() << click.x << ", " << click.y);
        EXPECT_EQ(BattleUtils::TransferClickAngleToDir(unit, click), direction);
    }
    EXPECT_EQ(BattleUtils::TransferClickAngleToDir(nullptr, Vec2(1, 1)), Vec3(0, 0, 0));
}

TEST_F(BattlePresentationTest, AllFourArrowsAreShownAndOnlyTheAppointedOnesCanPush) {
    // A board without a phase machine: node 1 of the own side can be pushed up, down and left, not right.
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::None, false);
    data->InitBattleField();
    // Discards what setting up the board logged, which is not the subject here.
    TakeErrors();
    const Vec3 up(0, 1, 0), down(0, -1, 0), right(1, 0, 0), left(-1, 0, 0);
    struct Case {
        int32_t appointed;
        std::vector<bool> canPush;  // up, down, right, left
    };
    // Appointment 0 leaves every possible direction open. 2 narrows them to down and 4 to left,
    // while 3 and 5 leave nothing to push. The four events are sent in each case and only their
    // flags differ.
    for (const auto& [appointed, canPush] :
         {Case{0, {true, true, false, true}}, Case{2, {false, true, false, false}},
          Case{3, {false, false, false, false}}, Case{4, {false, false, false, true}},
          Case{5, {false, false, false, false}}}) {
        SCOPED_TRACE(appointed);
        std::vector<Vec3> directions;
        std::vector<bool> flags;
        const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test.arrow");
        scope->Listen<BattleEventShowPushArrow>([&](BattleEventShowPushArrow& evt) {
            EXPECT_TRUE(evt.pointer.IsEqualTo(BattlePosPointer(1, 1)));
            directions.push_back(evt.direction);
            flags.push_back(evt.canPush);
        });
        BattleUtils::ShowArrow(1, 1, appointed);
        // The handler refers to the two lists of this pass, so it has to be gone before they are
        // destroyed and the next pass listens under the same name.
        Scope::QVScope::Clear("globe.test.arrow");
        EXPECT_EQ(directions, (std::vector<Vec3>{up, down, right, left}));
        EXPECT_EQ(flags, canPush);
    }
    data->UnInitOnBattleEnd();
    TakeErrors();
}

TEST_F(BattlePresentationTest, NothingIsShownForAMissingVictimOrBoard) {
    // These calls return nothing to compare; the point is that they come back from null or empty
    // input.
    BattleUtils::PlayHitSound(nullptr);
    BattleUtils::PlayHitEfx(nullptr);
    BattleUtils::AddAOETargetId({}, BattlePosPointer(1, 0), BattlePosPointer(2, 0), nullptr);
    BattlePosPointer pointer(1, 0);
    EXPECT_EQ(BattleUtils::CastArrowTrans(pointer, true), nullptr);
    EXPECT_FALSE(BattleUtils::IfHandCardSceneNode(nullptr));
    BattleUtils::RefreshCardDataByAction(nullptr);
    EXPECT_FALSE(BattleUtils::IfWaitForAllSubCo());
}

/// A round's fight being played, in which the presentation looks ahead at the actions still to come.
class BattleLookAheadTest : public testing_support::GameFixture {
protected:
    using AttackType = Protocol::Action::AttackType;

    BattleLookAheadTest() {
        // Skill 21 lists buffer 9, which has no row, before buffer 2 with the additional attack,
        // so a search must skip the unknown one and go on. Skill 20 leads only to the restoring
        // buffer 3.
        testing_support::InstallTables(
            {{"Skills", R"({ ID = 20, Buffers = { 3 } }, { ID = 21, Buffers = { 9, 2 } })"},
             {"Buffers", R"({ ID = 2, ActiveEffect = "AdditionalAttack" }, { ID = 3, ActiveEffect = "RestoreHP" })"},
             {"PassiveSkills", R"({ ID = 30, PassiveEffectType = "Burnt" }, { ID = 31, PassiveEffectType = "Haste" },
                                  { ID = 32, PassiveEffectType = "BloodThirty" })"}});
        testing_support::LoadTables();
        // The look-ahead asks the singleton for its record, so this record must be the current
        // one, and in the acting phase, for the list filled by Play to be the one that is read.
        BattleDataManager::Ins()->SetBattleData(record);
        record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_NORMALROUND_ACT;
        actions = record->safeGetNormalRoundDataByServerRoundNum(1)->ActActionList;
    }
    ~BattleLookAheadTest() override {
        // Detached before it goes back to the pool; otherwise the manager would go on pointing at
        // a record that may already serve someone else.
        BattleDataManager::Ins()->SetBattleData(nullptr);
        record->ReturnToPool();
    }

    // Builds an action whose pointer list holds only the attacker. With passive set, the skill id
    // names a row of PassiveSkills instead of Skills.
    static Ref<ClientAction> Act(AttackType type, BattlePosPointer attacker = BattlePosPointer::INVALID_POINTER,
                                 int32_t skillId = 0, bool passive = false) {
        Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
        action->actionType = type;
        action->mListPtrs = {attacker};
        action->SkillId = skillId;
        action->IsPassive = passive;
        return action;
    }
    // The meaning of bufferId depends on the action: for a passive one it holds a passive skill
    // such as 30, otherwise a buffer row such as 3.
    static Ref<ClientAction> HitOn(Ref<ClientAction> action, BattlePosPointer field, int32_t bufferId) {
        Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
        hit->fieldPointer = field;
        hit->bufferId = bufferId;
        action->mListHitInfos->push_back(hit);
        return action;
    }
    /// The action now being played, then those still to come.
    void Play(std::vector<Ref<ClientAction>> following) {
        actions->Value()->clear();
        actions->Value()->push_back(Act(AttackType::Attack));
        for (Ref<ClientAction>& action : following) actions->Value()->push_back(std::move(action));
        // Index 0 is the filler attack being played, so 1 is the first action still to come and
        // the place where a look-ahead begins.
        actions->SetCurPlayIndex(1);
    }

    const Ref<QVBattleData> record = MemObjPool<QVBattleData>::GetObj();
    Ref<QVActionList> actions;
};

TEST_F(BattleLookAheadTest, AHeroIsReallyDeadUnlessALaterSkillOfTheRoundSavesIt) {
    const BattlePosPointer hero(2, BattleDataManager::Ins()->HERO_NODE_INDEX);
    const BattlePosPointer other(1, BattleDataManager::Ins()->HERO_NODE_INDEX);
    const auto end = [] { return Act(AttackType::RoundEndStep); };
    struct Case {
        const char* what;
        std::vector<Ref<ClientAction>> following;
        bool dead;
    };
    // Side 2's hero is saved only by a skill action that hits its own node before the round's end
    // step. Buffer 3 counts because it restores health. Among passives, 30 burns and does not
    // save, while 31 does. The same buffer 3 carried by a plain attack changes nothing.
    const Case cases[] = {
        {"nothing follows", {end()}, true},
        {"a restoring skill", {HitOn(Act(AttackType::Skill), hero, 3), end()}, false},
        {"a restoring skill on the other hero", {HitOn(Act(AttackType::Skill), other, 3), end()}, true},
        {"a restoring skill after the round's end", {end(), HitOn(Act(AttackType::Skill), hero, 3)}, true},
        {"a burning passive", {HitOn(Act(AttackType::Skill, {}, 0, true), hero, 30), end()}, true},
        {"another passive", {HitOn(Act(AttackType::Skill, {}, 0, true), hero, 31), end()}, false},
        {"a restoring hit of no skill", {HitOn(Act(AttackType::Attack), hero, 3), end()}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.following);
        EXPECT_EQ(BattleUtils::HeroRealDead(2), c.dead);
        // The look-ahead leaves the play where it was.
        EXPECT_EQ(actions->CurPlayIndex(), 1);
    }
}

TEST_F(BattleLookAheadTest, AnAttackerStaysForwardForALaterExtraAttackOrBloodThirstBeforeTheFieldWarning) {
    const BattlePosPointer attacker(1, 2);
    struct Case {
        const char* what;
        std::vector<Ref<ClientAction>> following;
        bool canBack;
    };
    // The attacker at (1, 2) waits only for its own later action: skill 21, found through its
    // second buffer, or passive 32. The same skill from (1, 3) does not hold it back, and neither
    // does anything behind the field warning.
    const Case cases[] = {
        {"nothing follows", {}, true},
        {"an additional attack", {Act(AttackType::Skill, attacker, 21)}, false},
        {"blood thirst", {Act(AttackType::Skill, attacker, 32, true)}, false},
        {"another unit's additional attack", {Act(AttackType::Skill, BattlePosPointer(1, 3), 21)}, true},
        {"a restoring skill", {Act(AttackType::Skill, attacker, 20)}, true},
        {"an additional attack after the field warning",
         {Act(AttackType::FieldWarn), Act(AttackType::Skill, attacker, 21)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.following);
        EXPECT_EQ(BattleUtils::IfAttackerCanBack(attacker), c.canBack);
        // The list is a static shared by all calls, so it must be left empty or the next
        // look-ahead would find actions of this one.
        EXPECT_TRUE(BattleUtils::nextActions->empty());
    }
}

}  // namespace
}  // namespace QVClient::Battle

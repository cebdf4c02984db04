/*
 * Feeds hand-built wire actions through BattleActionMerge::MergeActions and checks the
 * ClientAction objects that come out: their state tells which ones play together, their kind may
 * turn into a fly attack, and their cut-in may be skipped. A test calls Boot first, adds
 * StartBattle where fixed skill groups or units on the board matter, builds its input with Act and
 * runs Merge. The converted actions stay in the fixture's list, where Kinds, SkipsCutIn and At
 * read them, so those describe the latest Merge. Whether two skills are alike follows from the
 * small Lua tables.
 */
#include <vector>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/actions/battle_action_merge.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_board.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

using AttackType = Protocol::Action::AttackType;
using State = ClientAction::E_CLIENTACTIONSTATE;

// Skills 10 and 11 are alike: the same trigger, a damage buff each and one builder effect. Skill 12 is triggered
// otherwise, 13 summons and 14 moves a unit. Passives 20 and 21 share an effect type; 22 has another.
const std::map<std::string, std::string> kTables = {
    {"Skills", R"({ ID = 10, Trigger = 1, Buffers = { 1 }, SkillBuilderEffect = 5 },
                 { ID = 11, Trigger = 1, Buffers = { 1, 1 }, SkillBuilderEffect = 5 },
                 { ID = 12, Trigger = 2, Buffers = { 1 }, SkillBuilderEffect = 5 },
                 { ID = 13, Trigger = 1, Buffers = { 2 }, SkillBuilderEffect = 6 },
                 { ID = 14, Trigger = 1, Buffers = { 3 }, SkillBuilderEffect = 6 })"},
    {"Buffers", R"({ ID = 1, ActiveEffect = 1 }, { ID = 2, ActiveEffect = 7 }, { ID = 3, ActiveEffect = 15 })"},
    {"PassiveSkills", R"({ ID = 20, PassiveEffectType = 3 }, { ID = 21, PassiveEffectType = 3 },
                        { ID = 22, PassiveEffectType = 4 })"},
};

// Keeps the result list and a flag for a started battle, so that the destructor can undo just what
// the test set up. The managers are reached through shared instances, so state left in them could
// reach the next test.
class ActionMergeTest : public testing_support::ScriptFixture {
protected:
    // Tables and scripts are loaded before BattleActionMerge starts, and a test's `script` runs
    // after the kHearingEventer text. With side 1 as the player's own, wire sides 1 and 2 come out
    // as client sides 1 and 2, so input and expectation can use the same numbers.
    void Boot(std::string_view script = "") {
        BootScript(kTables, std::string(kHearingEventer) + std::string(script));
        BattleDataManager::Ins()->SetMyRealSide(1);
        BattleActionMerge::Ins()->InitOnBattleStart();
    }

    ~ActionMergeTest() override {
        BattleActionMerge::Ins()->UnInitOnBattleEnd();
        // The list came from MemObjPool and goes back there; it is still null in a test that never
        // called Merge.
        if (list) list->ReturnToPool();
        // Tests that only call Boot never started these managers, so they are ended only after
        // StartBattle.
        if (battleStarted) {
            BattleDataManager::Ins()->UnInitOnBattleEnd();
            EntityManager::Ins()->UnInitOnBattleEnd();
            TimingMgr::Ins()->UnInitOnBattleEnd();
            TakeErrors();
        }
    }

    /// A battle with a board, whose skill group 5 is a fixed one.
    void StartBattle() {
        // Installed before the managers start, so the group list is there whenever they read it.
        // Skills 10, 11 and 12 name group 5 as their SkillBuilderEffect; 13 and 14 name group 6,
        // which is not in the list.
        testing_support::InstallDataFile("Config/BattleFixedSkillGroupList.json",
                                         std::string_view(R"({"idList": [5]})"));
        TimingMgr::Ins()->InitOnBattleStart();
        BattleDataManager::Ins()->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::FAVORCHALLENGE, false);
        BattleDataManager::Ins()->InitOnBattleStart();
        battleStarted = true;
        // Drops the errors logged while the battle starts, so that they don't mix with those of
        // the merge under test.
        TakeErrors();
    }

    /// A unit standing at (side, index), whose card flies at `flyLayer`.
    static void PlaceUnit(int32_t side, int32_t index, int32_t flyLayer) {
        // A board position leads to a card in two steps: the slot holds the entity, and the
        // entity's id is the key of the card in BattleDataManager. Both links are needed before an
        // attack from this position can be found to come from a flying unit.
        const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
        card->SetFlyLayer(flyLayer);
        BattleDataManager::Ins()->RegisterZRCard(unit->EntityId(), card);
        BattlePosPointer place(side, index);
        BattleDataManager::Ins()->BattleFullField()->GetSlot(place)->SetMainEntity(unit);
    }

    // The kinds after the merge, in list order. Merge must have run before, as `list` is null
    // until then.
    std::vector<AttackType> Kinds() const {
        std::vector<AttackType> kinds;
        for (const auto& action : *list->Value()) kinds.push_back(action->actionType);
        return kinds;
    }

    // Has one entry for every action, not just for skills, so the positions match those of the
    // merged input.
    std::vector<bool> SkipsCutIn() const {
        std::vector<bool> skips;
        for (const auto& action : *list->Value()) skips.push_back(action->IsSkipCutin);
        return skips;
    }

    bool battleStarted = false;

    // A position as the server sends it. Side 0 serves for an action without a real place: it
    // converts to a pointer that is not valid.
    static Ref<Protocol::Battlefield> Place(int32_t side, int32_t index) {
        auto place = Make<Protocol::Battlefield>();
        place->side = side;
        place->index = index;
        return place;
    }

    /// A wire action of `type` by the unit at (side, index), with one hit per (buff, side, index) entry.
    static Ref<Protocol::Action> Act(AttackType type, int32_t skill, int32_t side, int32_t index, bool passive = false,
                                     std::vector<std::tuple<int32_t, int32_t, int32_t>> hits = {}) {
        auto action = Make<Protocol::Action>();
        action->attackType = type;
        action->skillId = skill;
        action->isPassive = passive;
        // b1 is the acting unit. The second position of the action is left unset, so its victim
        // pointer stays invalid after the conversion.
        action->b1 = Place(side, index);
        // The buff id of a hit matters as much as its place: a summoning or moving buff that lands
        // on the next attacker's position stops a merge.
        for (auto [buff, hitSide, hitIndex] : hits) {
            auto hit = Make<Protocol::Hit>();
            hit->bufferId = buff;
            hit->field = Place(hitSide, hitIndex);
            action->hits->push_back(hit);
        }
        return action;
    }

    std::vector<State> Merge(const std::vector<Ref<Protocol::Action>>& actions, int32_t round = 1) {
        // One list serves all Merge calls of a test. MergeActions replaces its content, so a
        // second call returns states for its own actions alone.
        if (!list) list = MemObjPool<QVActionList>::GetObj();
        BattleActionMerge::Ins()->MergeActions(actions, round, list);
        std::vector<State> states;
        // The states are copied out, while the actions themselves stay in `list` for At, Kinds and
        // SkipsCutIn.
        for (const auto& action : *list->Value()) states.push_back(action->ActionState);
        return states;
    }

    Ref<ClientAction> At(size_t i) const { return list->Value()->at(i); }

    // Null until the first Merge, then kept for the rest of the test.
    Ref<QVActionList> list;
};

// Short names that let an expected row read like a pattern. The first action of a merged run keeps
// N; the ones that join it get U or T, so {N, U, U} is one run of three and {N, N, N} is no merge
// at all.
constexpr State N = State::NOTPLAYED;
constexpr State U = State::MERGE_SAMEUNIT;
constexpr State T = State::MERGE_SAMETYPE;

TEST_F(ActionMergeTest, AnEmptyRoundIsConfirmedByTheServer) {
    Boot();
    EXPECT_TRUE(Merge({}).empty());
    // With nothing to play, the play index is already at the confirmed mark instead of waiting at
    // a first action.
    EXPECT_EQ(list->CurPlayIndex(), QVActionList::SERVER_CONFIRMED);
}

TEST_F(ActionMergeTest, ActionsAreConvertedToTheClientsSidesInOrder) {
    Boot();
    // The skill is put second in the round although it is built first, so its expected Index is 1.
    auto skill = Act(AttackType::Skill, 10, 2, 3, false, {{1, 1, 4}});
    skill->hits->at(0)->abilitie = Make<Protocol::Abilitie>();
    skill->hits->at(0)->abilitie->atk = 6;
    skill->hits->at(0)->hurt = -3;
    skill->hits->at(0)->card = Make<Protocol::CardRelated>();
    skill->hits->at(0)->card->uid = 57;
    skill->hits->at(0)->card->cid = 4001;
    skill->hits->at(0)->card->cost = 2;
    skill->hits->at(0)->card->isMaterialized = true;
    skill->hits->at(0)->card->locationStatus = Protocol::LocationStatus::ENTER_HAND;
    skill->talk = Make<Protocol::Talk>();
    skill->talk->field = Place(2, 3);
    skill->talk->talkIDs->assign({81, 82});
    auto hero = Make<Protocol::HeroInfo>();
    hero->side = 1;
    hero->curMana = 4;
    skill->heros->push_back(hero);
    // Comes from side 0 and has neither hits nor talk, which covers the conversion of absent
    // parts: both pointers are invalid and the talk stays null.
    auto attack = Act(AttackType::Attack, 0, 0, 1);

    Merge({attack, skill}, 4);
    Ref<ClientAction> first = At(0);
    EXPECT_EQ(first->Index, 0);
    EXPECT_EQ(first->Round, 4);
    EXPECT_FALSE(first->AttackerPointer().IsValid());
    EXPECT_FALSE(first->VictimPointer().IsValid());
    EXPECT_EQ(first->talk, nullptr);

    Ref<ClientAction> second = At(1);
    EXPECT_EQ(second->Index, 1);
    EXPECT_EQ(second->SkillId, 10);
    EXPECT_EQ(second->AttackerPointer().ClientSide(), 2);
    EXPECT_EQ(second->AttackerPointer().Index(), 3);
    ASSERT_EQ(second->HitInfos()->size(), 1u);
    const auto& hit = second->HitInfos()->at(0);
    EXPECT_EQ(hit->fieldPointer.ClientSide(), 1);
    EXPECT_EQ(hit->abilitie->atk, 6);
    // The converted ability remembers which action it came from, as a pair of round and index:
    // round 4 was passed to Merge, and the skill stands at index 1.
    EXPECT_TRUE(hit->abilitie->IndexPtr.EqualTo(ActionIndexPtr(4, 1)));
    // The text shows how the wire fields map: `field` becomes b2, `hurt` becomes HitVal and
    // `isMaterialized` becomes IsBorn. b1 prints -1 for side and index because the hit was given
    // no such position. The spelling "Locatioin" is part of the expected output.
    EXPECT_EQ(
        hit->ToString(),
        "HitInfo: b1: Side : -1, Index : -1 | b2: Side : 1, Index : 4 | BufferId: 1 | HitVal: -3 | Card: BattleCard "
        "uid: 57 | cid: 4001 | Cost: 2 | IsBorn: True | Locatioin: ENTER_HAND");
    // A hit without a card must still print, with a marker in place of the card's fields.
    hit->card.reset();
    EXPECT_EQ(hit->ToString(),
              "HitInfo: b1: Side : -1, Index : -1 | b2: Side : 1, Index : 4 | BufferId: 1 | HitVal: -3 | "
              "Card: CardIsNull");
    ASSERT_NE(second->talk, nullptr);
    EXPECT_EQ(second->talk->field.ClientSide(), 2);
    EXPECT_EQ(second->talk->talkIDs, (std::vector<int32_t>{81, 82}));
    ASSERT_EQ(second->HeroActionInfos()->size(), 1u);
    EXPECT_EQ(second->HeroActionInfos()->at(0).HeroSide(), 1);
    EXPECT_EQ(second->HeroActionInfos()->at(0).curMana, 4);
}

TEST_F(ActionMergeTest, SkillsOfOneUnitMergeIntoTheFirstOfTheirRun) {
    Boot();
    // The second and third skill both join the run that the first one opened, so the first stays N
    // and the run is not split into pairs.
    EXPECT_EQ(
        Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 10, 1, 0)}),
        (std::vector<State>{N, U, U}));
    // Any other action between two skills keeps them apart.
    EXPECT_EQ(
        Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Attack, 0, 1, 0), Act(AttackType::Skill, 10, 1, 0)}),
        (std::vector<State>{N, N, N}));
}

TEST_F(ActionMergeTest, AlikeSkillsOfDifferentUnitsPlayAsAChain) {
    Boot();
    // Skills 10 and 11 differ in id and in their number of buffs, but trigger, buff effect and
    // builder effect agree, and that is enough. The third caster stands on the other side, which
    // doesn't matter either.
    EXPECT_EQ(
        Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 11, 1, 1), Act(AttackType::Skill, 10, 2, 2)}),
        (std::vector<State>{N, T, T}));
    // Each action points to the next one and not back to the first, so the whole chain is reached
    // by following the links from action 0 until null.
    EXPECT_EQ(At(0)->parllelPlayedAction, At(1));
    EXPECT_EQ(At(1)->parllelPlayedAction, At(2));
    EXPECT_EQ(At(2)->parllelPlayedAction, nullptr);

    // Another trigger, or a unit on the hero-skill node, never merges.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 12, 1, 1)}), (std::vector<State>{N, N}));
    // Index 99 is the hero-skill node. Unit and skill are the same here and would give {N, U} on
    // an ordinary position, so the position alone decides.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 10, 1, 99), Act(AttackType::Skill, 10, 1, 99)}),
              (std::vector<State>{N, N}));
}

TEST_F(ActionMergeTest, PassivesMergeOnlyWithPassivesOfTheirEffectType) {
    Boot();
    // The ids differ, so the shared PassiveEffectType 3 makes the match. One unit casts both,
    // which gives U rather than T.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 20, 1, 0, true), Act(AttackType::Skill, 21, 1, 0, true)}),
              (std::vector<State>{N, U}));
    EXPECT_EQ(Merge({Act(AttackType::Skill, 20, 1, 0, true), Act(AttackType::Skill, 22, 1, 0, true)}),
              (std::vector<State>{N, N}));
    // A passive and an active skill are tried in both orders, since the check compares an action
    // with the one before it.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 20, 1, 0, true), Act(AttackType::Skill, 10, 1, 0)}),
              (std::vector<State>{N, N}));
    EXPECT_EQ(Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 20, 1, 0, true)}),
              (std::vector<State>{N, N}));
}

TEST_F(ActionMergeTest, ASkillThatSummonsOrMovesOntoTheNextAttackerKeepsThemApart) {
    Boot();
    // Unit (1, 2) is summoned by the first skill, then casts.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 13, 1, 0, false, {{2, 1, 2}}), Act(AttackType::Skill, 13, 1, 2)}),
              (std::vector<State>{N, N}));
    // Moved onto (1, 2).
    EXPECT_EQ(Merge({Act(AttackType::Skill, 14, 1, 0, false, {{3, 1, 2}}), Act(AttackType::Skill, 14, 1, 2)}),
              (std::vector<State>{N, N}));
    // A summon elsewhere does not.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 13, 1, 0, false, {{2, 2, 4}}), Act(AttackType::Skill, 13, 1, 2)}),
              (std::vector<State>{N, T}));
}

TEST_F(ActionMergeTest, ASkillWithoutARowIsLoggedAndStandsAlone) {
    Boot();
    // Skill 404 is missing from the Skills table, so there is nothing to compare and both actions
    // keep N.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 404, 1, 1)}), (std::vector<State>{N, N}));
    EXPECT_TRUE(TakeError(" CheckSkillMerge Failed! 404"));
}

TEST_F(ActionMergeTest, TheScriptsMayAllowAMergeAndTurnATypeMergeIntoAUnitMerge) {
    // The first function answers true for skill 12 alone, the second refuses skill 11 alone, and
    // the third name holds a number instead of a function.
    Boot(R"lua(
        BattleActionMerge = {}
        function BattleActionMerge.LuaCheckSkillCanMergeOverride(a, b) return a ~= nil and b.SkillId == 12 end
        function BattleActionMerge.LuaCheckSameTypeOverride(a, b) return b.SkillId ~= 11 end
        BattleActionMerge.LuaCheckPassiveMerge = 5
    )lua");
    // Skills 10 and 12 have triggers 1 and 2, so the built-in check refuses them. The script's
    // true overrules that, and the second function accepts skill 12 as a type merge.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 12, 1, 1)}), (std::vector<State>{N, T}));
    // Refused as a type merge, and the two skills share a builder group.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 11, 1, 1)}), (std::vector<State>{N, U}));
    // A path that holds no function leaves the built-in answer.
    EXPECT_EQ(Merge({Act(AttackType::Skill, 20, 1, 0, true), Act(AttackType::Skill, 21, 1, 0, true)}),
              (std::vector<State>{N, U}));

    // Ending the battle drops the script overrides: the pair that just gave {N, T} is refused
    // again by its triggers. The destructor makes this call once more, so it must bear being
    // repeated.
    BattleActionMerge::Ins()->UnInitOnBattleEnd();
    EXPECT_EQ(Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Skill, 12, 1, 1)}), (std::vector<State>{N, N}));
}

TEST_F(ActionMergeTest, LaterSkillsOfAFixedGroupSkipTheirCutInUntilTheNextFieldWarning) {
    Boot();
    StartBattle();
    // Skill 10 is of the fixed group 5, skill 13 of the group 6.
    Merge({Act(AttackType::Skill, 10, 1, 0), Act(AttackType::Attack, 0, 1, 0), Act(AttackType::Skill, 10, 1, 1),
           Act(AttackType::FieldWarn, 0, 0, 0), Act(AttackType::Skill, 13, 1, 3), Act(AttackType::Skill, 10, 1, 2),
           Act(AttackType::Skill, 13, 1, 4), Act(AttackType::Skill, 10, 1, 4)});
    EXPECT_EQ(SkipsCutIn(), (std::vector<bool>{false, false, true, false, false, false, false, true}));
}

TEST_F(ActionMergeTest, AFlyingUnitsAttackPairsWithTheFacingUnitsAttackWithinOneStretch) {
    Boot();
    StartBattle();
    // Units face each other when they share an index on opposite sides, so (1, 2) faces (2, 2).
    // Only the first of these three has a fly layer above 0.
    PlaceUnit(1, 2, 1);
    PlaceUnit(2, 2, 0);
    PlaceUnit(1, 3, 0);
    constexpr AttackType A = AttackType::Attack;
    constexpr AttackType F = AttackType::FlyAttack;
    constexpr AttackType W = AttackType::FieldWarn;
    // The facing unit's attack later in the stretch, or earlier in it.
    Merge({Act(A, 0, 1, 2), Act(A, 0, 1, 0), Act(A, 0, 2, 2)});
    EXPECT_EQ(Kinds(), (std::vector<AttackType>{F, A, F}));
    // The pair is found from either end, and a dual attack counts as an attack and is turned into
    // a fly attack too.
    Merge({Act(A, 0, 2, 2), Act(AttackType::DualAttack, 0, 1, 2)});
    EXPECT_EQ(Kinds(), (std::vector<AttackType>{F, F}));
    // A field warning between them, or a unit on the ground, keeps the attacks as they are.
    Merge({Act(A, 0, 1, 2), Act(W, 0, 0, 0), Act(A, 0, 2, 2)});
    EXPECT_EQ(Kinds(), (std::vector<AttackType>{A, W, A}));
    Merge({Act(A, 0, 1, 3), Act(A, 0, 2, 3)});
    EXPECT_EQ(Kinds(), (std::vector<AttackType>{A, A}));
    // An attack already paired pairs no second time.
    Merge({Act(A, 0, 1, 2), Act(A, 0, 2, 2), Act(A, 0, 1, 2)});
    EXPECT_EQ(Kinds(), (std::vector<AttackType>{F, F, A}));
}

TEST_F(ActionMergeTest, BuffTypesAgreeWhenEveryBuffHasTheFirstOnesEffect) {
    Boot();
    auto merge = BattleActionMerge::Ins();
    // Starts as Damage so that the None expected for an empty list shows that the method writes
    // its output even then.
    Table::ActiveEffect type = Table::ActiveEffect::Damage;
    EXPECT_TRUE(merge->CheckSameBuffType({}, type));
    EXPECT_EQ(type, Table::ActiveEffect::None);
    EXPECT_TRUE(merge->CheckSameBuffType({1, 1}, type));
    EXPECT_EQ(type, Table::ActiveEffect::Damage);
    // On a mismatch the output still holds the effect of the first buff, so a caller has to look
    // at the return value and not at `type` alone.
    EXPECT_FALSE(merge->CheckSameBuffType({1, 2, 1}, type));
    EXPECT_EQ(type, Table::ActiveEffect::Damage);
    // A buff without a row disagrees, wherever it stands.
    EXPECT_FALSE(merge->CheckSameBuffType({99}, type));
    EXPECT_EQ(type, Table::ActiveEffect::None);
    EXPECT_FALSE(merge->CheckSameBuffType({1, 99, 1}, type));
    EXPECT_EQ(type, Table::ActiveEffect::Damage);
}

}  // namespace
}  // namespace QVClient::Battle

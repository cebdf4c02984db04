// The skill acts against real tables, builders loaded from a bundle, the real sequence player and the bus.

#include <algorithm>

#include "act_fixture.h"
#include "battle/acts/main/battle_main_passive_skill.h"
#include "battle/acts/main/battle_main_skill_cast.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/side_player_data.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/cue_events.h"
#include "battle/scene/sequences/sequence_events.h"
#include "battle/scene/slot_events.h"
#include "support/game/bundle_data.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;
using ActionState = ClientAction::E_CLIENTACTIONSTATE;

// Buffs by what they do, and skills: 1 and 2 share a group, 3 has an area effect, 4 a popup; 30 burns, 31 heals.
constexpr int32_t kHeal = 10, kGive = 11, kGiveActive = 12, kMissingBuff = 99;
// These IDs must match the rows of Buffers in kTables, where ActiveEffect settles what a hit does;
// 19, for example, is the row with Move.
constexpr int32_t kControl = 18, kMove = 19, kGraveToDeck = 20, kCleanGrave = 21, kBackDeck = 22;
constexpr int32_t kDeckThrow = 13, kHandFromDeck = 14, kSilence = 15, kLayer = 16, kDefence = 17;
constexpr int32_t kDamage = 23, kGiantExit = 24, kDevour = 25;
// Rows 1 and 2 of Skills form a group because both name SkillBuilderEffect 7. Row 5 names neither
// a group effect nor a cast effect, so its hits land right at the cast's own hit point.
constexpr int32_t kSkillA = 1, kSkillB = 2, kAreaSkill = 3, kPopupSkill = 4, kLoneSkill = 5;
// Effects that strike once; the soft one plays no be-hit reactions.
constexpr int32_t kStrikeSkill = 27, kSoftSkill = 28;
// For a passive action the hit's buff ID is looked up in PassiveSkills and not in Buffers, so
// these two have their rows there. kMissingBuff has a row in neither table.
constexpr int32_t kBurn = 30, kRegenerate = 31;

// Rows of each table by table name. They are linked by ID and path: skill 20 names
// SkillBuilderEffect 9, whose BuilderPath "Skill/Group" is the name of an asset that SetUp puts in
// the bundle. Row 11 points to "Skill/Nowhere", which has no asset, and the test of a failed load
// depends on that. Several tests use the skill IDs 20 to 29 as plain numbers, so renumbering a row
// means changing those tests too.
const std::map<std::string, std::string> kTables = {
    {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" }, { Key = "BeginDelayTime", Value = "0.5" },
                         { Key = "HugeExitSkillID", Value = "77" })"},
    {"Buffers", R"({ ID = 10, ActiveEffect = "RestoreHP" }, { ID = 11, ActiveEffect = "GiveAbilities" },
                   { ID = 12, ActiveEffect = "GiveAcitveAbilities" }, { ID = 13, ActiveEffect = "DeckThrow" },
                   { ID = 14, ActiveEffect = "HandChangeFromDeck" }, { ID = 15, ActiveEffect = "Silence" },
                   { ID = 16, ActiveEffect = "ChangeLayer" }, { ID = 17, ActiveEffect = "DefChange" },
                   { ID = 18, ActiveEffect = "Control" }, { ID = 19, ActiveEffect = "Move" },
                   { ID = 20, ActiveEffect = "GraToDeck" }, { ID = 21, ActiveEffect = "CleanGra" },
                   { ID = 22, ActiveEffect = "BackDeck" }, { ID = 23, ActiveEffect = "Damage" },
                   { ID = 24, ActiveEffect = "HugeExit" }, { ID = 25, ActiveEffect = "Devour" })"},
    {"Skills", R"({ ID = 1, SkillBuilderEffect = 7 }, { ID = 2, SkillBuilderEffect = 7 },
                  { ID = 3, SkillBuilderEffect = 8, SkillCastEffect = "Skill/Area" },
                  { ID = 4, SkillBuilderEffect = 8, SkillCastEffect = "Skill/Popup" }, { ID = 5 },
                  { ID = 20, SkillBuilderEffect = 9, SkillCastEffect = "Skill/Wait" },
                  { ID = 21, SkillBuilderEffect = 9, SkillCastEffect = "Skill/Wait" },
                  { ID = 22, SkillBuilderEffect = 9, SkillCastEffect = "Skill/Area" },
                  { ID = 23, SkillBuilderEffect = 10 }, { ID = 24, ShowImmune = 1 },
                  { ID = 25, SkillBuilderEffect = 11 }, { ID = 26, SkillBuilderEffect = 12 },
                  { ID = 29, SkillCastEffect = "Skill/Paced" },
                  { ID = 27, SkillCastEffect = "Skill/Strike" }, { ID = 28, SkillCastEffect = "Skill/Soft" })"},
    {"SkillBuilderEffect", R"({ ID = 7, BuilderPath = "" }, { ID = 8, BuilderPath = "" },
                              { ID = 9, BuilderPath = "Skill/Group" }, { ID = 10, BuilderPath = "Skill/Cutin" },
                              { ID = 11, BuilderPath = "Skill/Nowhere" }, { ID = 12, BuilderPath = "Skill/Hide" })"},
    {"Cards", R"({ ID = 5 }, { ID = 6 }, { ID = 7 }, { ID = 8 }, { ID = 9 })"},
    {"PassiveSkills",
     R"({ ID = 30, PassiveEffectType = "Burnt", SkillCastEffect = "Skill/Popup" }, { ID = 31, PassiveEffectType = "Regenerate" },
                         { ID = 32, PassiveEffectType = "SpellRes" })"},
};

// One strike at 0.2 s in a sequence of 0.5 s. After a cast that strikes at 0.5 s this gives 0.7 s,
// the frame 42 that several tests expect at 60 frames a second.
constexpr const char* kEffective = R"({"$version": 1, "$type": "ActionSequence", "MaxLength": 0.5,
    "hitEventTotalCnt": 1, "hitEventInterval": [0.2],
    "seqEvents": [{"$type": "HitEvent", "EvtID": 0, "StartTime": 0.2, "Length": 0, "HitIndex": 0}]})";
// The group's effect strikes twice; its third interval is missing, which is logged and read as the default.
constexpr const char* kGroup = R"({"$version": 1, "$type": "ActionSequence", "MaxLength": 1.0,
    "hitEventTotalCnt": 2, "hitEventInterval": [0.2, 0.4, 0],
    "seqEvents": [{"$type": "HitEvent", "EvtID": 0, "StartTime": 0.2, "Length": 0, "HitIndex": 0},
                  {"$type": "HitEvent", "EvtID": 1, "StartTime": 0.6, "Length": 0, "HitIndex": 1}]})";
// The strikes of this sequence pace the spell effects of the skills in the group, so its times
// decide when a second skill may start.
constexpr const char* kGroupBuilder = R"({"$version": 1, "$type": "SpellEffectBuilder",
    "SeqDefine": {"SPELL_EFFECTIVE": "skill/group.asset.json"}})";
// The two entries differ in both blueprint and play time, so a test can tell which was chosen and
// how long it was waited for.
constexpr const char* kCutinBuilder = R"({"$version": 1, "$type": "SpellEffectBuilder",
    "ultraCutin": {"DEFAULT": {"blueprintPath": "Cutin/Normal", "playTime": 0.25},
                   "SPEEDUP": {"blueprintPath": "Cutin/Fast", "playTime": 0.1}},
    "SeqDefine": {"SPELL_EFFECTIVE": "skill/group.asset.json"}})";
// The group effect of a skill that hides the caster's deployment while it plays.
constexpr const char* kHideBuilder = R"({"$version": 1, "$type": "SpellEffectBuilder", "disappearDeploy": true,
    "SeqDefine": {"SPELL_EFFECTIVE": "skill/group.asset.json"}})";
// Its hits come 0.6 s apart, longer than its effect's half-second sequence.
constexpr const char* kPacedBuilder = R"({"$version": 1, "$type": "SpellEffectBuilder",
    "hitWaitInterval": {"minInterval": 0.6, "maxInterval": 0.6},
    "SeqDefine": {"SPELL_EFFECTIVE": "skill/effective.asset.json"}})";
// A hero casts nothing for a skill that only heals.
constexpr const char* kGlobalBuilder = R"({"$version": 1, "$type": "GlobalBuilder",
    "castSeqPlayFilter": ["RestoreHP"]})";
// It has a length but no strike, so it adds an ending to the play events without adding a hit
// event.
constexpr const char* kHit = R"({"$version": 1, "$type": "ActionSequence", "MaxLength": 0.2, "seqEvents": []})";

// Builds the JSON of a spell effect. Each effect made here shares the same effective and hit
// sequences, so a difference between two of them comes from effectType or playHitEfx alone. Both
// arguments are pasted in unescaped and must be plain enum names.
std::string EffectBuilder(const char* type, const char* playHitEfx = "YES") {
    return std::string(R"({"$version": 1, "$type": "SpellEffectBuilder", "effectType": ")") + type +
           R"(", "playHitEfx": ")" + playHitEfx +
           R"(", "SeqDefine": {"SPELL_EFFECTIVE": "skill/effective.asset.json", "SPELL_HIT": "skill/hit.asset.json"}})";
}

// Makes a sequence of the given length in seconds. Without hitAt it holds no strike, which suits
// idle, flinch and exit sequences, and also a cast that is meant to keep its act waiting.
Ref<ActionSequence> Sequence(float length, std::optional<float> hitAt = std::nullopt) {
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->SetName("test.cast");
    sequence->MaxLength = length;
    if (hitAt) {
        Ref<HitEvent> hit = Make<HitEvent>();
        hit->StartTime = *hitAt;
        sequence->seqEvents.push_back(hit);
        // The count is stored apart from the events, so it has to be set along with the pushed
        // strike.
        sequence->hitEventTotalCnt = 1;
    }
    return sequence;
}

// Sets up tables, a bundle of effects and recorders for the events that skills send. A test stands
// units on the board, adds actions with Skill(), adjusts them, and then starts Walk() and steps
// through frames. The recorders grow while frames run, so the frame in which one of them first
// holds an entry is the frame in which the effect happened.
class SkillActsTest : public ActFixture {
protected:
    void SetUp() override {
        ActFixture::SetUp();
        // The table texts have to be installed before LoadTables can read them.
        testing_support::InstallTables(kTables);
        testing_support::LoadTables();
        // The virtual call is made here and not in a constructor, where a derived fixture's
        // override would not be reached.
        std::vector<testing_support::TestAsset> assets = MoreAssets();
        // The first string is the name that SkillCastEffect and BuilderPath use in the tables, and
        // the second is the path that a builder's SeqDefine uses. Sequences are therefore found by
        // path and builders by name.
        assets.insert(assets.end(), {{"Skill/Area", "skill/area.asset.json", EffectBuilder("AOE")},
                                     {"Skill/Strike", "skill/strike.asset.json", EffectBuilder("NORMAL")},
                                     {"Skill/Soft", "skill/soft.asset.json", EffectBuilder("NORMAL", "NO")},
                                     {"Skill/Popup", "skill/popup.asset.json", EffectBuilder("POPUP")},
                                     {"Skill/Wait", "skill/wait.asset.json",
                                      R"({"$version": 1, "$type": "SpellEffectBuilder", "waitForHitEvent": true,
                                            "SeqDefine": {"SPELL_EFFECTIVE": "skill/effective.asset.json"}})"},
                                     {"Skill/Group", "skill/groupbuilder.asset.json", kGroupBuilder},
                                     {"Skill/Cutin", "skill/cutin.asset.json", kCutinBuilder},
                                     {"Skill/Hide", "skill/hide.asset.json", kHideBuilder},
                                     {"Skill/Paced", "skill/paced.asset.json", kPacedBuilder},
                                     {"", "skill/group.asset.json", kGroup},
                                     {"", "skill/effective.asset.json", kEffective},
                                     {"", "skill/hit.asset.json", kHit}});
        // A fixture that brings its own global builder keeps it; the others get the one whose cast filter heals.
        const bool ownGlobal = std::any_of(assets.begin(), assets.end(), [](const testing_support::TestAsset& asset) {
            return asset.name == "Card/GlobalBuilder/GlobalBuilder";
        });
        if (!ownGlobal) {
            assets.push_back({"Card/GlobalBuilder/GlobalBuilder", "skill/global.asset.json", kGlobalBuilder});
        }
        testing_support::UseBundles({{"skills", assets}});
        heals = Hear<EventBattleHPChange>();
        buffs = Hear<EventBattleChangeBuff>();
        tips = Hear<EventHUDTipStatusShow>();
        seqHits = Hear<ActionSeqHitEvent>();
    }

    /// Further assets of the skills' bundle.
    virtual std::vector<testing_support::TestAsset> MoreAssets() { return {}; }

    /// An empty list again, with nothing heard.
    void Restart() {
        // The units on the board stay where they are; a case that needs a new one stands it there
        // again, and some tests count on where the case before left a unit.
        list->Value()->clear();
        // Clearing the entries does not move the play index, so it is set back separately; the
        // next walk would otherwise begin behind the new entries.
        list->SetCurPlayIndex(QVActionList::SERVER_CONFIRMED);
        // The vectors are emptied in place, because the listeners hold the same ones and would go
        // on filling the old vectors if these pointers were replaced.
        heals->clear();
        buffs->clear();
        tips->clear();
        seqHits->clear();
    }

    /// A unit whose cast strikes halfway through its one second.
    Ref<Entity> Caster(BattlePosPointer at) {
        // The cast lasts 60 frames and strikes at frame 30, which is where the expected values of
        // 30 in the tests come from.
        Ref<CreatureBuilder> builder = Make<CreatureBuilder>();
        builder->SeqDefine[Tag::IDLE] = Sequence(1);
        // The idle sequence loops so that the unit has something to play for as long as a test
        // runs.
        builder->SeqDefine[Tag::IDLE]->DefaultWrapMode = ActionSequence::WrapMode::Loop;
        builder->SeqDefine[Tag::CAST] = Sequence(1, 0.5f);
        return Stand(at, builder);
    }
    // A target has no cast and its idle sequence has no strike, so it adds no entries to seqHits.
    Ref<Entity> Target(BattlePosPointer at) {
        Ref<CreatureBuilder> builder = Make<CreatureBuilder>();
        builder->SeqDefine[Tag::IDLE] = Sequence(1);
        return Stand(at, builder);
    }

    // Adds a skill action with one hit for each pair of buff and target. The order of the pairs is
    // the order in HitInfos(), so a test can reach the second pair as HitInfos()->at(1). The
    // action is returned for the things that few tests need, such as a card, a state or a start
    // position, and these must be set before the walk begins.
    Ref<ClientAction> Skill(BattlePosPointer attacker, int32_t skillId,
                            std::vector<std::pair<int32_t, BattlePosPointer>> hits, bool passive = false) {
        // The second position is a placeholder. Tests of moves, cards and decks overwrite it
        // through mListPtrs[1], which needs an entry to exist there.
        Ref<ClientAction> action = Add(AttackType::Skill, {attacker, BattlePosPointer::INVALID_POINTER});
        action->SkillId = skillId;
        action->IsPassive = passive;
        for (auto [buff, target] : hits) {
            Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
            hit->bufferId = buff;
            // The same value turns up as hpChangeValue in the health events, both for heals and
            // for losses.
            hit->HitValue = 3;
            hit->attackerPointer = attacker;
            hit->fieldPointer = target;
            // Each hit gets an object of its own, so a test can tell by identity whose abilities
            // an event carries.
            hit->abilitie = MemObjPool<BattleActionAbilities>::GetObj();
            action->HitInfos()->push_back(hit);
        }
        return action;
    }

    // Shared with the listeners that Hear() registers; SetUp fills these four again for each test.
    std::shared_ptr<std::vector<EventBattleHPChange>> heals;
    std::shared_ptr<std::vector<EventBattleChangeBuff>> buffs;
    std::shared_ptr<std::vector<EventHUDTipStatusShow>> tips;
    std::shared_ptr<std::vector<ActionSeqHitEvent>> seqHits;
    // The first number is the side and the second the place on it: the caster and its ally are on
    // side 1, the four foes on side 2.
    const BattlePosPointer caster{1, 1}, ally{1, 2}, foeA{2, 0}, foeB{2, 1}, foeC{2, 3}, foeD{2, 4};
};

TEST_F(SkillActsTest, TheWalkChoosesTheSkillActByStateAndPassiveFlag) {
    struct Case {
        const char* what;
        ActionState state;
        bool passive;
        int32_t buff;
        size_t heals, buffs;
    };
    // The counts tell the acts apart. The act for MERGE_SAMEUNIT handles hits that give abilities,
    // so kGive yields one buff event there and kHeal yields nothing. The last two states play
    // nothing at all.
    for (const Case& c :
         {Case{"a passive heal", ActionState::NOTPLAYED, true, kRegenerate, 1, 0},
          Case{"an ability merged into its unit's skill", ActionState::MERGE_SAMEUNIT, false, kGive, 0, 1},
          Case{"a merged heal shows nothing", ActionState::MERGE_SAMEUNIT, false, kHeal, 0, 0},
          Case{"played by the action it joined", ActionState::MERGE_SAMETYPE, false, kHeal, 0, 0},
          Case{"already played", ActionState::PLAYED, true, kRegenerate, 0, 0}}) {
        SCOPED_TRACE(c.what);
        Restart();
        Caster(caster);
        // A passive's skill ID is also its row in PassiveSkills, so the buff ID serves as both.
        const Ref<ClientAction> action = Skill(caster, c.passive ? c.buff : kLoneSkill, {{c.buff, ally}}, c.passive);
        // The walk reads the state when it reaches the action, so it is set before Walk().
        action->MarkState(c.state);
        FramesUntilDone(Walk());
        EXPECT_EQ(heals->size(), c.heals);
        EXPECT_EQ(buffs->size(), c.buffs);
    }
}

TEST_F(SkillActsTest, TheHealShowsAtTheCastersHitPointAndTheActGoesBackAfterwards) {
    const Ref<Entity> unit = Caster(caster);
    Target(ally);
    // The act is started directly and not through the walk, because the test needs the act itself
    // to see it return to its pool.
    const Ref<BattleMainSkillCast> act =
        BattleAPI::PlayFiber<BattleMainSkillCast>(Skill(caster, kLoneSkill, {{kHeal, ally}}), list, false);
    // The handle is taken while the act is running; afterwards the act has gone back to the pool
    // and no longer stands for this run.
    const RoutineHandle walk = act->CurrentHandler();
    // Twenty frames are a third of a second, short of the strike at half a second.
    Frames(20);
    EXPECT_TRUE(heals->empty()) << "the cast has not struck yet";
    EXPECT_EQ(unit->CurPlayingSeqTag(), Tag::CAST);
    const int frames = FramesUntilDone(walk);
    ASSERT_EQ(heals->size(), 1u);
    EXPECT_EQ(heals->front().changeType, EventBattleHPChange::E_TYPE::ADD);
    EXPECT_TRUE(heals->front().posPointer.IsEqualTo(ally));
    EXPECT_EQ(heals->front().hpChangeValue, 3);
    // Fewer than 30 frames on top of the first 20 is less than the cast's 60, so the act does not
    // sit out the rest of the cast after its strike.
    EXPECT_LT(frames, 30);
    EXPECT_TRUE(tips->empty()) << "the skill reached its target";
    // The act returns to its pool a frame after its routine has ended.
    Frames();
    EXPECT_EQ(act->PoolSeqID(), 0u) << "the act is back in its pool";
    EXPECT_FALSE(act->mCoScope());
}

TEST_F(SkillActsTest, TheCasterCastsUnlessItIsCastingAlreadyOrTheSkillIsTheGiantsExit) {
    struct Case {
        const char* what;
        int32_t skill;
        bool casting;
        int strikesAt;
    };
    // 77 is the HugeExitSkillID in GlobalDefines. It and a caster that is already casting skip the
    // cast, so the heal is due at frame 0 and not at 30.
    for (const Case& c : {Case{"a cast", kLoneSkill, false, 30}, Case{"the giant's exit", 77, false, 0},
                          Case{"a caster still casting", kLoneSkill, true, 0}}) {
        SCOPED_TRACE(c.what);
        Restart();
        const Ref<Entity> unit = Caster(caster);
        Target(ally);
        // This cast begins together with the walk and would strike at frame 30 as well. A heal at
        // frame 0 therefore shows that the act does not wait for a cast it did not start.
        if (c.casting) unit->StartBattleSequnce(Tag::CAST, 1, true, Tag::MAX);
        Skill(caster, c.skill, {{kHeal, ally}});
        const RoutineHandle walk = Walk();
        int frames = 0;
        // The limit turns a heal that does not come into a failed comparison with 120 instead of
        // an endless loop.
        while (heals->empty() && frames < 120) {
            Frames();
            ++frames;
        }
        EXPECT_NEAR(frames, c.strikesAt, 2);
        FramesUntilDone(walk);
        TakeErrors();
    }
}

TEST_F(SkillActsTest, ALoopingCastIsAwaitedWithoutLimitAndStoppedAtTheEnd) {
    const Ref<Entity> unit = Caster(caster);
    // A looping sequence does not end by itself, so the act has to stop it, and no time limit may
    // cut the wait for its strike short.
    unit->BuilderCfg()->SeqDefine[Tag::CAST]->DefaultWrapMode = ActionSequence::WrapMode::Loop;
    Target(ally);
    Skill(caster, kLoneSkill, {{kHeal, ally}});
    FramesUntilDone(Walk());
    EXPECT_EQ(heals->size(), 1u);
    Frames(2);
    EXPECT_NE(unit->CurPlayingSeqTag(), Tag::CAST) << "the loop does not go on after the act";
}

TEST_F(SkillActsTest, AParallelSkillPlaysAsASubActAndTheActWaitsForIt) {
    const BattlePosPointer other(1, 3);
    Caster(caster);
    Caster(other);
    Target(ally);
    const Ref<ClientAction> first = Skill(caster, kLoneSkill, {{kHeal, ally}});
    const Ref<ClientAction> second = Skill(other, kLoneSkill, {{kHeal, ally}});
    // The second action now hangs on the first, which plays it as a sub-act.
    first->MergeSameTypeAction(second);
    // Without this mark the walk would play the second action once more at its own place in the
    // list, and there would be three heals.
    second->MarkState(ActionState::MERGE_SAMETYPE);
    const RoutineHandle walk = Walk();
    std::vector<int> struck;
    // Each heal is noted with the frame it came in. The frame limit keeps a walk that hangs from
    // hanging the test.
    for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
        Frames();
        while (struck.size() < heals->size()) struck.push_back(frame);
    }
    ASSERT_EQ(struck.size(), 2u) << "the walk ended only after both, and did not play the second again";
    EXPECT_LE(struck[1] - struck[0], 2) << "the two casts run side by side";
}

TEST_F(SkillActsTest, ASkillWithoutHitsShowsItLostItsTargetAndOneWithoutACasterIsLoggedAndSkipped) {
    const Ref<Entity> unit = Caster(caster);
    // The first skill has a caster but no hits, the second has a hit but nobody on its tile, and
    // the round step after them shows that neither stops the walk.
    Skill(caster, kLoneSkill, {});
    Skill(BattlePosPointer(1, 5), kLoneSkill, {{kHeal, ally}});
    Add(AttackType::RoundFightStep);
    FramesUntilDone(Walk());
    // The single tip belongs to the first skill; the second has no unit over which one could be
    // shown.
    ASSERT_EQ(tips->size(), 1u);
    EXPECT_EQ(tips->front().Type, EventHUDTipStatusShow::E_TYPE::LOSINGTARGET);
    EXPECT_EQ(tips->front().EntityId, unit->EntityId());
    EXPECT_TRUE(heals->empty()) << "nobody cast the second skill";
    EXPECT_TRUE(TakeError("BattleMainSkillCast ScopeName : "));
    // Each cast refreshes both sides' card counts, even one that found no caster.
    EXPECT_EQ(Heard(),
              "PlayerDeckUpdateEvent(1,1,1,0) PlayerDeckUpdateEvent(2,1,1,0) PlayerDeckUpdateEvent(1,1,1,0) "
              "PlayerDeckUpdateEvent(2,1,1,0) Battle_ShowRoundBeginTip BattleHistory_ShowNextLog(1,0,0,0) "
              "BattleHistory_ShowNextLog(1,0,0,0)")
        << "the walk went on to the end";
}

TEST_F(SkillActsTest, AMissedSkillShowsOffsetAndAResistedOneShowsTheUntouchedResistingEnemies) {
    const Ref<Entity> unit = Caster(caster);
    const Ref<Entity> struck = Target(foeA);
    const Ref<Entity> resisting = Target(foeB);
    Target(foeC);
    // Row 32 of PassiveSkills is the spell resistance. The struck foe and its neighbour both have
    // it and the third foe does not, so the one expected tip rules out both wrong choices.
    for (const Ref<Entity>& enemy : {struck, resisting}) {
        const Ref<ZRCard> card = BattleDataManager::Ins()->GetZRCard(enemy->EntityId());
        card->isBorned = true;
        card->bufferList.emplace_back(32, ClientBuffType::Passive);
    }
    // The first hit goes nowhere; then a skill that shows resistance, and one that does not.
    const Ref<ClientAction> missed = Skill(caster, kLoneSkill, {{kHeal, BattlePosPointer::INVALID_POINTER}});
    Add(AttackType::FieldWarn, {caster, ally});
    // Skill 24 is the row with ShowImmune set. The third skill repeats the same hit without that
    // flag and must add no tip.
    Skill(caster, 24, {{kHeal, foeA}});
    Add(AttackType::FieldWarn, {caster, ally});
    Skill(caster, kLoneSkill, {{kHeal, foeA}});
    FramesUntilDone(Walk());
    // Three skills give two tips, one for the miss and one for the resistance.
    ASSERT_EQ(tips->size(), 2u);
    EXPECT_EQ(tips->at(0).Type, EventHUDTipStatusShow::E_TYPE::OFFSET);
    EXPECT_EQ(tips->at(0).EntityId, unit->EntityId());
    EXPECT_EQ(tips->at(1).Type, EventHUDTipStatusShow::E_TYPE::SPELLRES);
    EXPECT_EQ(tips->at(1).EntityId, resisting->EntityId()) << "not the one it struck, nor one without resistance";
}

TEST_F(SkillActsTest, AGraveyardHitTakesItsCardOutOfTheGraveyardAndBackIntoTheDeckOnlyWhenTold) {
    const Ref<SeenCardPlayerData> own =
        Cast<SeenCardPlayerData>(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1));
    ASSERT_TRUE(own);
    // The deck starts out empty, so whatever it holds at the end was put there by the hits.
    own->SyncBattleDeck({});
    // Card 5 is to return to the deck, 6 is to leave the graveyard for good, and 7 is named by no
    // hit and has to stay.
    for (int32_t cid : {5, 6, 7}) own->CardToGraveyard(ZRCard::CreateCardByTypeId(cid));
    Caster(caster);
    const Ref<ClientAction> action = Skill(caster, kLoneSkill, {{kGraveToDeck, ally}, {kCleanGrave, ally}});
    action->mListPtrs[1] = ally;
    BattleActionCard back, cleaned;
    back.cid = 5;
    // The location status tells the two cards apart: both leave the graveyard, but just this one
    // goes on into the deck.
    back.locationStatus = Protocol::LocationStatus::CEMETERY_TO_DECK;
    cleaned.cid = 6;
    cleaned.locationStatus = Protocol::LocationStatus::LEAVE_CEMETERY;
    action->HitInfos()->at(0)->card = back;
    action->HitInfos()->at(1)->card = cleaned;
    FramesUntilDone(Walk());
    TakeErrors();  // This board has no hand-card widgets to show the cards with.
    ASSERT_EQ(own->GetGraveCardCount(), 1);
    EXPECT_EQ(own->GetGraveCards().front()->CardTypeID, 7);
    ASSERT_EQ(own->mListCardDeck.size(), 1u);
    EXPECT_EQ(own->mListCardDeck.front()->CardTypeID, 5);
}

TEST_F(SkillActsTest, AUnitSentBackToTheDeckIsHiddenAndItsCardJoinsTheOwnDeck) {
    const Ref<SeenCardPlayerData> own =
        Cast<SeenCardPlayerData>(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1));
    ASSERT_TRUE(own);
    own->SyncBattleDeck({});
    Caster(caster);
    const Ref<Entity> unit = Target(ally);
    // The unit's card is given a type from the Cards table so that it can be recognised in the
    // deck afterwards.
    BattleDataManager::Ins()->GetZRCard(unit->EntityId())->CardTypeID = 6;
    Skill(caster, kLoneSkill, {{kBackDeck, ally}})->mListPtrs[1] = ally;
    EXPECT_TRUE(unit->Visible());
    const RoutineHandle walk = Walk();
    FramesUntilDone(walk);
    Frames(5);
    TakeErrors();  // This board has no hand-card widgets to show the card with.
    EXPECT_FALSE(unit->Visible());
    ASSERT_EQ(own->mListCardDeck.size(), 1u);
    EXPECT_EQ(own->mListCardDeck.front()->CardTypeID, 6);
}

TEST_F(SkillActsTest, AControlledOrMovedUnitChangesSlotAndAControlledOneKeepsTheControlEffect) {
    const auto pushes = Hear<EventCampPushSlot>();
    const auto lasting = Hear<EventEntityAddContinuedEfx>();
    Caster(caster);
    const Ref<Entity> foe = Target(foeA);
    // Controlled across, then moved back.
    for (auto [buff, from, to] : {std::tuple{kControl, foeA, foeB}, std::tuple{kMove, foeB, foeA}}) {
        // mListPtrs[1] is where the unit comes from and the hit's target is where it goes, as the
        // recorded pushes show. The second round reverses the first, so the unit is back on foeA
        // afterwards.
        Skill(caster, kLoneSkill, {{buff, to}})->mListPtrs[1] = from;
        Add(AttackType::FieldWarn, {caster, ally});
    }
    // Controlled onto its own place: nothing moves.
    Skill(caster, kLoneSkill, {{kControl, foeB}})->mListPtrs[1] = foeB;
    FramesUntilDone(Walk());
    // Three actions leave one lasting effect: the plain move brings none, and neither does the
    // control whose start and target are the same tile.
    ASSERT_EQ(lasting->size(), 1u);
    // The effect is tied to the entity and not to its tile, so it stays with the unit through the
    // change of slot.
    EXPECT_EQ(lasting->front().EntityId, foe->EntityId());
    EXPECT_EQ(lasting->front().type, E_ContinuedEfxType::CONTROL);
    EXPECT_EQ(lasting->front().SkillBuffData.buffId, GlobalDataDefine::CONTROL_SKILLBUFF_ID);
    ASSERT_EQ(pushes->size(), 2u);
    EXPECT_TRUE(pushes->at(0).sourcePointer.IsEqualTo(foeA));
    EXPECT_TRUE(pushes->at(0).targetPointer.IsEqualTo(foeB));
    EXPECT_TRUE(pushes->at(1).sourcePointer.IsEqualTo(foeB));
    EXPECT_TRUE(pushes->at(1).targetPointer.IsEqualTo(foeA));
}

TEST_F(SkillActsTest, AControlWithASpellEffectAimsItAtTheUnitAndControlsOnlyOnceItHasPlayed) {
    const auto lasting = Hear<EventEntityAddContinuedEfx>();
    const auto pushes = Hear<EventCampPushSlot>();
    const auto played = Hear<ActionSeqPlayEvent>();
    const uint32_t casterId = Caster(caster)->EntityId();
    const uint32_t foeId = Target(foeA)->EntityId();
    // Without an effect the control comes at the cast's hit point; with one, once its effective and hit sequences
    // have played on the unit.
    for (auto [skill, effectEnds] : {std::pair{kLoneSkill, 0}, std::pair{kStrikeSkill, 2}}) {
        SCOPED_TRACE(skill);
        Restart();
        lasting->clear();
        pushes->clear();
        played->clear();
        // Restart() leaves the board alone, so the second case finds the unit on foeB, where the
        // first one moved it. Start and target are swapped to match.
        const bool back = skill == kStrikeSkill;
        Skill(caster, skill, {{kControl, back ? foeA : foeB}})->mListPtrs[1] = back ? foeB : foeA;
        const RoutineHandle walk = Walk();
        int ends = 0;
        uint32_t effectId = GlobalDataDefine::INVALID_ID;
        // The loop stops as soon as the control effect appears, so the endings counted are those
        // that came before it.
        for (int frame = 0; frame < 600 && walk.IsRunning() && lasting->empty(); ++frame) {
            Frames();
            for (const ActionSeqPlayEvent& evt : *played) {
                // Sequences of the caster and the foe are left out. What remains belongs to the
                // spell effect, and this is how the test learns its entity ID.
                if (evt.CasterEntityID == casterId || evt.CasterEntityID == foeId) continue;
                effectId = evt.CasterEntityID;
                if (evt.state == E_DURATIONSTATE::EXIT) ++ends;
            }
            played->clear();
        }
        ASSERT_EQ(lasting->size(), 1u);
        EXPECT_EQ(lasting->front().EntityId, foeId);
        // The strike skill ends two sequences first, the effective one and the hit one; the skill
        // without an effect ends none.
        EXPECT_EQ(ends, effectEnds);
        if (effectEnds) {
            // The effect is looked up before the walk is run to its end, while its entity still
            // exists.
            const Ref<Entity> effect = EntityManager::Ins()->GetEntity(effectId);
            ASSERT_TRUE(effect);
            EXPECT_EQ(effect->TargetId(), foeId);
        }
        FramesUntilDone(walk);
        ASSERT_EQ(pushes->size(), 1u);
        EXPECT_TRUE(pushes->front().targetPointer.IsEqualTo(back ? foeA : foeB));
    }
}

TEST_F(SkillActsTest, SkillsOfOneGroupPlayAsOneCastAndTheWalkDoesNotPlayTheMergedAgain) {
    const Ref<Entity> unit = Caster(caster);
    Target(ally);
    Skill(caster, kSkillA, {{kHeal, ally}});
    Skill(caster, kSkillB, {{kHeal, ally}});
    Skill(caster, kLoneSkill, {{kHeal, ally}});
    const RoutineHandle walk = Walk();
    // The loop ends in the frame of the first heal, so finding two heals after it means that both
    // came in that same frame.
    for (int i = 0; i < 60 && heals->empty(); ++i) Frames();
    EXPECT_EQ(heals->size(), 2u) << "both skills of the group struck at the one cast's hit point";
    // The two grouped skills are entries 0 and 1, so the index 2 points to the third skill, which
    // has not healed yet.
    EXPECT_EQ(list->CurPlayIndex(), 2) << "the walk is past the merged skill";
    FramesUntilDone(walk);
    EXPECT_EQ(heals->size(), 3u);
}

TEST_F(SkillActsTest, EachSpellEffectOfAGroupStartsAtTheNextHitOfTheGroupEffectWhenTheOneBeforeWaitsForIt) {
    struct Case {
        const char* what;
        int32_t first, second;
        int gap;
    };
    // Skills 20, 21 and 22 share SkillBuilderEffect 9. Skill 20 has waitForHitEvent, so the next
    // skill starts at the group effect's next strike: from 0.2 s to 0.6 s is 0.4 s, or 24 frames.
    // Skill 22 does not wait, and both start together.
    for (const Case& c : {Case{"waiting for the hit", 20, 21, 24}, Case{"not waiting", 22, 21, 0}}) {
        SCOPED_TRACE(c.what);
        Restart();
        Caster(caster);
        Target(ally);
        Skill(caster, c.first, {{kHeal, ally}});
        Skill(caster, c.second, {{kHeal, ally}});
        const RoutineHandle walk = Walk();
        std::vector<int> struck;
        for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
            Frames();
            while (struck.size() < heals->size()) struck.push_back(frame);
        }
        ASSERT_EQ(struck.size(), 2u);
        // The cast strikes at half a second, and the group's effect a fifth of a second later.
        EXPECT_NEAR(struck[0], 42, 3);
        // The gap between the heals equals the gap between the starts, since both spell effects
        // strike 0.2 s after they begin.
        EXPECT_NEAR(struck[1] - struck[0], c.gap, 2);
        // The missing third interval in kGroup is logged once in either case, so a different count
        // would mean that the intervals are asked for too often or not at all.
        int intervalErrors = 0;
        for (const std::string& error : TakeErrors())
            intervalErrors += error.starts_with("ActionSequence HitInterval is 0 CommonEffectBuilder");
        EXPECT_EQ(intervalErrors, 1) << "the first spell effect asks for the next interval";
    }
}

TEST_F(SkillActsTest, TheCutInPlaysBeforeTheGroupEffectUnlessTheActionSkipsIt) {
    const auto cutins = Hear<ZR::EventPlayUltraCutin>();
    Caster(caster);
    Target(ally);
    // A field warning between them keeps the two in casts of their own.
    Skill(caster, 23, {{kHeal, ally}});
    Add(AttackType::FieldWarn, {caster, ally});
    // The flag is set on the returned action and so is in place before the walk starts.
    Skill(caster, 23, {{kHeal, ally}})->IsSkipCutin = true;
    FramesUntilDone(Walk());
    ASSERT_EQ(cutins->size(), 1u) << "the second skill skips it";
    EXPECT_EQ(cutins->front().config.blueprintPath, "Cutin/Normal");
    EXPECT_EQ(cutins->front().battleSide, 1);
    // Skipping the cut-in leaves out the picture alone; the second skill still heals.
    EXPECT_EQ(heals->size(), 2u);
}

TEST_F(SkillActsTest, ASpedUpGameShowsItsOwnCutInForItsOwnTime) {
    const auto cutins = Hear<ZR::EventPlayUltraCutin>();
    struct Case {
        const char* what;
        bool spedUp;
        const char* blueprint;
        float playTime;
    };
    for (const Case& c :
         {Case{"normal speed", false, "Cutin/Normal", 0.25f}, Case{"sped up", true, "Cutin/Fast", 0.1f}}) {
        SCOPED_TRACE(c.what);
        Restart();
        cutins->clear();
        // The speed is set before the walk because the act chooses between the DEFAULT and SPEEDUP
        // entries by it.
        BattleDataManager::Ins()->SetGameSpeed(c.spedUp ? GlobalDataDefine::BATTLE_SPEEDUP_SPEED : 1.0f);
        Caster(caster);
        Target(ally);
        Skill(caster, 23, {{kHeal, ally}});
        const RoutineHandle walk = Walk();
        float shownAt = -1, healedAt = -1;
        for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
            Frames();
            // Battle time is recorded and not frames, because a frame covers more battle time when
            // the game is sped up. The tolerance below is widened by the same factor.
            if (shownAt < 0 && !cutins->empty()) shownAt = TimingMgr::Ins()->BattleTime();
            if (healedAt < 0 && !heals->empty()) healedAt = TimingMgr::Ins()->BattleTime();
        }
        ASSERT_EQ(cutins->size(), 1u);
        // The expected gaps are 0.25 + 0.2 = 0.45 at normal speed and 0.1 + 0.2 = 0.3 when sped
        // up.
        EXPECT_EQ(cutins->front().config.blueprintPath, c.blueprint);
        // Nothing ends the cut-in here, so the act waits its whole play time; the group effect strikes 0.2 s later.
        EXPECT_NEAR(healedAt - shownAt, c.playTime + 0.2f, 3 * kStep * GlobalDataDefine::BATTLE_SPEEDUP_SPEED);
        TakeErrors();
    }
    // The game speed lives in a singleton and is put back for the tests that follow.
    BattleDataManager::Ins()->SetGameSpeed(1.0f);
}

TEST_F(SkillActsTest, AHeroCastsOnlyWhenEveryHitsBuffAsksForACast) {
    // This loads the global builder with its filter for RestoreHP. The assertion below stops the
    // test if the builder is absent, since the cases would then say nothing about the filter.
    BattleDataManager::Ins()->InitOnBattleStart();
    TakeErrors();  // The rest of what a battle's start loads is not needed here.
    ASSERT_TRUE(BattleDataManager::Ins()->globalBuilder());
    const BattlePosPointer hero(1, 100);
    struct Case {
        const char* what;
        BattlePosPointer at;
        std::vector<int32_t> buffs;
        int strikesAt;
    };
    // One filtered buff among the hits is enough to drop a hero's cast, so gift and heal together
    // start at frame 0. A buff without a row does not count as filtered, so the gift beside it
    // still gets its cast. The last case shows that a heal on an ordinary tile is not held back.
    for (const Case& c : {Case{"a hero's heal", hero, {kHeal}, 0}, Case{"a hero's gift", hero, {kGive}, 30},
                          Case{"a hero's heal and gift", hero, {kGive, kHeal}, 0},
                          Case{"a hero's skill whose buff has no row", hero, {kMissingBuff, kGive}, 30},
                          Case{"a unit's heal", caster, {kHeal}, 30}}) {
        SCOPED_TRACE(c.what);
        Restart();
        Caster(c.at);
        Target(ally);
        std::vector<std::pair<int32_t, BattlePosPointer>> hits;
        hits.reserve(c.buffs.size());
        for (int32_t buff : c.buffs) hits.emplace_back(buff, ally);
        Skill(c.at, kLoneSkill, hits);
        const RoutineHandle walk = Walk();
        int frames = 0;
        // Either recorder ends the wait, because a gift shows up as a buff event and a heal as a
        // health event.
        while (heals->empty() && buffs->empty() && frames < 120) {
            Frames();
            ++frames;
        }
        EXPECT_NEAR(frames, c.strikesAt, 2);
        FramesUntilDone(walk);
        TakeErrors();
    }
}

TEST_F(SkillActsTest, AHeroSkillCardLightsTheAutoSkillEffectAndATowerBattleShowsTheTreasureUsed) {
    const BattlePosPointer heroSkill(1, 99);
    for (BattleType type : {BattleType::PVE, BattleType::INFI}) {
        SCOPED_TRACE(static_cast<int>(type));
        Restart();
        // The battle type is kept in the record, so it has to be stored before the walk reads it.
        record->SaveBattleTokenInfo("battle", "room", type, false);
        const Ref<Entity> card = Caster(heroSkill);
        Target(ally);
        Skill(heroSkill, kLoneSkill, {{kHeal, ally}});
        FramesUntilDone(Walk());
        TakeErrors();
        // The text is kept in a variable because Heard() hands over its calls once and two checks
        // need them.
        const std::string heard = Heard();
        EXPECT_TRUE(heard.starts_with("ShowAutoSkillEffect(1,")) << heard;
        const bool tower = type == BattleType::INFI;
        EXPECT_EQ(heard.find("Battle_TyrPlayInfiTreasureUsed(5,") != std::string::npos, tower) << heard;
        // The size is asserted first, so front() is read just when there is an entry.
        ASSERT_EQ(tips->size(), tower ? 1u : 0u);
        if (tower) {
            EXPECT_EQ(tips->front().Type, EventHUDTipStatusShow::E_TYPE::INFITREASURE);
            EXPECT_EQ(tips->front().EntityId, card->EntityId());
            EXPECT_EQ(tips->front().BuffId, kLoneSkill);
        }
    }
}

TEST_F(SkillActsTest, AGroupEffectThatHidesTheDeploymentShowsItAgainOnceTheSkillHasPlayed) {
    Caster(caster);
    const Ref<Entity> deployed = Target(ally);
    // The deployed unit's card is marked as born, as a unit in play would be.
    BattleDataManager::Ins()->GetZRCard(deployed->EntityId())->isBorned = true;
    // The hit goes to another unit on the far side, so what is seen of the deployed one comes from
    // the hiding and not from being struck.
    Target(foeA);
    // Skill 26 leads through SkillBuilderEffect 12 to the builder with disappearDeploy.
    Skill(caster, 26, {{kHeal, foeA}});
    const RoutineHandle walk = Walk();
    int hiddenAt = -1, healedAt = -1, shownAt = -1;
    for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
        Frames();
        if (hiddenAt < 0 && !deployed->Visible()) hiddenAt = frame;
        if (healedAt < 0 && !heals->empty()) healedAt = frame;
        // The unit is visible at the start too, so its return is looked for only after it has been
        // seen hidden.
        if (hiddenAt >= 0 && shownAt < 0 && deployed->Visible()) shownAt = frame;
    }
    EXPECT_FALSE(walk.IsRunning());
    TakeErrors();
    EXPECT_NEAR(hiddenAt, 30, 3) << "after the cast's hit point";
    EXPECT_GT(healedAt, hiddenAt) << "the skill plays while the deployment is hidden";
    EXPECT_GE(shownAt, healedAt);
    EXPECT_TRUE(deployed->Visible());
}

TEST_F(SkillActsTest, HitsOfAPacedSpellEffectComeItsIntervalApartAndTheLastWaitsForNothing) {
    Caster(caster);
    Target(ally);
    // Three hits make two gaps of 0.6 s. A third wait after the last hit would put the end 0.6 s
    // behind it, which is outside the tolerance around the 0.5 s checked below.
    Skill(caster, 29, {{kHeal, ally}, {kHeal, ally}, {kHeal, ally}});
    const RoutineHandle walk = Walk();
    std::vector<float> healedAt;
    float endedAt = 0;
    for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
        Frames();
        while (healedAt.size() < heals->size()) healedAt.push_back(TimingMgr::Ins()->BattleTime());
        // Overwritten in each frame, so after the loop it holds the time of the last frame in
        // which the walk was stepped.
        endedAt = TimingMgr::Ins()->BattleTime();
    }
    ASSERT_EQ(healedAt.size(), 3u);
    EXPECT_NEAR(healedAt[1] - healedAt[0], 0.6f, 2 * kStep);
    EXPECT_NEAR(healedAt[2] - healedAt[1], 0.6f, 2 * kStep);
    // After the last hit only the effect's own half-second sequence plays out, and a step for each routine on the way
    // up that waits for the end of the one below it.
    EXPECT_NEAR(endedAt - healedAt[2], 0.5f, 5 * kStep);
}

TEST_F(SkillActsTest, AGroupEffectThatCannotBeLoadedLeavesTheSkillWithoutIt) {
    Caster(caster);
    Target(ally);
    // Skill 25 leads to SkillBuilderEffect 11 and its path without an asset. The act logs this and
    // goes on, so the hit still heals.
    Skill(caster, 25, {{kHeal, ally}});
    Skill(caster, kLoneSkill, {{kHeal, ally}});
    FramesUntilDone(Walk());
    EXPECT_TRUE(TakeError("assetInfo not exists. Skill/Nowhere"));
    EXPECT_EQ(heals->size(), 2u) << "the skill and the one after it still heal";
}

TEST_F(SkillActsTest, OverlappingAreaEffectsEachKeepTheirOwnEntity) {
    Caster(caster);
    for (const BattlePosPointer& foe : {foeA, foeB, foeC, foeD}) Target(foe);
    // Two skills of one group start their area effects in the same step.
    Skill(caster, kAreaSkill, {{kHeal, foeA}, {kHeal, foeB}});
    Skill(caster, kAreaSkill, {{kHeal, foeC}, {kHeal, foeD}});
    FramesUntilDone(Walk());
    EXPECT_EQ(heals->size(), 4u);
    // Hits of area effects carry an idList and the caster's own cast strike does not, which makes
    // it the filter for the effects' hits.
    std::vector<ActionSeqHitEvent> effectHits;
    for (const ActionSeqHitEvent& hit : *seqHits)
        if (hit.idList) effectHits.push_back(hit);
    ASSERT_EQ(effectHits.size(), 2u) << "one area entity for each spell effect";
    EXPECT_NE(effectHits[0].AttackerId, effectHits[1].AttackerId);
    const Ref<BattleFullField> board = Board();
    // The foes are const members, so copies are handed to GetEntity().
    BattlePosPointer a = foeA, b = foeB, c = foeC, d = foeD;
    // Each area hit names its first unit as the victim and the others in the list, so the hits on
    // foeA and foeB become {foeA, {foeB}}. Sets are compared because the order of the two effects
    // does not matter.
    const std::set<std::pair<uint32_t, std::vector<uint32_t>>> seen = {{effectHits[0].VictimId, *effectHits[0].idList},
                                                                       {effectHits[1].VictimId, *effectHits[1].idList}};
    const std::set<std::pair<uint32_t, std::vector<uint32_t>>> expected = {
        {board->GetEntity(a)->EntityId(), {board->GetEntity(b)->EntityId()}},
        {board->GetEntity(c)->EntityId(), {board->GetEntity(d)->EntityId()}}};
    EXPECT_EQ(seen, expected);
    // The effect entities live as long as their act, so by now the IDs taken from the hits lead
    // nowhere.
    EXPECT_EQ(EntityManager::Ins()->GetEntity(effectHits[0].AttackerId), nullptr) << "removed at the act's end";
    EXPECT_EQ(EntityManager::Ins()->GetEntity(effectHits[1].AttackerId), nullptr);
}

TEST_F(SkillActsTest, AnAreaEffectWhoseLastHitNamesNoUnitStillPlaysOnce) {
    Caster(caster);
    Target(foeA);
    Target(foeB);
    // The third hit has no tile. The effect must still start with the two units gathered before
    // it, and the missing one must not show up as a victim or in the list.
    Skill(caster, kAreaSkill, {{kHeal, foeA}, {kHeal, foeB}, {kHeal, BattlePosPointer::INVALID_POINTER}});
    FramesUntilDone(Walk());
    std::vector<ActionSeqHitEvent> effectHits;
    for (const ActionSeqHitEvent& hit : *seqHits)
        if (hit.idList) effectHits.push_back(hit);
    ASSERT_EQ(effectHits.size(), 1u);
    BattlePosPointer a = foeA, b = foeB;
    EXPECT_EQ(effectHits[0].VictimId, Board()->GetEntity(a)->EntityId());
    EXPECT_EQ(*effectHits[0].idList, std::vector<uint32_t>{Board()->GetEntity(b)->EntityId()});
}

TEST_F(SkillActsTest, AHitOnTheHeroOfABossSideTurnsTheBossSeeThroughWhileItPlays) {
    const auto bosses = Hear<EventBossTransparent>();
    Caster(caster);
    Target(BattlePosPointer(2, 98));
    Target(BattlePosPointer(2, 100));
    // The hit is aimed at place 100, while side 2 also has a unit at 98.
    Skill(caster, kAreaSkill, {{kHeal, BattlePosPointer(2, 100)}});
    const RoutineHandle walk = Walk();
    // The loop stops at the first event, so the count of one describes the moment the side turns
    // see-through.
    for (int i = 0; i < 120 && bosses->empty(); ++i) Frames();
    ASSERT_EQ(bosses->size(), 1u);
    EXPECT_TRUE(bosses->front().isTransparent);
    EXPECT_EQ(bosses->front().posPointer.ClientSide(), 2);
    Frames(30);
    EXPECT_EQ(bosses->size(), 1u) << "still see-through while the effect plays";
    FramesUntilDone(walk);
    // A few more frames leave time for the event that turns the side solid again, which may come
    // after the walk has ended.
    Frames(15);
    ASSERT_EQ(bosses->size(), 2u);
    EXPECT_FALSE(bosses->back().isTransparent);
}

TEST_F(SkillActsTest, AnEmptyHitIsLoggedAndTheRestOfTheSkillStillPlays) {
    Caster(caster);
    Target(ally);
    const Ref<ClientAction> action = Skill(caster, kLoneSkill, {{kHeal, ally}, {kHeal, ally}});
    // One entry is emptied and the other kept, so a single heal shows that the act skipped the hit
    // and not the whole skill.
    action->HitInfos()->at(0) = nullptr;
    FramesUntilDone(Walk());
    EXPECT_EQ(heals->size(), 1u);
    EXPECT_TRUE(TakeError("BattleMainSkillCast "));
}

TEST_F(SkillActsTest, ABattleThatEndsDuringACastLeavesNoEffectBehind) {
    const Ref<Entity> unit = Caster(caster);
    // A looping cast that never strikes keeps the act waiting.
    unit->BuilderCfg()->SeqDefine[Tag::CAST] = Sequence(1);
    unit->BuilderCfg()->SeqDefine[Tag::CAST]->DefaultWrapMode = ActionSequence::WrapMode::Loop;
    Target(foeA);
    Skill(caster, kAreaSkill, {{kHeal, foeA}});
    const RoutineHandle walk = Walk();
    // Sixty frames are one full turn of the loop, so the act is shown to wait beyond the length of
    // the sequence.
    Frames(60);
    EXPECT_TRUE(walk.IsRunning());
    // Ending the timing manager stops the routines, and the walk counts as finished without
    // another frame. The entities are removed after that, when no act is left running that could
    // use them.
    TimingMgr::Ins()->UnInitOnBattleEnd();
    EntityManager::Ins()->UnInitOnBattleEnd();
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(unit->EntityId()));
    // The timing manager is a singleton, so it is started again for whatever runs next.
    TimingMgr::Ins()->InitOnBattleStart();
}

TEST_F(SkillActsTest, APopupEffectIsRetargetedAtEveryHitAndPlaysForEach) {
    Caster(caster);
    Target(foeA);
    Target(foeB);
    Skill(caster, kPopupSkill, {{kHeal, foeA}, {kHeal, foeB}});
    FramesUntilDone(Walk());
    std::vector<ActionSeqHitEvent> effectHits;
    BattlePosPointer at = caster;
    const uint32_t casterId = Board()->GetEntity(at)->EntityId();
    // The caster's own cast also sends a hit event; leaving it out keeps the hits of the spell
    // effect.
    for (const ActionSeqHitEvent& hit : *seqHits)
        if (hit.AttackerId != casterId) effectHits.push_back(hit);
    ASSERT_EQ(effectHits.size(), 2u);
    // An area effect would gather both foes into one hit; this effect strikes twice, and the same
    // entity is pointed at foeA first and foeB next.
    EXPECT_EQ(effectHits[0].AttackerId, effectHits[1].AttackerId) << "one entity serves every hit";
    BattlePosPointer a = foeA, b = foeB;
    EXPECT_EQ(effectHits[0].VictimId, Board()->GetEntity(a)->EntityId());
    EXPECT_EQ(effectHits[1].VictimId, Board()->GetEntity(b)->EntityId());
}

TEST_F(SkillActsTest, APassiveBurnHurtsAtItsEffectsHitWhileEveryOtherPassiveHealsAtOnce) {
    Target(foeA);
    Caster(caster);
    // A passive has no cast before it, so the heal comes within two frames although the caster's
    // cast would strike at frame 30.
    Skill(caster, kRegenerate, {{kRegenerate, foeA}}, true);
    int frames = 0;
    for (const RoutineHandle walk = Walk(); walk.IsRunning() && heals->empty(); ++frames) Frames();
    ASSERT_EQ(heals->size(), 1u);
    EXPECT_EQ(heals->front().changeType, EventBattleHPChange::E_TYPE::ADD);
    EXPECT_EQ(heals->front().hpChangeValue, 3);
    EXPECT_LE(frames, 2);

    Restart();
    // The burn uses the popup effect, which strikes at 0.2 s, or frame 12. The second hit names a
    // row that PassiveSkills lacks and must change nothing.
    Skill(caster, kBurn, {{kBurn, foeA}, {kMissingBuff, foeA}}, true);
    frames = 0;
    const RoutineHandle walk = Walk();
    for (; walk.IsRunning() && heals->empty(); ++frames) Frames();
    ASSERT_EQ(heals->size(), 1u);
    EXPECT_EQ(heals->front().changeType, EventBattleHPChange::E_TYPE::SUB);
    EXPECT_TRUE(heals->front().posPointer.IsEqualTo(foeA));
    EXPECT_NEAR(frames, 12, 2) << "when the effect's sequence strikes";
    FramesUntilDone(walk);
    EXPECT_EQ(heals->size(), 1u) << "a hit without a passive row does nothing";
    EXPECT_TRUE(tips->empty()) << "a passive shows no tips";
}

TEST_F(SkillActsTest, AParallelPassivePlaysAsASubActAndTheActWaitsForItsBurn) {
    const BattlePosPointer other(1, 3);
    Caster(caster);
    Caster(other);
    Target(ally);
    Target(foeA);
    // The act's own passive heals at once; the parallel one burns when its effect strikes.
    const Ref<ClientAction> own = Skill(caster, kRegenerate, {{kRegenerate, ally}}, true);
    const Ref<ClientAction> parallel = Skill(other, kBurn, {{kBurn, foeA}}, true);
    // As with skills, the merge gives the parallel action to the first, and the mark on the next
    // line keeps the walk from playing it again.
    own->MergeSameTypeAction(parallel);
    parallel->MarkState(ActionState::MERGE_SAMETYPE);
    const RoutineHandle walk = Walk();
    std::vector<std::pair<EventBattleHPChange::E_TYPE, int>> changes;
    for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
        // The loop catches up with the recorder one entry at a time, so two changes in one frame
        // would both be noted, each with its own type.
        Frames();
        while (changes.size() < heals->size()) changes.emplace_back(heals->at(changes.size()).changeType, frame);
    }
    EXPECT_FALSE(walk.IsRunning());
    // A second burn would strike 12 frames after it began, so 30 further frames would be enough to
    // reveal one.
    Frames(30);
    ASSERT_EQ(changes.size(), 2u) << "each passive once, both before the walk goes on";
    EXPECT_EQ(changes[0].first, EventBattleHPChange::E_TYPE::ADD);
    EXPECT_LE(changes[0].second, 2);
    EXPECT_EQ(changes[1].first, EventBattleHPChange::E_TYPE::SUB);
    EXPECT_NEAR(changes[1].second, 12, 3) << "at the parallel effect's hit point";
    EXPECT_EQ(heals->size(), 2u) << "the walk does not play the parallel one again";
}

TEST_F(SkillActsTest, ADamageHitLandsAtItsEffectsHitPointAndOnlyAnotherUnitFlinchesWhenTheEffectSaysSo) {
    struct Case {
        const char* what;
        int32_t skill;
        bool onCaster;
        bool flinches;
    };
    // The first two cases differ in playHitEfx alone, and the third keeps it on but aims at the
    // caster, which does not flinch at its own strike.
    for (const Case& c : {Case{"a strike", kStrikeSkill, false, true}, Case{"a soft strike", kSoftSkill, false, false},
                          Case{"a strike on the caster", kStrikeSkill, true, false}}) {
        SCOPED_TRACE(c.what);
        Restart();
        const Ref<Entity> unit = Caster(caster);
        const Ref<Entity> foe = Target(foeA);
        // Both units get a flinch sequence, so a flinch that is not seen cannot be put down to a
        // unit that has none.
        for (const Ref<Entity>& each : {unit, foe}) each->BuilderCfg()->SeqDefine[Tag::BEHIT] = Sequence(0.3f);
        const BattlePosPointer target = c.onCaster ? caster : foeA;
        const Ref<Entity> struck = c.onCaster ? unit : foe;
        Skill(caster, c.skill, {{kDamage, target}});
        const RoutineHandle walk = Walk();
        bool flinched = false;
        int lossAt = -1;
        for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
            Frames();
            // The flinch lasts 0.3 s and is over before the walk ends, so each frame is checked
            // and a sighting is kept.
            flinched |= struck->CurPlayingSeqTag() == Tag::BEHIT;
            if (lossAt < 0 && !heals->empty()) lossAt = frame;
        }
        EXPECT_FALSE(walk.IsRunning());
        ASSERT_EQ(heals->size(), 1u);
        EXPECT_EQ(heals->front().changeType, EventBattleHPChange::E_TYPE::SUB);
        EXPECT_TRUE(heals->front().posPointer.IsEqualTo(target));
        EXPECT_TRUE(heals->front().attackerPointer.IsEqualTo(target)) << "the hit's own target stands for the attacker";
        EXPECT_EQ(heals->front().hpChangeValue, 3);
        // The cast strikes at half a second, and the spell effect a fifth of a second after that.
        EXPECT_NEAR(lossAt, 42, 3);
        EXPECT_EQ(flinched, c.flinches);
    }
}

TEST_F(SkillActsTest, AGiantsExitPlaysOutBeforeTheGiantIsHiddenAndTheActWaitsForIt) {
    const Ref<Entity> giant = Caster(caster);
    giant->BuilderCfg()->SeqDefine[Tag::HUGE_EXIT] = Sequence(0.5f);
    // The skill ID is not the giant's exit skill, so the caster does cast first. The exit itself
    // comes from the hit's buff, whose effect is HugeExit.
    Skill(caster, kLoneSkill, {{kGiantExit, caster}});
    const RoutineHandle walk = Walk();
    int exitAt = -1, hiddenAt = -1;
    for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
        Frames();
        // The cast takes 60 frames and the exit 30 more, so the giant should vanish around frame
        // 90, still within the walk.
        if (exitAt < 0 && giant->CurPlayingSeqTag() == Tag::HUGE_EXIT) exitAt = frame;
        if (hiddenAt < 0 && !giant->Visible()) hiddenAt = frame;
    }
    EXPECT_FALSE(walk.IsRunning());
    EXPECT_NEAR(exitAt, 60, 3) << "once its cast has ended";
    EXPECT_NEAR(hiddenAt - exitAt, 30, 3) << "hidden once its exit has played";
    EXPECT_FALSE(giant->Visible());
}

TEST_F(SkillActsTest, AbilitiesGoToTheHandCardAHitNamesAndOtherwiseToTheUnitAtItsTarget) {
    const auto handBuffs = Hear<ZR::EventHandCardChangeBuff>();
    Caster(caster);
    Target(ally);
    const Ref<ClientAction> action = Skill(caster, kLoneSkill, {{kGive, ally}, {kGive, ally}});
    BattleActionCard inHand;
    inHand.uid = 44;
    inHand.cid = 5;
    // Just the first hit gets a card; the second stays without one and so goes to the unit on the
    // board.
    action->HitInfos()->at(0)->card = inHand;
    FramesUntilDone(Walk());
    ASSERT_EQ(handBuffs->size(), 1u);
    EXPECT_EQ(handBuffs->front().card.uid, 44);
    EXPECT_EQ(handBuffs->front().changeType, EventBattleChangeBuff::E_TYPE::ADD);
    // The objects are compared by identity, which proves that each event carries the abilities of
    // its own hit.
    EXPECT_EQ(handBuffs->front().ability, action->HitInfos()->at(0)->abilitie);
    ASSERT_EQ(buffs->size(), 1u);
    EXPECT_TRUE(buffs->front().posPointer.IsEqualTo(ally));
    EXPECT_EQ(buffs->front().ability, action->HitInfos()->at(1)->abilitie);
}

TEST_F(SkillActsTest, AnAbilityActAppliesOnlyAFirstHitThatGivesAbilities) {
    struct Case {
        const char* what;
        std::vector<int32_t> hits;
        size_t given;
    };
    // The act looks at the first hit alone. Two gifts therefore give one buff event, and a first
    // hit without a Buffers row ends it even though the second would give abilities.
    for (const Case& c : {Case{"only the first of two", {kGive, kGive}, 1}, Case{"active abilities", {kGiveActive}, 0},
                          Case{"no hits", {}, 0}, Case{"no buff row", {kMissingBuff, kGive}, 0}}) {
        SCOPED_TRACE(c.what);
        Restart();
        std::vector<std::pair<int32_t, BattlePosPointer>> hits;
        hits.reserve(c.hits.size());
        for (int32_t buff : c.hits) hits.emplace_back(buff, ally);
        // No unit is stood on the caster's tile, so this act is also shown to manage without one.
        Skill(caster, kLoneSkill, hits)->MarkState(ActionState::MERGE_SAMEUNIT);
        FramesUntilDone(Walk());
        ASSERT_EQ(buffs->size(), c.given);
        if (c.given) {
            EXPECT_EQ(buffs->front().changeType, EventBattleChangeBuff::E_TYPE::ADD);
            EXPECT_TRUE(buffs->front().posPointer.IsEqualTo(ally));
        }
    }
}

TEST_F(SkillActsTest, HitsKeepTheOwnHandDeckAndGraveyardInLineAndChangeWhatTheSlotsShow) {
    const Ref<SeenCardPlayerData> own =
        Cast<SeenCardPlayerData>(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1));
    ASSERT_TRUE(own);
    // Equal cards share one deck entry with a count, so this deck holds 7 once, 8 once and 9
    // twice.
    own->SyncBattleDeck({7, 8, 9, 9});
    // Makes the card part of a hit. The location status says what happened to the card, and the
    // deck, hand and graveyard are changed by it.
    auto card = [](int32_t uid, int32_t cid, Protocol::LocationStatus status) {
        BattleActionCard made;
        made.uid = uid;
        made.cid = cid;
        made.locationStatus = status;
        return made;
    };
    using Location = Protocol::LocationStatus;
    // The card type is the uid less 36, so 41 is a card of type 5 and 42 one of type 6.
    for (int32_t uid : {41, 42})
        own->TakeToHand(ZRCard::CreateByBattleActionCard(card(uid, uid - 36, Location::DEFAULT_LOCATION_STATUS)));
    const auto replaced = Hear<ZR::EventHandCardReplace>();
    const auto layers = Hear<EventCardChangeFlyLayer>();
    Caster(caster);

    // Two cards leave the hand, and the two that arrive from the deck take their places.
    const Ref<ClientAction> swap =
        Skill(caster, kLoneSkill,
              {{kHandFromDeck, ally}, {kHandFromDeck, ally}, {kHandFromDeck, ally}, {kHandFromDeck, ally}});
    swap->mListPtrs[1] = ally;
    const std::vector<BattleActionCard> cards = {card(41, 5, Location::LEAVE_HAND), card(42, 6, Location::LEAVE_HAND),
                                                 card(51, 7, Location::DECK_TO_HAND),
                                                 card(52, 8, Location::DECK_TO_HAND)};
    // The cards that leave come before the ones that arrive, so the first arrival takes the place
    // of the first to leave: 51 for 41 and 52 for 42.
    for (size_t i = 0; i < cards.size(); ++i) swap->HitInfos()->at(i)->card = cards[i];
    // A card thrown from the deck to the graveyard, a silence, a new fly layer and a defence refresh; then a card
    // made into the deck, one made into the graveyard and one whose place says nothing of either.
    const Ref<ClientAction> others = Skill(caster, kLoneSkill,
                                           {{kDeckThrow, ally},
                                            {kSilence, foeA},
                                            {kLayer, foeB},
                                            {kDefence, foeC},
                                            {kDeckThrow, ally},
                                            {kDeckThrow, ally},
                                            {kDeckThrow, ally}});
    others->HitInfos()->at(0)->card = card(60, 9, Location::DECK_TO_CEMETERY);
    others->HitInfos()->at(4)->card = card(61, 7, Location::ENTER_DECK);
    others->HitInfos()->at(5)->card = card(62, 6, Location::ENTER_CEMETERY);
    others->HitInfos()->at(6)->card = card(63, 5, Location::DECK_TO_HAND);
    // The new layer travels in the abilities of the hit on foeB and comes out as the Layer of the
    // fly-layer event.
    others->HitInfos()->at(2)->abilitie->flyLayer = 2;
    // The same on the opponent's side, whose hand is known as a count only.
    const Ref<ClientAction> theirs =
        Skill(BattlePosPointer(2, 0), kLoneSkill, {{kHandFromDeck, foeA}, {kHandFromDeck, foeA}});
    theirs->mListPtrs[1] = foeA;
    Caster(foeA);
    // The first hit of the opponent's skill has no card. Neither hit may touch the own deck and
    // hand checked below.
    theirs->HitInfos()->at(1)->card = card(70, 7, Location::DECK_TO_HAND);
    FramesUntilDone(Walk());

    ASSERT_EQ(replaced->size(), 2u);
    EXPECT_EQ(replaced->at(0).oldUid, 41);
    EXPECT_EQ(replaced->at(1).oldUid, 42);
    ASSERT_EQ(own->GetHandCardCount(), 2);
    // The order matters here: a new card appended to the end, and not put in the freed place,
    // would break the link to the replaced uid.
    EXPECT_EQ(own->GetHandCardByIndex(0)->CardUID, 51);
    EXPECT_EQ(own->GetHandCardByIndex(1)->CardUID, 52);
    std::map<int32_t, int32_t> deck;
    for (const Ref<ZRCard>& entry : own->mListCardDeck) deck[entry->CardTypeID] = entry->count;
    // The swap puts 5 and 6 into the deck and takes out 7 and 8. The throw takes one 9, and the
    // card made into the deck brings a 7 back. The last hit, which says DECK_TO_HAND, leaves the 5
    // where it is.
    EXPECT_EQ(deck, (std::map<int32_t, int32_t>{{5, 1}, {6, 1}, {7, 1}, {9, 1}}));
    ASSERT_EQ(own->GetGraveCardCount(), 2);
    EXPECT_EQ(own->GetGraveCards().at(0)->CardTypeID, 9);
    EXPECT_EQ(own->GetGraveCards().at(1)->CardTypeID, 6);

    // Silence and the defence change send buff events; the layer change is heard separately and
    // adds none here.
    ASSERT_EQ(buffs->size(), 2u);
    EXPECT_EQ(buffs->at(0).changeType, EventBattleChangeBuff::E_TYPE::ADD);
    EXPECT_TRUE(buffs->at(0).posPointer.IsEqualTo(foeA));
    // The silence is turned into an ability whose passive list holds the silence buff, whatever
    // abilities the hit itself carried.
    EXPECT_EQ(buffs->at(0).ability->mListPassiveIds, std::vector<int32_t>{GlobalDataDefine::SILENCE_SKILLBUFF_ID});
    EXPECT_EQ(buffs->at(1).changeType, EventBattleChangeBuff::E_TYPE::REFRESH);
    EXPECT_TRUE(buffs->at(1).posPointer.IsEqualTo(foeC));
    ASSERT_EQ(layers->size(), 1u);
    EXPECT_EQ(layers->front().Layer, 2);
    EXPECT_TRUE(layers->front().posPointer.IsEqualTo(foeB));
}

/// With a global builder whose devoured sequence lasts five seconds.
class DevourTest : public SkillActsTest {
protected:
    std::vector<testing_support::TestAsset> MoreAssets() override {
        // Five seconds is far longer than the skill, so an act that waited for this sequence would
        // be easy to tell from one that does not.
        return GlobalSequenceAssets({{"GLOBAL_BEDEVOUR", 5}});
    }
    void SetUp() override {
        SkillActsTest::SetUp();
        // The bundles must already be in use when the battle's start is loaded, so the base SetUp
        // runs first.
        LoadBattleStart();
    }
};

TEST_F(DevourTest, ADevouredUnitFliesToTheCastersReachBesideWhatItPlaysAndTheSkillGoesOn) {
    // It has to exist before the walk starts in order to catch the start of the devoured sequence.
    SequenceStarts starts;
    const Ref<Entity> giant = Caster(caster);
    // The giant is moved away from the origin, so a target position left at its default cannot
    // pass for the giant's.
    giant->SetPosition(Vec3(2, 0, 5));
    const Ref<Entity> prey = Target(ally);
    // The prey is given a sequence of its own to play, so that the test can see whether being
    // devoured replaces it.
    prey->StartBattleSequnce(Tag::IDLE, 1, false, Tag::MAX);
    Skill(caster, kLoneSkill, {{kDevour, ally}});
    const RoutineHandle walk = Walk();
    FramesUntilDone(walk);
    const Ref<ActionSequence> devoured = BattleDataManager::Ins()->GetGlobalActionSequence(Tag::GLOBAL_BEDEVOUR);
    // The start is looked up by sequence and entity, since the devoured sequence does not become
    // the prey's current one.
    const float devouredAt = starts.StartOf(devoured, prey->EntityId());
    ASSERT_GE(devouredAt, 0) << "the devoured sequence plays on the prey";
    EXPECT_LT(TimingMgr::Ins()->BattleTime() - devouredAt, 2) << "the skill does not wait for the five seconds";
    EXPECT_EQ(prey->TargetWorldPosition(), giant->Position() + giant->GetBoundingOffset());
    EXPECT_NE(giant->Position(), Vec3());
    EXPECT_EQ(prey->CurPlayingSeqTag(), Tag::IDLE) << "beside its own sequence";
    EXPECT_TRUE(EntityManager::Ins()->GetEntity(prey->EntityId()));
}

}  // namespace
}  // namespace QVClient::Battle

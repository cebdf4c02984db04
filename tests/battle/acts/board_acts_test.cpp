/*
 * Plays the acts that put units and cards on the board or take them off, and checks what they
 * post, when they post it and what is left on the board. A test places units with Stand, queues
 * actions with Add, subscribes to the events it needs before the walk starts, and then runs frames
 * until the walk has ended. Several acts gather later actions of their kind and play those before
 * their own, so the order of events often differs from the order of the list. Two derived fixtures
 * add global sequences with known lengths, and a giant with the tables it needs.
 */
#include <algorithm>

#include "act_fixture.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/slot_events.h"
#include "support/game/bundle_data.h"

namespace QVClient::Battle {
namespace {

class BoardActsTest : public ActFixture {
protected:
    using ActFixture::ActFixture;

    // Leaves the abilities null unless they are given. The field is the place where the act is to
    // show the unit, which can differ from where it stands.
    Ref<BattleActionHit> HitAt(BattlePosPointer field, Ref<BattleActionAbilities> abilities = nullptr) {
        Ref<BattleActionHit> hit = Make<BattleActionHit>();
        hit->fieldPointer = field;
        hit->abilitie = std::move(abilities);
        return hit;
    }
    // Each card made here has the same cid, so tests tell cards apart by uid, which comes back as
    // CardUID once the card is in a formation.
    Ref<BattleActionHit> CardHit(int32_t uid) {
        Ref<BattleActionHit> hit = Make<BattleActionHit>();
        BattleActionCard card;
        card.uid = uid;
        card.cid = 7;
        hit->card = card;
        return hit;
    }
    // Picks hero 1 only while the player's HeroTypeID is still 0, so tests can call this again
    // just to read the player. A side without a player gives null.
    static Ref<BattlePlayerData> Player(int32_t side) {
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        if (player && player->HeroTypeID() == 0) player->SelectHero(1);
        return player;
    }
};

TEST_F(BoardActsTest, BornUnitsMoveToTheirShowIndexCallAndShowTheirBuffsWithTheIdleStatusWhenAsleep) {
    const auto remain = Hear<EventBattleKouPaiRemainTip>();
    const auto gone = Hear<EventBattleKoupaiDisappear>();
    const auto moved = Hear<EventBattleSetMainEntity>();
    const auto boss = Hear<EventBossVisible>();
    const auto buffs = Hear<EventBattleChangeBuff>();
    const auto buffHud = Hear<BattleEventBattleHUDBuffShow>();
    const auto selected = Hear<SelChessEvent>();
    const Ref<Entity> asleep = Stand({1, 2}, Make<FanBuilder>());
    const Ref<Entity> giant = Stand({2, 1}, Make<FanBuilder>());
    // Sleep is set on formation 2, the place the unit starts from, and not on index 4, where it
    // will be shown.
    Player(1)->GetFormation(2)->isInSleep = true;
    const Ref<BattleActionAbilities> sleepy = Make<BattleActionAbilities>();
    const Ref<BattleActionAbilities> awake = Make<BattleActionAbilities>();
    awake->mListPassiveIds = {3};
    const int32_t giantIndex = BattleDataManager::Ins()->GIANT_NODE_INDEX;
    Ref<ClientAction> born = Add(AttackType::Born, {{1, 2}, {2, 1}});
    // The hits are listed in the opposite order to the action's positions, so the act has to pair
    // them by side. The unit at (1, 2) goes to (1, 4) and the one at (2, 1) to the giant node, and
    // the events still follow the order of the positions.
    born->HitInfos()->assign({HitAt({2, giantIndex}, awake), HitAt({1, 4}, sleepy)});
    FramesUntilDone(Walk());

    ASSERT_EQ(remain->size(), 2u);
    EXPECT_FALSE(remain->at(0).isShow);
    EXPECT_TRUE(remain->at(0).posPointer.IsEqualTo({1, 2}));
    ASSERT_EQ(gone->size(), 2u);
    EXPECT_FALSE(gone->at(1).needRemoveAPDP);
    EXPECT_TRUE(gone->at(1).posPointer.IsEqualTo({2, 1}));
    ASSERT_EQ(moved->size(), 2u);
    EXPECT_EQ(moved->at(0).EntityId, asleep->EntityId());
    EXPECT_TRUE(moved->at(0).tarPointer.IsEqualTo({1, 4}));
    EXPECT_TRUE(moved->at(1).tarPointer.IsEqualTo({2, giantIndex}));
    ASSERT_EQ(boss->size(), 1u) << "only the giant node shows the boss";
    EXPECT_EQ(boss->front().battleSide, 2);
    EXPECT_TRUE(boss->front().Visible);
    ASSERT_EQ(buffs->size(), 2u);
    EXPECT_TRUE(buffs->at(0).posPointer.IsEqualTo({1, 4}));
    // The list was empty before the walk, so the act itself wrote the idle status into the hit's
    // own abilities record.
    EXPECT_EQ(sleepy->mListPassiveIds, std::vector<int32_t>{GlobalDataDefine::IDLE_SKILLBUFF_ID});
    EXPECT_EQ(awake->mListPassiveIds, std::vector<int32_t>{3}) << "an awake unit shows no idle status";
    for (const Ref<Entity>& unit : {asleep, giant}) {
        const uint32_t id = unit->EntityId();
        // Only the presence of an event that carries the unit's card is required here, whatever
        // the order or number of the events.
        EXPECT_TRUE(std::ranges::any_of(*buffHud, [id](auto& evt) { return evt.entityID == id && evt.card; }));
        EXPECT_TRUE(std::ranges::any_of(*selected, [id](auto& evt) { return evt.entityID == id && evt.card; }));
    }
    EXPECT_TRUE(BattleDataManager::Ins()->GetZRCard(asleep->EntityId())->isBorned);
    EXPECT_TRUE(BattleDataManager::Ins()->GetZRCard(giant->EntityId())->isBorned);
    EXPECT_NE(Heard().find("Battle_ShowBornBar"), std::string::npos);
}

TEST_F(BoardActsTest, ABirthLightsItsSlotsTileAndWaitsUntilTheLightHasPlayed) {
    SequenceStarts starts;
    Ref<FanBuilder> tileBuilder = Make<FanBuilder>();
    // Both sequences get the same length of 0.4 s, but only the light's length matters to the
    // checks below: it sets when the idle may start and how long the birth has to wait.
    for (const auto tag : {ActionSeqBuilder::E_SEQTAG::FAN_LIGHT, ActionSeqBuilder::E_SEQTAG::FAN_IDLE}) {
        tileBuilder->SeqDefine[tag] = Make<ActionSequence>();
        tileBuilder->SeqDefine[tag]->MaxLength = 0.4f;
    }
    const Ref<Entity> tile = EntityManager::Ins()->CreateEntity(tileBuilder, SceneObject::Create("Tile"));
    BattlePosPointer place(1, 0);
    const Ref<UnitSlot> slot = Cast<UnitSlot>(Board()->GetSlot(place));
    ASSERT_TRUE(slot);
    slot->SetFanbanEntity(tile);
    Stand(place, Make<FanBuilder>());
    // The invalid second position makes this a birth of one unit, so no other unit can lengthen
    // the walk.
    Add(AttackType::Born, {place, BattlePosPointer::INVALID_POINTER});
    const float bornAt = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(Walk());
    const float endedAt = TimingMgr::Ins()->BattleTime();
    const float litAt = starts.StartOf(tileBuilder->SeqDefine[ActionSeqBuilder::E_SEQTAG::FAN_LIGHT], tile->EntityId());
    const float idleAt = starts.StartOf(tileBuilder->SeqDefine[ActionSeqBuilder::E_SEQTAG::FAN_IDLE], tile->EntityId());
    ASSERT_GE(litAt, 0);
    ASSERT_GE(idleAt, 0);
    EXPECT_NEAR(litAt, bornAt, 0.05f);
    // The margin of 0.05 s is three frames of 1/60 s, since a sequence can only start or end on a
    // frame.
    EXPECT_NEAR(idleAt - litAt, 0.4f, 0.05f) << "the tile rests once lit";
    EXPECT_GE(endedAt - litAt, 0.35f) << "the birth waits for the light";
}

TEST_F(BoardActsTest, ABirthWithAnEmptyPositionStillPresentsTheOther) {
    const auto buffHud = Hear<BattleEventBattleHUDBuffShow>();
    const auto gone = Hear<EventBattleKoupaiDisappear>();
    Stand({1, 0}, Make<FanBuilder>());
    Add(AttackType::Born, {BattlePosPointer::INVALID_POINTER, {1, 3}});
    Add(AttackType::Born, {{1, 0}, {1, 5}});
    FramesUntilDone(Walk());
    // The first action adds one event, for (1, 3). The second adds two, for (1, 0) and (1, 5),
    // although only (1, 0) holds a unit.
    EXPECT_EQ(gone->size(), 3u) << "an invalid position shows nothing, an empty one only its face-down card's going";
    EXPECT_FALSE(buffHud->empty());
}

TEST_F(BoardActsTest, ABornSpellCardTakesEffectIsShownAndGoesWhenNoSkillOfItsSlotFollows) {
    const auto effective = Hear<EventSpellCardEffective>();
    const auto dead = Hear<BattleEventMagicCardDead>();
    const Ref<Entity> spell = Stand({1, 2}, Make<SpellBuilder>());
    const uint32_t id = spell->EntityId();
    // No further action is queued, so nothing that follows can keep the spell card on its slot.
    Add(AttackType::Born, {{1, 2}, BattlePosPointer::INVALID_POINTER});
    FramesUntilDone(Walk());
    ASSERT_EQ(effective->size(), 1u);
    EXPECT_TRUE(effective->front().posPointer.IsEqualTo({1, 2}));
    ASSERT_EQ(dead->size(), 1u);
    EXPECT_TRUE(dead->front().pointer.IsEqualTo({1, 2}));
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(id));
    // Without a global builder there is no tile sequence to play on the card.
    EXPECT_TRUE(TakeError("GetGlobalActionSequence Failed!"));
    TakeErrors();
}

TEST_F(BoardActsTest, ABurstOfDisappearancesDiesInOneFrameAndLeavesTheFieldInTheNext) {
    const auto died = Hear<EventBattleKoupaiDie>();
    for (int32_t i = 0; i < 3; ++i) {
        Stand({1, i}, Make<FanBuilder>());
        Add(AttackType::Disappear, {{1, i}});
    }
    const RoutineHandle walk = Walk();
    // No frame has run yet: all three deaths were posted in the walk's first step. The action at
    // (1, 0) gathered the two behind it, which is why (1, 1) comes first and (1, 0) last.
    ASSERT_EQ(died->size(), 3u);
    EXPECT_TRUE(died->at(0).posPointer.IsEqualTo({1, 1})) << "the gathered ones first, the act's own last";
    EXPECT_TRUE(died->at(2).posPointer.IsEqualTo({1, 0}));
    BattlePosPointer first(1, 0);
    // Dying and leaving are separate steps. The slot keeps its unit until the walk is resumed, so
    // code that reacts to the death event can still find it there.
    EXPECT_TRUE(Board()->GetEntity(first));
    FramesUntilDone(walk);
    for (int32_t i = 0; i < 3; ++i) {
        BattlePosPointer place(1, i);
        EXPECT_FALSE(Board()->GetEntity(place)) << i;
    }
    EXPECT_EQ(died->size(), 3u) << "the gathered actions are not played again";
}

TEST_F(BoardActsTest, LeavingForAGiantWithoutTheGlobalSequenceLeavesAtOnceAndAnEmptyPlaceOnlyDies) {
    const auto died = Hear<EventBattleKoupaiDie>();
    Stand({2, 0}, Make<FanBuilder>());
    Add(AttackType::DisappearByHuge, {{2, 0}});
    // Nothing stands at (2, 1), yet this action still posts its death event, which makes two in
    // all.
    Add(AttackType::DisappearByHuge, {{2, 1}});
    FramesUntilDone(Walk());
    EXPECT_EQ(died->size(), 2u);
    BattlePosPointer place(2, 0);
    EXPECT_FALSE(Board()->GetEntity(place));
    EXPECT_TRUE(TakeError("GetGlobalActionSequence Failed!"));
}

TEST_F(BoardActsTest, AppearingCardsJoinTheirFormationsAndOneWithoutACardIsSkipped) {
    Player(1);
    // Uids run with the index: 41, 42 and 43 at places 0 to 2, then 44 at place 3 from the action
    // below. One check of 41 + i therefore covers both kinds of action.
    for (int32_t i = 0; i < 3; ++i) Add(AttackType::Appear, {{1, i}})->HitInfos()->push_back(CardHit(41 + i));
    Add(AttackType::AppearByHuge, {{1, 3}})->HitInfos()->push_back(CardHit(44));
    // This action has no hit and so no card. It must log its error without stopping the walk or
    // touching the four others.
    Add(AttackType::Appear, {{1, 4}});
    FramesUntilDone(Walk());
    for (int32_t i = 0; i < 4; ++i) {
        const Ref<BattleFormation> placed = Player(1)->GetCardWithFormationIndex(i);
        ASSERT_TRUE(placed && placed->card) << i;
        EXPECT_EQ(placed->card->CardUID, 41 + i);
    }
    EXPECT_TRUE(TakeError("BattleMainAppear has no card to show at Side : 1, Index : 4"));
    // Each card shown went on to its put-card step, which finds no model for these bare cards.
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(
        std::ranges::count_if(errors, [](const std::string& e) { return e.starts_with("Load Battle Model Failed"); }),
        4);
}

TEST_F(BoardActsTest, ActionsAtImpossiblePlacesAreSkippedAndTheWalkGoesOn) {
    Stand({1, 0}, Make<FanBuilder>());
    // The first has a side and an index that are both too high, the second a negative index. They
    // are used in either position of an action, and as the place of a hit.
    const BattlePosPointer nowhere(7, 99), broken(0, -1);
    Add(AttackType::Born, {nowhere, broken});
    Add(AttackType::Attack, {{1, 0}, nowhere});
    Add(AttackType::DualAttack, {broken, {1, 0}})->HitInfos()->push_back(HitAt(nowhere));
    Add(AttackType::AttackFace, {nowhere, {1, 0}});
    Add(AttackType::FlyAttack, {nowhere, nowhere});
    Add(AttackType::Appear, {nowhere})->HitInfos()->push_back(CardHit(50));
    Add(AttackType::Disappear, {nowhere});
    Add(AttackType::DisappearByHuge, {broken});
    // A closing action behind the impossible ones shows that the walk reaches the end of the list.
    Add(AttackType::RoundEndStep);
    const RoutineHandle walk = Walk();
    FramesUntilDone(walk);
    EXPECT_EQ(list->GetCurrentAction(), nullptr) << "every action was played";
    EXPECT_TRUE(TakeError("BattleMainAttack Victim Is Null : "));
    TakeErrors();
    // This unit was named as attacker in one action and as target in others, each time with an
    // impossible partner, and must still be standing.
    BattlePosPointer stays(1, 0);
    EXPECT_TRUE(Board()->GetEntity(stays));
}

/// With a global builder whose tile sequence lasts 0.5 s and whose leave-for-a-giant sequence lasts 0.3 s.
class BoardWithGlobalSequencesTest : public BoardActsTest {
protected:
    // The order matters: the base fixture has to boot the scripts and the record first, and the
    // bundles must be in place before LoadBattleStart reads the global builder from them. Tests
    // without this set-up get the "GetGlobalActionSequence Failed!" error instead.
    void SetUp() override {
        BoardActsTest::SetUp();
        testing_support::UseBundles(
            {{"global.dat", GlobalSequenceAssets({{"GLOBAL_FANBAN", 0.5f}, {"GLOBAL_DISAPPEAR_BY_HUGE", 0.3f}})}});
        LoadBattleStart();
    }

    // SequenceStarts compares sequence references, so a test has to ask for the battle's own
    // sequence here. One built by hand with the same length would not be found.
    static Ref<ActionSequence> Global(ActionSeqBuilder::E_SEQTAG tag) {
        return BattleDataManager::Ins()->GetGlobalActionSequence(tag);
    }
    static float Now() { return TimingMgr::Ins()->BattleTime(); }

    // As a member it listens from before SetUp until after TearDown, so no start is missed.
    SequenceStarts starts;
};

TEST_F(BoardWithGlobalSequencesTest, ABornSpellCardPlaysItsTileSequenceToTheEndBeforeItGoes) {
    const Ref<Entity> spell = Stand({1, 2}, Make<SpellBuilder>());
    const uint32_t id = spell->EntityId();
    Add(AttackType::Born, {{1, 2}, BattlePosPointer::INVALID_POINTER});
    const RoutineHandle walk = Walk();
    float goneAt = -1;
    // Frames are stepped by hand to catch the moment the card vanishes, which FramesUntilDone
    // would not report. The limit of 600 frames, about 10 s, turns a walk that hangs into a
    // failure.
    for (int frame = 0; frame < 600 && walk.IsRunning(); ++frame) {
        Frames();
        if (goneAt < 0 && !EntityManager::Ins()->GetEntity(id)) goneAt = Now();
    }
    EXPECT_FALSE(walk.IsRunning());
    const float tileAt = starts.StartOf(Global(ActionSeqBuilder::E_SEQTAG::GLOBAL_FANBAN), id);
    ASSERT_GE(tileAt, 0) << "the tile sequence plays on the card";
    ASSERT_GE(goneAt, 0);
    // The sequence lasts 0.5 s, and the check allows three frames, 0.05 s, less than that.
    EXPECT_GE(goneAt - tileAt, 0.45f) << "the card stays until its tile sequence has played";
}

TEST_F(BoardWithGlobalSequencesTest, UnitsLeavingForAGiantPlayTheLeaveSequenceOneAfterAnother) {
    // The gathered action leaves first, the act's own last.
    const uint32_t second = Stand({2, 0}, Make<FanBuilder>())->EntityId();
    const uint32_t first = Stand({2, 1}, Make<FanBuilder>())->EntityId();
    Add(AttackType::DisappearByHuge, {{2, 0}});
    Add(AttackType::DisappearByHuge, {{2, 1}});
    const RoutineHandle walk = Walk();
    float firstGoneAt = -1;
    for (int frame = 0; frame < 300 && walk.IsRunning(); ++frame) {
        Frames();
        BattlePosPointer place(2, 1);
        if (firstGoneAt < 0 && !Board()->GetEntity(place)) firstGoneAt = Now();
    }
    EXPECT_FALSE(walk.IsRunning());
    const Ref<ActionSequence> leave = Global(ActionSeqBuilder::E_SEQTAG::GLOBAL_DISAPPEAR_BY_HUGE);
    const float firstAt = starts.StartOf(leave, first);
    const float secondAt = starts.StartOf(leave, second);
    ASSERT_GE(firstAt, 0);
    ASSERT_GE(secondAt, 0);
    // With the first start at t, the first unit is gone at about t + 0.3 and the second starts
    // then. Plain disappearances, by contrast, all die in one step.
    EXPECT_NEAR(secondAt - firstAt, 0.3f, 0.05f) << "the second leaves once the first has";
    EXPECT_NEAR(firstGoneAt - firstAt, 0.3f, 0.05f) << "each leaves the field after its sequence";
    for (int32_t i : {0, 1}) {
        BattlePosPointer place(2, i);
        EXPECT_FALSE(Board()->GetEntity(place)) << i;
    }
}

/// A giant (card 8) and the empty hero of the battle-unit row 999 that stands in for its side's hero.
class GiantAppearTest : public BoardActsTest {
protected:
    // Only card 8 is huge. The builder path of row 999 must match the asset name in the bundle
    // that a test supplies; without such a bundle the empty hero cannot be loaded.
    GiantAppearTest()
        : BoardActsTest("0.5", {{"Cards", R"({ ID = 7 }, { ID = 8, IsHuge = true })"},
                                {"BattleUnit", R"({ ID = 999, BuilderPath = "Unit/Empty" })"}}) {}

    /// The start round's list is the one walked, and the one its acts gather from.
    void InStartRound() {
        record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_STARTROUND_SWAP;
        ASSERT_TRUE(record->StartRound());
        // Add and Walk both use this member, so the switch has to come before any action is added.
        // The new list also needs its own confirmed cursor, since an unconfirmed list plays
        // nothing.
        list = record->StartRound()->ActActionList;
        list->SetCurPlayIndex(QVActionList::SERVER_CONFIRMED);
    }
    /// A giant at (1, 0) appears after a card at (1, 1) that the act shows last, its own.
    void GiantAfterCard() {
        const Ref<Entity> giant = Stand({1, 0}, Make<FanBuilder>());
        // CardHit makes cards with cid 7, which is not huge, so the giant comes from the type of
        // the card registered for the unit that stands here.
        BattleDataManager::Ins()->GetZRCard(giant->EntityId())->CardTypeID = 8;
        // Being first in the list, this action runs the act and gathers the next one. Card 41 is
        // therefore shown at (1, 0) before card 42 at (1, 1).
        Add(AttackType::Appear, {{1, 1}})->HitInfos()->push_back(CardHit(42));
        Add(AttackType::Appear, {{1, 0}})->HitInfos()->push_back(CardHit(41));
    }
    static bool Shown(int32_t index) {
        const Ref<BattleFormation> placed = Player(1)->GetCardWithFormationIndex(index);
        // A formation can be found without holding a card, so both are checked.
        return placed && placed->card;
    }
};

TEST_F(GiantAppearTest, AGiantShownInTheStartRoundLeavesAnEmptyHeroInItsSidesHeroPlace) {
    testing_support::UseBundles(
        {{"units", {{"Unit/Empty", "unit/empty.asset.json", R"({"$version": 1, "$type": "ModelUnitCardBuilder"})"}}}});
    const auto created = Hear<EventBattleCreateMainEntity>();
    const auto boss = Hear<EventBossVisible>();
    Player(1);
    InStartRound();
    GiantAfterCard();
    FramesUntilDone(Walk());
    TakeErrors();  // These bare cards have no models to put on the board.
    const int32_t heroIndex = BattleDataManager::Ins()->HERO_NODE_INDEX;
    std::vector<EventBattleCreateMainEntity> heroes;
    // Create events for other places do not count; only those at side 1's hero node are kept.
    for (const EventBattleCreateMainEntity& evt : *created)
        if (evt.posPointer.IsEqualTo({1, heroIndex})) heroes.push_back(evt);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_TRUE(Cast<ModelUnitCardBuilder>(heroes.front().entityBuidler));
    EXPECT_FALSE(heroes.front().sceneNode);
    // The empty hero still carries the summoner's data, although its model is replaced by an empty
    // one.
    EXPECT_EQ(heroes.front().legacyDataModel, Player(1)->GetSummoner());
    EXPECT_FALSE(heroes.front().LoadedVisible);
    EXPECT_TRUE(heroes.front().ReplaceModel);
    EXPECT_TRUE(heroes.front().IsEmptyModel);
    ASSERT_EQ(boss->size(), 1u);
    EXPECT_EQ(boss->front().battleSide, 1);
    EXPECT_TRUE(boss->front().Visible);
    EXPECT_TRUE(Shown(1)) << "the act's own card came after the giant";
}

TEST_F(GiantAppearTest, AGiantLaterInTheBattleKeepsItsSidesHero) {
    const auto boss = Hear<EventBossVisible>();
    Player(1);
    // Without InStartRound the record stays in the normal round's fight, where the fixture put it.
    // That phase is the only difference from the test above that matters for the boss event.
    GiantAfterCard();
    FramesUntilDone(Walk());
    TakeErrors();
    EXPECT_TRUE(boss->empty());
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
}

TEST_F(GiantAppearTest, AGiantWhoseEmptyHeroCannotBeLoadedEndsTheActBeforeItsOwnCard) {
    const auto boss = Hear<EventBossVisible>();
    Player(1);
    // No bundle is supplied here, so the builder path of row 999 leads to nothing.
    InStartRound();
    GiantAfterCard();
    FramesUntilDone(Walk());
    EXPECT_FALSE(TakeErrors().empty()) << "the failed load says why";
    EXPECT_TRUE(boss->empty());
    EXPECT_TRUE(Shown(0));
    // Card 41 was already placed at index 0 when the load failed, while card 42 was still waiting
    // for its turn in the same act.
    EXPECT_FALSE(Shown(1)) << "the gathered giant came first, and the act ended with it";
    EXPECT_EQ(list->GetCurrentAction(), nullptr) << "the walk went on past both";
}

}  // namespace
}  // namespace QVClient::Battle

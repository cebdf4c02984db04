/*
 * Checks the battle scene's events from three sides: the number each type travels under, the
 * fields that the BattleAPI posts fill in, and what listeners do on hearing them. HeardOf and
 * OnlyOf open a temporary scope around a post and return copies of what arrived. The deck-count
 * fixture enters sequence events directly and compares what the scripts hear, and the board
 * fixture builds a full field whose slots react to pushes and recommendation marks. Both boot a
 * script that notes the fired events, and both undo their setup in an order that releases pooled
 * objects before the managers end.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/render_events.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/presentation_events.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/object/list.h"
#include "engine/scene/scene_object.h"
#include "events/qv_scope.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

using PushType = EventCampPushSlot::E_PUSHTYPE;

/// Every event of that type posted while `post` runs.
template <class T, class Post>
std::vector<T> HeardOf(Post post) {
    // Copies are kept, because the handler is handed a reference to the event. The handler itself
    // refers to this local list, so the scope must be cleared before the function returns. That
    // also means an event counts only if it is delivered while the post runs; one sent later would
    // be missed.
    std::vector<T> heard;
    Scope::QVScope::Create("globe.test")->Listen<T>([&](T& evt) { heard.push_back(evt); });
    post();
    Scope::QVScope::Clear("globe.test");
    return heard;
}

/// The one event of that type that `post` sends; a failure when it sends none or several.
template <class T, class Post>
T OnlyOf(Post post) {
    std::vector<T> heard = HeardOf<T>(std::move(post));
    EXPECT_EQ(heard.size(), 1u);
    // With nothing heard a default event comes back, so the field checks that follow fail with
    // readable values instead of reading an empty list. With several, the first is returned and
    // the size check has already failed.
    return heard.empty() ? T{} : heard.front();
}

// Two pointers are the same place when both the side and the index agree.
bool Same(BattlePosPointer a, BattlePosPointer b) {
    return a.ClientSide() == b.ClientSide() && a.Index() == b.Index();
}

// Each number is written out here by hand, so adding or moving an event elsewhere cannot shift one
// unnoticed. The expected values are all different, so two of these types sharing a number would
// fail as well.
TEST(SceneEventsTest, EveryEventTravelsUnderItsOwnNumber) {
    struct Case {
        const char* name;
        int32_t number;
        int32_t expected;
    };
    const Case cases[] = {
        {"EventCampPushSlot", EventCampPushSlot::kNumber, 0},
        {"EventBattleRemoveKouPai", EventBattleRemoveKouPai::kNumber, 4},
        {"EventBattleKouPaiRemainTip", EventBattleKouPaiRemainTip::kNumber, 5},
        {"EventBattleSetMainEntity", EventBattleSetMainEntity::kNumber, 7},
        {"EventBattleRemoveMainEntity", EventBattleRemoveMainEntity::kNumber, 8},
        {"EventSpellCardEffective", EventSpellCardEffective::kNumber, 9},
        {"EventBattleHPChange", EventBattleHPChange::kNumber, 12},
        {"EventCardChangeFlyLayer", EventCardChangeFlyLayer::kNumber, 13},
        {"EventEntityAddContinuedEfx", EventEntityAddContinuedEfx::kNumber, 14},
        {"EventEntityRemoveContinuedEfx", EventEntityRemoveContinuedEfx::kNumber, 15},
        {"HidePlayerHP", HidePlayerHP::kNumber, 37},
        {"EventRecordSelRecommend", EventRecordSelRecommend::kNumber, 44},
        {"EventClearRecordSelRecommend", EventClearRecordSelRecommend::kNumber, 45},
        {"IsShowSelRecommend", IsShowSelRecommend::kNumber, 46},
        {"EventBattleKoupaiPut", EventBattleKoupaiPut::kNumber, 47},
        {"EventBattleKoupaiBorn", EventBattleKoupaiBorn::kNumber, 48},
        {"EventBattleKoupaiAppear", EventBattleKoupaiAppear::kNumber, 49},
        {"EventBattleKoupaiDisappear", EventBattleKoupaiDisappear::kNumber, 50},
        {"EventBattleKoupaiDie", EventBattleKoupaiDie::kNumber, 51},
        {"EventBattleKoupaiPush", EventBattleKoupaiPush::kNumber, 52},
        {"EventSlotMoveEnd", EventSlotMoveEnd::kNumber, 59},
        {"EventBattleShowChargeNotice", EventBattleShowChargeNotice::kNumber, 64},
        {"EventHUDTipReturn", EventHUDTipReturn::kNumber, 65},
        {"EventHUDTipStatusShow", EventHUDTipStatusShow::kNumber, 66},
        {"EventHUDTipNumberShow", EventHUDTipNumberShow::kNumber, 67},
        {"EventShowTalkBubble", EventShowTalkBubble::kNumber, 70},
        {"EventHUD2DTipNumberShow", EventHUD2DTipNumberShow::kNumber, 71},
        {"EventHUD2DTipReturn", EventHUD2DTipReturn::kNumber, 72},
        {"EventBossVisible", EventBossVisible::kNumber, 74},
        {"EventBossTransparent", EventBossTransparent::kNumber, 75},
        {"EventBossUpdateInfo", EventBossUpdateInfo::kNumber, 76},
        {"EventSetBuffEffect", EventSetBuffEffect::kNumber, 122},
        {"EventCreateGildingEffect", EventCreateGildingEffect::kNumber, 123},
        {"EventShowGildingEffect", EventShowGildingEffect::kNumber, 124},
    };
    for (const Case& c : cases) {
        // Names the event in the failure, where the two numbers alone would not tell which row is
        // wrong.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.number, c.expected);
    }
}

class SceneEventPostsTest : public testing_support::ScriptFixture {};

TEST_F(SceneEventPostsTest, PushesAndMovesKeepSourceAndTargetApartWhateverTheArgumentOrder) {
    // Both places are on side 1 and differ by index alone, so a post that swaps source and target
    // is caught by the index.
    const BattlePosPointer from(1, 2);
    const BattlePosPointer to(1, 4);

    // The board's push names its target first.
    const auto push = OnlyOf<EventCampPushSlot>([&] { BattleAPI::FireEventCampPushSlot(to, from, PushType::REVERT); });
    EXPECT_TRUE(Same(push.sourcePointer, from));
    EXPECT_TRUE(Same(push.targetPointer, to));
    EXPECT_EQ(push.pushType, PushType::REVERT);

    // The card push, the move end and the entity move take their source first, unlike the board's
    // push above. Swapping the arguments of any of them compiles without complaint, since both
    // have the same type.
    const auto cards =
        OnlyOf<EventBattleKoupaiPush>([&] { BattleAPI::FireEventKoupaiPush(from, to, PushType::FORWARD); });
    EXPECT_TRUE(Same(cards.posPointer, from));
    EXPECT_TRUE(Same(cards.targetPointer, to));
    EXPECT_EQ(cards.pushType, PushType::FORWARD);

    const auto end = OnlyOf<EventSlotMoveEnd>([&] { BattleAPI::FireEventSlotMoveEnd(from, to, PushType::REVERT); });
    EXPECT_TRUE(Same(end.startPointer, from));
    EXPECT_TRUE(Same(end.targetPointer, to));
    EXPECT_EQ(end.pushType, PushType::REVERT);

    const auto moved = OnlyOf<EventBattleSetMainEntity>([&] { BattleAPI::FireEventSetEntity(9, from, to); });
    EXPECT_TRUE(Same(moved.oriPointer, from));
    EXPECT_TRUE(Same(moved.tarPointer, to));
    EXPECT_EQ(moved.EntityId, 9u);
}

TEST_F(SceneEventPostsTest, FaceDownCardPostsCarryTheirPointerAndFlags) {
    const BattlePosPointer at(2, 3);
    EXPECT_TRUE(Same(OnlyOf<EventBattleRemoveKouPai>([&] { BattleAPI::FireEventRemoveKouPai(at); }).posPointer, at));
    EXPECT_TRUE(Same(OnlyOf<EventBattleKoupaiBorn>([&] { BattleAPI::FireEventKoupaiBorn(at); }).posPointer, at));
    EXPECT_TRUE(Same(OnlyOf<EventBattleKoupaiAppear>([&] { BattleAPI::FireEventKoupaiAppear(at); }).posPointer, at));
    EXPECT_TRUE(Same(OnlyOf<EventBattleKoupaiDie>([&] { BattleAPI::FireEventKoupaiDie(at); }).posPointer, at));

    // Both values are tried, so a post that ignores its flag and leaves a fixed value fails in one
    // of the two rounds.
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        const auto tip = OnlyOf<EventBattleKouPaiRemainTip>([&] { BattleAPI::FireEventKoupaiRemainTip(at, flag); });
        EXPECT_TRUE(Same(tip.posPointer, at));
        EXPECT_EQ(tip.isShow, flag);
        const auto put = OnlyOf<EventBattleKoupaiPut>([&] { BattleAPI::FireEventKoupaiPut(at, flag); });
        EXPECT_TRUE(Same(put.posPointer, at));
        EXPECT_EQ(put.isHeroCard, flag);
        const auto gone = OnlyOf<EventBattleKoupaiDisappear>([&] { BattleAPI::FireEventKoupaiDisappear(at, flag); });
        EXPECT_TRUE(Same(gone.posPointer, at));
        EXPECT_EQ(gone.needRemoveAPDP, flag);
    }

    // The ids are given out of numeric order, which shows that the list arrives in the order given
    // and is not sorted.
    auto ids = Make<List<int32_t>>();
    ids->push_back(11);
    ids->push_back(7);
    const auto gilding =
        OnlyOf<EventCreateGildingEffect>([&] { BattleAPI::FireEventBattleCreateKoupaiGilding(at, ids); });
    EXPECT_TRUE(Same(gilding.pointer, at));
    EXPECT_EQ(gilding.gildIdList, (std::vector<int32_t>{11, 7}));
    // A card without gilding posts an empty list rather than failing.
    EXPECT_TRUE(OnlyOf<EventCreateGildingEffect>([&] {
                    BattleAPI::FireEventBattleCreateKoupaiGilding(at, nullptr);
                }).gildIdList.empty());
    const auto shown = OnlyOf<EventShowGildingEffect>([&] { BattleAPI::FireEventBattleShowKoupaiGilding(at, 5); });
    EXPECT_TRUE(Same(shown.pointer, at));
    EXPECT_EQ(shown.cardGroupId, 5);
}

TEST_F(SceneEventPostsTest, UnitAndHudPostsFillWhatTheyTakeAndLeaveTheRestZero) {
    const BattlePosPointer at(1, 5);
    const BattlePosPointer by(2, 1);

    // The two pointers lie on different sides, so the unit whose HP changes cannot be mistaken for
    // the attacker. The post takes no change type; ADD comes from the call itself. The amount has
    // an exact binary form, so comparing it for equality is sound.
    const auto hp = OnlyOf<EventBattleHPChange>([&] { BattleAPI::FireEventAddHP(at, by, 2.75f); });
    EXPECT_EQ(hp.hpChangeValue, 2.75f);
    EXPECT_TRUE(Same(hp.posPointer, at));
    EXPECT_TRUE(Same(hp.attackerPointer, by));
    EXPECT_EQ(hp.changeType, EventBattleHPChange::E_TYPE::ADD);

    const auto layer = OnlyOf<EventCardChangeFlyLayer>([&] { BattleAPI::FireEventChangeLayer(at, 3); });
    EXPECT_TRUE(Same(layer.posPointer, at));
    EXPECT_EQ(layer.Layer, 3);

    const auto spell = OnlyOf<EventSpellCardEffective>(
        [&] { BattleAPI::FireEventSpellCardEffective(by, SpellBuilder::E_SPELLEFFECTTYPE::TYPE_2); });
    EXPECT_TRUE(Same(spell.posPointer, by));
    EXPECT_EQ(spell.type, SpellBuilder::E_SPELLEFFECTTYPE::TYPE_2);

    // One buff serves both posts. IsEqual compares id and type, so 41 and Active must both survive
    // the trip.
    const SkillBuff buff(41, ClientBuffType::Active);
    const auto added = OnlyOf<EventEntityAddContinuedEfx>(
        [&] { BattleAPI::FireEventAddContinuedEfx(8, buff, E_ContinuedEfxType::CONTROL); });
    EXPECT_EQ(added.EntityId, 8u);
    EXPECT_TRUE(added.SkillBuffData.IsEqual(41, ClientBuffType::Active));
    EXPECT_EQ(added.type, E_ContinuedEfxType::CONTROL);
    // Removal also carries the unit's data model, and the check is for the same object. The model
    // goes back to the pool only after that comparison.
    const Ref<ZRCard> model = MemObjPool<ZRCard>::GetObj();
    const auto removed = OnlyOf<EventEntityRemoveContinuedEfx>(
        [&] { BattleAPI::FireEventRemoveContinuedEfx(8, buff, E_ContinuedEfxType::NORMAL, model); });
    EXPECT_EQ(removed.EntityId, 8u);
    EXPECT_TRUE(removed.SkillBuffData.IsEqual(41, ClientBuffType::Active));
    EXPECT_EQ(removed.type, E_ContinuedEfxType::NORMAL);
    EXPECT_EQ(removed.dataModel, Ref<BattleUnitDataModel>(model));
    model->ReturnToPool();

    const auto record = OnlyOf<EventRecordSelRecommend>([&] { BattleAPI::FireEventRecordSelRecommend(at, 2); });
    EXPECT_TRUE(Same(record.posPointer, at));
    EXPECT_EQ(record.showType, 2);
    // Clearing names no slot: its pointer stays (0, 0) and every slot clears.
    EXPECT_TRUE(
        Same(OnlyOf<EventClearRecordSelRecommend>([] { BattleAPI::FireEventClearRecordSelRecommend(); }).posPointer,
             BattlePosPointer(0, 0)));
    EXPECT_TRUE(OnlyOf<IsShowSelRecommend>([] { BattleAPI::FireIsShowSelRecommend(true); }).isShow);

    EXPECT_EQ(OnlyOf<EventBattleShowChargeNotice>([] { BattleAPI::FireEventShowChargeNotice(6); }).EntityId, 6u);
    EXPECT_EQ(OnlyOf<HidePlayerHP>([] { BattleAPI::FireEventHidePlayerHP(2); }).side, 2);
    const auto boss = OnlyOf<EventBossVisible>([] { BattleAPI::FireEventBossVisible(2, true); });
    EXPECT_EQ(boss.battleSide, 2);
    EXPECT_TRUE(boss.Visible);
    EXPECT_EQ(OnlyOf<EventBossUpdateInfo>([] { BattleAPI::FireEventBossUpdateInfo(1); }).BattleSide, 1);

    const auto number = OnlyOf<EventHUDTipNumberShow>(
        [] { BattleAPI::FireEventShowNumHUDTip(4, EventBattleHPChange::E_TYPE::SUB, 1.5f); });
    EXPECT_EQ(number.EntityId, 4u);
    EXPECT_EQ(number.hpChangeType, EventBattleHPChange::E_TYPE::SUB);
    EXPECT_EQ(number.NumberChangeValue, 1.5f);
    // The flat tip is placed by a point and has a prefix, where the tip above is tied to an entity
    // id. The three coordinates differ, so mixed-up axes would show.
    const auto flat = OnlyOf<EventHUD2DTipNumberShow>(
        [] { BattleAPI::FireEventShowNum2DHUDTip(Vec3(1, 2, 3), EventBattleHPChange::E_TYPE::SUB, 12.5f, "+"); });
    EXPECT_EQ(flat.prefixStr, "+");
    EXPECT_EQ(flat.initPos, Vec3(1, 2, 3));
    EXPECT_EQ(flat.hpChangeType, EventBattleHPChange::E_TYPE::SUB);
    EXPECT_EQ(flat.NumberChangeValue, 12.5f);

    const auto talk = OnlyOf<EventShowTalkBubble>([&] { BattleAPI::FireEventTalkBubble(17, by); });
    EXPECT_EQ(talk.talkId, 17);
    EXPECT_TRUE(Same(talk.pointer, by));
    // Nothing in the battle hears a talk bubble: posting one without any listener changes nothing and logs nothing.
    BattleAPI::FireEventTalkBubble(17, by);
}

TEST_F(SceneEventPostsTest, ABornTipNamesTheCardsRowAndNeedsACard) {
    // Without a registered card the post logs the missing id and sends nothing, where a tip with
    // an empty row might have been expected.
    EXPECT_TRUE(HeardOf<EventHUDTipStatusShow>([] { BattleAPI::FireEventShowBornHUDTip(77); }).empty());
    EXPECT_TRUE(TakeError("QueryCardDataModel Failed! No Data of Id : 77"));

    const Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
    // The card's type id is what the tip carries in its BuffId field, while the entity id stays
    // 77.
    card->CardTypeID = 3101;
    BattleDataManager::Ins()->RegisterZRCard(77, card);
    const auto tip = OnlyOf<EventHUDTipStatusShow>([] { BattleAPI::FireEventShowBornHUDTip(77); });
    EXPECT_EQ(tip.EntityId, 77u);
    EXPECT_EQ(tip.Type, EventHUDTipStatusShow::E_TYPE::CARDINFO);
    EXPECT_EQ(tip.BuffId, 3101);
    EXPECT_FALSE(tip.FollowEntity);
    // The registration is removed first, so that the manager does not go on naming a card that is
    // back in the pool.
    BattleDataManager::Ins()->UnRegisterZRCard(77);
    card->ReturnToPool();
}

// The deck-count events of a sequence tell the scripts about the caster's side, and only about its deck.
class DeckCountEventsTest : public testing_support::ScriptFixture {
protected:
    // The scripts are booted before the battle timing starts, and the teardown undoes the steps in
    // reverse.
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({}, kHearingEventer);
        TimingMgr::Ins()->InitOnBattleStart();
    }
    void TearDown() override {
        // Every working data taken by HeardOnEnter is still held here and goes back to the pool
        // while the entities it names exist.
        for (const Ref<ActionWorkingData>& wd : plays) wd->ReturnToPool();
        EntityManager::Ins()->UnInitOnBattleEnd();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ScriptFixture::TearDown();
    }

    /// What the scripts hear when the event is entered by a play on a caster of that side, or on none.
    std::string HeardOnEnter(Ref<ActionSeqEvent> event, std::optional<int32_t> side) {
        uint32_t caster = GlobalDataDefine::INVALID_ID;
        if (side) {
            Ref<Entity> entity = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Card"));
            entity->SetBattlePos(*side, 0);
            caster = entity->EntityId();
        }
        Ref<ActionSequence> sequence = Make<ActionSequence>();
        sequence->MaxLength = 1;
        sequence->seqEvents = {event};
        Ref<ActionWorkingData> wd = MemObjPool<ActionWorkingData>::GetObj();
        // The working data must know its caster and sequence before OnEnter, which looks up the
        // side through it.
        wd->Init(caster, sequence);
        plays.push_back(wd);
        event->OnEnter(*wd, 0);
        return Heard();
    }

    std::vector<Ref<ActionWorkingData>> plays;
};

TEST_F(DeckCountEventsTest, DeckAndGraveEventsBothReportADeckChangeOfTheCastersSide) {
    struct Case {
        bool grave;
        int32_t side;
        const char* heard;
    };
    // The first number heard is the caster's side: it turns from 1 to 2 with the entity's place.
    // The grave event is expected to produce the same text as the deck event, and not a report of
    // its own.
    for (const Case c :
         {Case{false, 1, "PlayerDeckUpdateEvent(1,1,0,0)"}, Case{true, 1, "PlayerDeckUpdateEvent(1,1,0,0)"},
          Case{true, 2, "PlayerDeckUpdateEvent(2,1,0,0)"}}) {
        SCOPED_TRACE(c.heard);
        const Ref<ActionSeqEvent> event =
            c.grave ? Ref<ActionSeqEvent>(Make<UIUpdateGraveEvent>()) : Ref<ActionSeqEvent>(Make<UIUpdateDeckEvent>());
        EXPECT_EQ(HeardOnEnter(event, c.side), c.heard);
    }
    EXPECT_EQ(HeardOnEnter(Make<UIUpdateDeckEvent>(), std::nullopt), "") << "no caster, nothing to tell";
}

// The tutorial's hook events that the board asks for, added to the `Eventer` that notes what the host fires.
constexpr const char* kHooks = R"lua(
    Eventer.MapToCSEvent2ID = {
        Guide_SetHitFilterFunc = 5001, Guide_SetShowPointerFilterFunc = 5002, Guide_SetPushFilterFunc = 5003,
        Guide_ShowPushArrowFunc = 5004, Guide_BanHandcardExcludeFirst = 5005 }
)lua";

// The board on a running battle: its slots hear the pushes and the recommendation marks.
class BoardEventsTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The hook table is appended after the script that defines Eventer, since it assigns a
        // field of that table. Both run before the board is initialised, because the board asks
        // for these hooks.
        BootScript({}, std::string(kHearingEventer) + kHooks);
        TimingMgr::Ins()->InitOnBattleStart();
        board = MemObjPool<BattleFullField>::GetObj();
        board->Init(nullptr, 0);
    }
    void TearDown() override {
        // The board is released first, while the entities in its slots and the battle timing still
        // exist. The check covers a setup that stopped before the board was made.
        if (board) board->ReturnToPool();
        board = nullptr;
        EntityManager::Ins()->UnInitOnBattleEnd();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ScriptFixture::TearDown();
    }

    Ref<BaseUnitSlot> Slot(int32_t side, int32_t index) {
        BattlePosPointer pointer(side, index);
        return board->GetSlot(pointer);
    }

    // Registers a card under the new entity's id before the slot receives it, so that a slot
    // looking up its unit's data finds a card there.
    Ref<Entity> UnitOn(int32_t side, int32_t index) {
        Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        BattleDataManager::Ins()->RegisterZRCard(unit->EntityId(), MemObjPool<ZRCard>::GetObj());
        Slot(side, index)->SetMainEntity(unit);
        return unit;
    }

    /// Builds the board anew with a spell-selection builder whose guide highlight of show type 1 can play, so that
    /// every slot has a selection entity. The board's test objects have no anchors, which each slot reports.
    void RebuildWithSelections() {
        // The old board goes back to the pool, and the builder must be set before the new one is
        // initialised, because the slots make their selection entities from it during Init. The
        // builder stays in the data manager afterwards, so the test that calls this has to clear
        // it. The missing anchors are the one error let through; any other fails the test.
        board->ReturnToPool();
        auto builder = Make<SpellSelectionBuilder>();
        auto highlight = Make<ActionSequence>();
        highlight->MaxLength = 1;
        builder->SeqDefine[ActionSeqBuilder::E_SEQTAG::FAN_GUIDESELECTION] = highlight;
        BattleDataManager::Ins()->SetSpellSectionBD(builder);
        board = MemObjPool<BattleFullField>::GetObj();
        board->Init(nullptr, 0);
        for (const std::string& error : TakeErrors())
            if (error.find("Init Ref Trans Failed!") == std::string::npos) ADD_FAILURE() << error;
    }

    Ref<BattleFullField> board;
};

// A plain global, because the counter is subscribed as a free function, which has no captures. The
// same function address is later used to take the subscription off again.
int startedSequences = 0;
void CountStart(Ref<ActionWorkingData>) {
    ++startedSequences;
}

TEST_F(BoardEventsTest, APushBetweenUnitPositionsSwapsTheUnitsAndTellsTheFaceDownCards) {
    const Ref<Entity> pushed = UnitOn(1, 1);
    const Ref<Entity> other = UnitOn(1, 3);
    // The push names its target first: the unit at (1, 1) goes to (1, 3), and the one that stood
    // there comes back to (1, 1) instead of being lost.
    const auto cards = HeardOf<EventBattleKoupaiPush>(
        [] { BattleAPI::FireEventCampPushSlot(BattlePosPointer(1, 3), BattlePosPointer(1, 1), PushType::FORWARD); });
    EXPECT_EQ(Slot(1, 3)->mainEntityId, pushed->EntityId());
    EXPECT_EQ(Slot(1, 1)->mainEntityId, other->EntityId());
    // The slots all hear the push, yet a single card push goes out, and its source comes first
    // again: from (1, 1) to (1, 3).
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_TRUE(Same(cards[0].posPointer, BattlePosPointer(1, 1)));
    EXPECT_TRUE(Same(cards[0].targetPointer, BattlePosPointer(1, 3)));
    // Discards what the scripts noted during the push, which is not under test here.
    Heard();
}

TEST_F(BoardEventsTest, APushFromOrToAHeroOrGiantPositionMovesNothing) {
    const Ref<Entity> unit = UnitOn(2, 2);
    // Each index is tried as the target and then as the source, since refusing one direction alone
    // would still let the unit leave its slot or be displaced.
    for (int32_t index : {98, 100}) {
        SCOPED_TRACE(index);
        const auto cards = HeardOf<EventBattleKoupaiPush>([&] {
            BattleAPI::FireEventCampPushSlot(BattlePosPointer(2, index), BattlePosPointer(2, 2), PushType::FORWARD);
            BattleAPI::FireEventCampPushSlot(BattlePosPointer(2, 2), BattlePosPointer(2, index), PushType::REVERT);
        });
        EXPECT_TRUE(cards.empty());
        EXPECT_EQ(Slot(2, 2)->mainEntityId, unit->EntityId());
    }
    Heard();
}

TEST_F(BoardEventsTest, ClearingTheRecommendationsReachesEverySlotThoughItNamesNone) {
    RebuildWithSelections();
    ActionSequenceService::OnActionSeqStartedGlobal() += &CountStart;
    // Marks two slots, clears them if asked, then shows and hides the recommendations. The counter
    // is reset after the marking, so it holds just the sequences started by showing and hiding.
    // The marks are made anew in each call, so the second result does not depend on what the first
    // left behind.
    const auto showAfter = [](bool clear) {
        BattleAPI::FireEventRecordSelRecommend(BattlePosPointer(1, 2), 1);
        BattleAPI::FireEventRecordSelRecommend(BattlePosPointer(1, 4), 1);
        if (clear) BattleAPI::FireEventClearRecordSelRecommend();
        startedSequences = 0;
        BattleAPI::FireIsShowSelRecommend(true);
        BattleAPI::FireIsShowSelRecommend(false);
        return startedSequences;
    };
    // Two marked slots start one highlight each, and hiding starts none. After clearing the count
    // is 0, although the clear event's pointer (0, 0) matches neither marked slot: a slot that
    // compared the pointer with its own place would keep its mark and still light up.
    EXPECT_EQ(showAfter(false), 2);
    EXPECT_EQ(showAfter(true), 0);
    // The start event is global and the builder sits in a singleton, so both are undone here to
    // keep them out of later tests.
    ActionSequenceService::OnActionSeqStartedGlobal() -= &CountStart;
    BattleDataManager::Ins()->SetSpellSectionBD(nullptr);
    Heard();
}

}  // namespace
}  // namespace QVClient::Battle

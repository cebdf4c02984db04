// The face-down cards of the board's unit slots: made hidden for a side, revealed, hidden, killed, pushed and marked
// by the battle's notices.

#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/hud/widgets/battle_hud_kou_pai.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/sequence_events.h"
#include "battle/scene/slot_events.h"
#include "board_hud_fixture.h"
#include "protocol/records/battle_flow.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;
using UseType = KouPaiBuilder::KouPaiUseType;
// The value that a sequence id holds while no sequence is assigned to it.
constexpr uint32_t kNoSequence = GlobalDataDefine::INVALID_ID;

// Starts each test with six hidden cards on side 1 and none on side 2. The tests fire the battle's
// notices through BattleAPI and then read the pool's records, the cards' entities and the sequence
// service.
class FaceDownCardsTest : public BoardHudFixture {
protected:
    // Skill 7 leads to card 4001, which the hero test places on the board. Back 2 points at a
    // builder that the bundles contain, and back 3 at a path that they do not, for the failing
    // load. The pool is taken before the create notice is fired, because it is the pool that
    // answers the notice.
    FaceDownCardsTest()
        : BoardHudFixture({{"HeroeUniqueSkills", R"({ ID = 7, CardID = 4001 })"},
                           {"BackCard", R"({ ID = 2, Resources = "Card/KouPai_002/KouPai_002" },
                                           { ID = 3, Resources = "Card/KouPai_404/KouPai_404" })"}}) {
        pool = Pool<BattleHUDKouPaiPool>();
        builder = Make<KouPaiBuilder>();
        builder->SetName("KouPai_001");
        builder->KouPaiInfoList = {{"Card/KouPai_001/Common", UseType::common},
                                   {"Card/KouPai_001/Hero", UseType::cutin}};
        for (Tag tag : {Tag::KOUPAI_PUT, Tag::KOUPAI_APPEAR, Tag::KOUPAI_DIE, Tag::KOUPAI_DISAPPEAR, Tag::KOUPAI_BORN,
                        Tag::KOUPAI_REMAIN})
            builder->SeqDefine[tag] = Sequence(tag == Tag::KOUPAI_REMAIN);
        BattleAPI::FireEventCreateKouPai(builder, 1);
    }

    // A looping sequence has no end of its own and must be stopped by a notice, while one that
    // plays once is over when 0.5 s have passed.
    static Ref<ActionSequence> Sequence(bool loop) {
        const Ref<ActionSequence> sequence = Make<ActionSequence>();
        sequence->SetName("koupai.sequence");
        sequence->MaxLength = 0.5f;
        sequence->DefaultWrapMode = loop ? ActionSequence::WrapMode::Loop : ActionSequence::WrapMode::Once;
        return sequence;
    }

    // Gives null for a place without a record, so a test can check absence and presence with the
    // same call.
    Ref<BattleHUDKouPai> CardAt(BattlePosPointer pointer) {
        Ref<BattleHUDKouPai> card;
        return pool->TryGetKouPai(pointer, card) ? card : nullptr;
    }

    static bool Playing(uint32_t sequence) { return ActionSequenceService::Ins()->QueryDataIsActived(sequence); }

    // The same pool is also held in the base's pools list, which returns it after the test.
    Ref<BattleHUDKouPaiPool> pool;
    Ref<KouPaiBuilder> builder;
};

TEST_F(FaceDownCardsTest, ASideGetsAHiddenCardOnEachUnitSlotAtItsCardAnchor) {
    EXPECT_EQ(pool->mDicKouPaiCache.Count(), 6u);
    for (int32_t index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        const Ref<BattleHUDKouPai> card = CardAt(BattlePosPointer(1, index));
        ASSERT_TRUE(card && card->kouPaiEntity);
        EXPECT_FALSE(card->kouPaiEntity->Visible());
        EXPECT_EQ(card->useType, UseType::common);
        EXPECT_EQ(card->kouPaiEntity->Position(), CardAnchorPos(1, index));
        EXPECT_EQ(card->GetTransform()->Position(), CardAnchorPos(1, index));
        EXPECT_EQ(card->kouPaiEntity->BattleIndex(), index);
        EXPECT_EQ(pool->GetKouPaiEntity(BattlePosPointer(1, index)), card->kouPaiEntity);
    }
    EXPECT_FALSE(CardAt(BattlePosPointer(2, 0)));

    // A second notice for the side finds every place taken.
    BattleAPI::FireEventCreateKouPai(builder, 1);
    // The other five slots of the side are taken as well. The first error is checked by its text,
    // and the rest are then cleared together.
    EXPECT_TRUE(TakeError("KouPai Duplicated !! Pointer : Side : 1, Index : 0"));
    TakeErrors();
    EXPECT_EQ(pool->mDicKouPaiCache.Count(), 6u);
}

// Skill 7 names card 4001, which stands at index 3. The unit at index 4 has another card and the
// remaining slots have no unit, so only index 3 gets the hero form. The units are placed before
// the create notice, as the form is chosen from what is on the board.
TEST_F(FaceDownCardsTest, TheFormationsHeroCardLiesInTheHeroForm) {
    data->GetBattlePlayerDataByCamp(2)->SetHeroSkillID(7);
    PlaceUnit(BattlePosPointer(2, 3), Card(4001, 1, 1));
    PlaceUnit(BattlePosPointer(2, 4), Card(4002, 1, 1));
    BattleAPI::FireEventCreateKouPai(builder, 2);
    for (int32_t index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        const Ref<BattleHUDKouPai> card = CardAt(BattlePosPointer(2, index));
        ASSERT_TRUE(card && card->kouPaiEntity);
        EXPECT_EQ(card->useType, index == 3 ? UseType::cutin : UseType::common);
        EXPECT_EQ(card->kouPaiEntity->Position(), CardAnchorPos(2, index));
    }
}

// Neither side has been given a card back of its own here, so the crossing has no reason to
// rebuild anything: both the card and its entity id stay the same.
TEST_F(FaceDownCardsTest, ACrossingToASideOfTheSameCardBackKeepsTheCard) {
    const Ref<BattleHUDKouPai> card = CardAt(BattlePosPointer(1, 1));
    const uint32_t entity = card->kouPaiEntity->EntityId();
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 1), BattlePosPointer(2, 1),
                                   EventCampPushSlot::E_PUSHTYPE::FORWARD);
    BattleFrames(2);
    EXPECT_EQ(CardAt(BattlePosPointer(2, 1)), card);
    EXPECT_EQ(card->kouPaiEntity->EntityId(), entity);
    EXPECT_EQ(card->useType, UseType::common);
}

TEST_F(FaceDownCardsTest, ACrossingToASideOfAnotherCardBackTakesThatBackAfterTheMove) {
    // Passes a card back to a side through the same parsing that the start of a battle uses, with
    // no other field filled in by the test.
    const auto useBack = [this](int32_t side, int32_t back) {
        const Ref<Protocol::BattlerInfoSimple> info = Make<Protocol::BattlerInfoSimple>();
        info->cardBack = back;
        data->GetBattlePlayerDataByCamp(side)->ParsePlayerDataWhenBattleStart(*info);
    };
    useBack(2, 2);
    const BattlePosPointer from(1, 1), to(2, 1);
    // The card is shown before it moves, so that the last check of this part can tell whether the
    // replacement entity took over its visibility.
    BattleAPI::FireEventKoupaiAppear(from);
    const Ref<BattleHUDKouPai> card = CardAt(from);
    const uint32_t before = card->kouPaiEntity->EntityId();
    BattleAPI::FireEventKoupaiPush(from, to, EventCampPushSlot::E_PUSHTYPE::FORWARD);
    // The back changes only once the card has arrived.
    BattleFrames(2);
    EXPECT_EQ(card->kouPaiEntity->EntityId(), before);
    EXPECT_EQ(card->battlePointer.ClientSide(), 1);
    // A move lasts 0.2 s. The ten extra frames leave room for the back to be exchanged after the
    // card has arrived.
    BattleFrames(static_cast<int>(0.2 / kFrameTime) + 10);
    EXPECT_EQ(CardAt(to), card);
    ASSERT_TRUE(card->builder && card->kouPaiEntity);
    EXPECT_EQ(card->builder->Name(), "KouPai_002");
    EXPECT_NE(card->kouPaiEntity->EntityId(), before);
    EXPECT_EQ(card->battlePointer.ClientSide(), 2);
    EXPECT_EQ(card->useType, UseType::common);
    // The entity of the old back must be removed from the manager too, or it would stay on the
    // board beside the new one.
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(before));
    EXPECT_TRUE(card->kouPaiEntity->Visible());

    // A back whose builder cannot be loaded leaves the card as it was, on its old side.
    useBack(1, 3);
    const uint32_t other = card->kouPaiEntity->EntityId();
    // The card now travels back to side 1, whose back 3 cannot be loaded. Entity, builder and the
    // side in battlePointer must all stay as they were, so the three never disagree.
    BattleAPI::FireEventKoupaiPush(to, from, EventCampPushSlot::E_PUSHTYPE::REVERT);
    BattleFrames(static_cast<int>(0.2 / kFrameTime) + 10);
    EXPECT_EQ(card->kouPaiEntity->EntityId(), other);
    EXPECT_EQ(card->builder->Name(), "KouPai_002");
    EXPECT_EQ(card->battlePointer.ClientSide(), 2);
    EXPECT_TRUE(TakeError("Card/KouPai_404/KouPai_404"));
    EXPECT_TRUE(TakeError("KouPai builder not loaded: Card/KouPai_404/KouPai_404"));
}

TEST_F(FaceDownCardsTest, APutHeroCardTakesTheHeroFormAndShows) {
    const BattlePosPointer slot(1, 2);
    // The id is kept before the put, since the card's entity is replaced by one in the hero form
    // and the old one can then be looked up only by its id.
    const uint32_t common = CardAt(slot)->kouPaiEntity->EntityId();
    BattleAPI::FireEventKoupaiPut(slot, true);
    const Ref<BattleHUDKouPai> card = CardAt(slot);
    EXPECT_EQ(card->useType, UseType::cutin);
    ASSERT_TRUE(card->kouPaiEntity);
    EXPECT_NE(card->kouPaiEntity->EntityId(), common);
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(common));
    EXPECT_TRUE(card->kouPaiEntity->Visible());
    EXPECT_EQ(card->kouPaiEntity->Position(), CardAnchorPos(1, 2));

    // Disappearing hides the entity without removing the record, which is why the born notice can
    // show the card again at the same place.
    BattleAPI::FireEventKoupaiDisappear(slot, false);
    EXPECT_FALSE(card->kouPaiEntity->Visible());
    BattleAPI::FireEventKoupaiBorn(slot);
    EXPECT_TRUE(card->kouPaiEntity->Visible());
    BattleAPI::FireEventKoupaiPut(BattlePosPointer(2, 2), false);  // no card there: nothing
}

TEST_F(FaceDownCardsTest, EachCardsRemainTipIsStoppedByItsOwnHide) {
    const BattlePosPointer first(1, 0), second(1, 1);
    BattleAPI::FireEventKoupaiRemainTip(first, true);
    BattleAPI::FireEventKoupaiRemainTip(second, true);
    // The ids are copied while both tips play, so the later checks do not depend on what hiding a
    // tip does to the cards' fields.
    const uint32_t firstTip = CardAt(first)->remainSeqId, secondTip = CardAt(second)->remainSeqId;
    ASSERT_NE(firstTip, kNoSequence);
    ASSERT_NE(secondTip, kNoSequence);
    // The pool's own field remembers just the latest tip. Stopping the first card's tip through it
    // would end the second card's instead, so each card keeps its own id.
    EXPECT_EQ(pool->remianSeqId, secondTip);

    BattleAPI::FireEventKoupaiRemainTip(first, false);
    EXPECT_FALSE(Playing(firstTip));
    EXPECT_TRUE(Playing(secondTip));
    BattleAPI::FireEventKoupaiRemainTip(second, false);
    EXPECT_FALSE(Playing(secondTip));
    EXPECT_EQ(pool->remianSeqId, kNoSequence);
    BattleAPI::FireEventKoupaiRemainTip(BattlePosPointer(1, 3), false);  // never shown: nothing to stop
}

TEST_F(FaceDownCardsTest, ADeadCardGoesAtTheEndOfItsOwnDieSequence) {
    const BattlePosPointer slot(1, 4);
    BattleAPI::FireEventKoupaiAppear(slot);
    const Ref<Entity> entity = CardAt(slot)->kouPaiEntity;
    ASSERT_TRUE(entity->Visible());
    BattleAPI::FireEventKoupaiDie(slot);
    // The card stays visible while it dies; the pool remembers the entity so that it can hide it
    // when the sequence is over.
    EXPECT_EQ(pool->dieEntity, entity);
    EXPECT_TRUE(entity->Visible());

    ActionSeqPlayEvent other;
    // An id that differs from the die sequence's own. The end of some other sequence must not hide
    // the dying card, and neither must the start of the right one, fired next.
    other.InsId = pool->koupaiDieID + 1000;
    other.state = E_DURATIONSTATE::EXIT;
    Fire(other);
    EXPECT_TRUE(entity->Visible());
    ActionSeqPlayEvent started;
    started.InsId = pool->koupaiDieID;
    started.state = E_DURATIONSTATE::START;
    Fire(started);
    EXPECT_TRUE(entity->Visible());
    ActionSequenceService::Ins()->Update(0.6f);  // the half-second sequence ends
    EXPECT_FALSE(entity->Visible());
}

TEST_F(FaceDownCardsTest, ADisappearanceCanTakeTheUnitsNumbersDown) {
    std::vector<uint32_t> removed;
    Scope::QVScope::Create("globe.test")
        ->Listen<BattleEventBattleHUDChessInfoReturn>(
            [&](BattleEventBattleHUDChessInfoReturn& evt) { removed.push_back(evt.entityID); });
    const BattlePosPointer slot(1, 3);
    const Ref<Entity> unit = PlaceUnit(slot, Card(0, 1, 1));
    BattleAPI::FireEventKoupaiDisappear(slot, true);
    // The notice carries the id of the unit in the slot, not that of the face-down card.
    EXPECT_EQ(removed, std::vector<uint32_t>{unit->EntityId()});

    // A card whose entity has gone still takes the numbers down, and says so.
    CardAt(slot)->kouPaiEntity = nullptr;
    // The numbers belong to the unit, so they are taken down even though the card has no entity to
    // hide. This brings the count to two.
    BattleAPI::FireEventKoupaiDisappear(slot, true);
    EXPECT_TRUE(TakeError("[onKoupaiDisappear] entity is null"));
    EXPECT_EQ(removed.size(), 2u);
    // The listener holds a reference to the local vector, so it has to be gone before the test
    // returns.
    Scope::QVScope::Clear("globe.test");
}

// A push onto an occupied place exchanges the two records, while a push onto a free one moves the
// record and leaves its old place empty.
TEST_F(FaceDownCardsTest, APushMovesTheRecordOrSwapsTwo) {
    const Ref<BattleHUDKouPai> a = CardAt(BattlePosPointer(1, 0)), b = CardAt(BattlePosPointer(1, 3));
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 0), BattlePosPointer(1, 3),
                                   EventCampPushSlot::E_PUSHTYPE::REVERT);
    EXPECT_EQ(CardAt(BattlePosPointer(1, 3)), a);
    EXPECT_EQ(CardAt(BattlePosPointer(1, 0)), b);
    EXPECT_EQ(pool->pushType, EventCampPushSlot::E_PUSHTYPE::REVERT);
    // On the same side the entities take their new board places at once.
    EXPECT_EQ(a->kouPaiEntity->BattleIndex(), 3);
    EXPECT_EQ(b->kouPaiEntity->BattleIndex(), 0);

    // Frees index 5, so that the next push is a plain move and not a swap.
    BattleAPI::FireEventRemoveKouPai(BattlePosPointer(1, 5));
    EXPECT_FALSE(CardAt(BattlePosPointer(1, 5)));
    const Ref<BattleHUDKouPai> c = CardAt(BattlePosPointer(1, 4));
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 4), BattlePosPointer(1, 5),
                                   EventCampPushSlot::E_PUSHTYPE::FORWARD);
    EXPECT_EQ(CardAt(BattlePosPointer(1, 5)), c);
    EXPECT_FALSE(CardAt(BattlePosPointer(1, 4)));

    // A place without a unit slot still takes the record.
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 5), BattlePosPointer(1, 100),
                                   EventCampPushSlot::E_PUSHTYPE::FORWARD);
    EXPECT_EQ(CardAt(BattlePosPointer(1, 100)), c);
    // The record is filed under index 100, but there is no slot to give the entity a board place,
    // so it keeps the 5 from the push before.
    EXPECT_EQ(c->kouPaiEntity->BattleIndex(), 5);
}

// Runs two swaps that overlap in time and checks that each end event carries the pointers of its
// own push.
TEST_F(FaceDownCardsTest, EachMovesEndNamesItsOwnPushAndTakesItsTime) {
    std::vector<std::pair<int32_t, int32_t>> ends;
    Scope::QVScope::Create("globe.test")->Listen<EventSlotMoveEnd>([&](EventSlotMoveEnd& evt) {
        ends.emplace_back(evt.startPointer.Index(), evt.targetPointer.Index());
    });
    // Shown cards on their anchors move in 0.2 s, so the second push comes while the first is still moving.
    BattleAPI::FireEventKoupaiAppear(BattlePosPointer(1, 0));
    BattleAPI::FireEventKoupaiAppear(BattlePosPointer(1, 2));
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 0), BattlePosPointer(1, 1),
                                   EventCampPushSlot::E_PUSHTYPE::FORWARD);
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 2), BattlePosPointer(1, 3),
                                   EventCampPushSlot::E_PUSHTYPE::REVERT);
    // The pool's startPointer already belongs to the second push while the first card is still
    // moving. An end event that read it would report 2 as the start for both.
    EXPECT_EQ(pool->startPointer.Index(), 2);
    BattleFrames(2);
    EXPECT_TRUE(ends.empty());
    BattleFrames(static_cast<int>(0.2 / kFrameTime) + 2);
    // Only the pushed card of each swap reports, and each with its own positions.
    EXPECT_EQ(ends, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 3}}));
    // The pushed card and the one it displaced both finish on their new anchors, although the
    // displaced one sends no end event.
    EXPECT_EQ(CardAt(BattlePosPointer(1, 1))->kouPaiEntity->Position(), CardAnchorPos(1, 1));
    EXPECT_EQ(CardAt(BattlePosPointer(1, 0))->kouPaiEntity->Position(), CardAnchorPos(1, 0));
    Scope::QVScope::Clear("globe.test");
}

// A hidden card that swaps is on its new anchor within two frames. One that moves to a free place
// is still on its way by then and arrives after 0.2 s.
TEST_F(FaceDownCardsTest, AHiddenCardSwapsAtOnceAndMovesToAFreePlaceInAFifthOfASecond) {
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 0), BattlePosPointer(1, 1),
                                   EventCampPushSlot::E_PUSHTYPE::FORWARD);
    BattleFrames(2);
    EXPECT_EQ(CardAt(BattlePosPointer(1, 1))->kouPaiEntity->Position(), CardAnchorPos(1, 1));

    BattleAPI::FireEventRemoveKouPai(BattlePosPointer(1, 5));
    BattleAPI::FireEventKoupaiPush(BattlePosPointer(1, 4), BattlePosPointer(1, 5),
                                   EventCampPushSlot::E_PUSHTYPE::FORWARD);
    const Ref<Entity> moved = CardAt(BattlePosPointer(1, 5))->kouPaiEntity;
    BattleFrames(2);
    EXPECT_NE(moved->Position(), CardAnchorPos(1, 5));
    BattleFrames(static_cast<int>(0.2 / kFrameTime) + 2);
    EXPECT_EQ(moved->Position(), CardAnchorPos(1, 5));
}

TEST_F(FaceDownCardsTest, TheBattlesEndRemovesEveryCardsEntity) {
    std::vector<uint32_t> ids;
    // The ids are collected first, because the records and their entities are gone once the pool
    // has been returned.
    ids.reserve(pool->mDicKouPaiCache.Count());
    for (size_t i = 0; i < pool->mDicKouPaiCache.Count(); ++i)
        ids.push_back(pool->mDicKouPaiCache.At(i)->kouPaiEntity->EntityId());
    // Leaves a die sequence under way, so dieEntity is set when the pool is returned and the check
    // that it is cleared has something to prove.
    BattleAPI::FireEventKoupaiDie(BattlePosPointer(1, 0));
    pool->ReturnToPool();
    // The pool has just been returned by hand, so the list is emptied to keep the destructor from
    // returning it again.
    pools.clear();
    for (uint32_t id : ids) EXPECT_FALSE(EntityManager::Ins()->GetEntity(id));
    EXPECT_EQ(pool->mDicKouPaiCache.Count(), 0u);
    EXPECT_FALSE(pool->dieEntity);
    EXPECT_FALSE(pool->thisScope);
}

}  // namespace
}  // namespace QVClient::Battle

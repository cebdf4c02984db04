// The acts of cards thrown out of a hand, of units turned into another card, and of cards moved between places.

#include "battle/acts/main/battle_main_change_card.h"
#include "battle/acts/main/battle_main_discard.h"
#include "card_act_fixture.h"

namespace QVClient::Battle {
namespace {

using Status = Protocol::LocationStatus;

// The tests compare three records of a card that must agree after an act: the count in the hand
// data, the widgets in the fan and the graveyard. Buff 60 names a discard builder for each side
// and buff 61 names none, so swapping the id switches the UI effect on or off without touching the
// hits.
class CardMovesActsTest : public CardActFixture {
protected:
    /// Two own cards (41, 42) and one of the opponent's in the hands and fans.
    void Hands() {
        InOwnHand(7, 41);
        InOwnHand(8, 42);
        // This card is face-down, so its hand entry gives no type away. What the opponent loses is
        // known only from the card that the hit carries.
        InOpponentHand();
        Heard();
    }
    // The opponent's hit stands first on purpose: an act that simply followed the list would empty
    // side 2 before side 1. Its uid 90 is the hit's own, while 41 and 42 must match the cards that
    // Hands() dealt.
    Ref<ClientAction> DiscardOfAll(AttackType type, int32_t buffId) {
        return WithHits(type, {CardHit(2, buffId, 8, 90, Status::HAND_TO_CEMETERY),
                               CardHit(1, buffId, 7, 41, Status::HAND_TO_CEMETERY),
                               CardHit(1, buffId, 8, 42, Status::HAND_TO_CEMETERY)});
    }
};

TEST_F(CardMovesActsTest, ADiscardEmptiesTheOwnSideFirstAndFillsBothGraveyards) {
    Hands();
    const auto removed = Hear<BattleEventHandCardRemove>();
    for (int32_t buffId : {60, 61}) {
        SCOPED_TRACE(buffId);
        PlayToEnd<BattleMainDiscardToGrave>(DiscardOfAll(AttackType::Discard, buffId));
        // The numbers below fit the first pass only, because nothing empties the graveyards in
        // between. The second pass leaves here and is judged by the checks after the loop.
        if (buffId == 61) break;
        EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
        EXPECT_EQ(Player(2)->GetHandCardCount(), 0);
        EXPECT_EQ(Graveyard(1), 2);
        ASSERT_EQ(Graveyard(2), 1);
        EXPECT_EQ(Player(2)->GetGraveCards().front()->CardTypeID, 8) << "the revealed card";
        // The hits came in the order 2, 1, 1 and the removals must come as 1, 1, 2. The assertion
        // on the size also guards the at() calls that follow.
        ASSERT_EQ(removed->size(), 3u);
        EXPECT_EQ(removed->at(0).side, 1);
        EXPECT_EQ(removed->at(1).side, 1);
        EXPECT_EQ(removed->at(2).side, 2);
        EXPECT_EQ(FanSize(1), 0);
        EXPECT_EQ(FanSize(2), 0);
        // Without builders the cards leave all the same.
        Hands();
        // Drops the three removals of the first pass, so that the closing count of 3 belongs to
        // the second pass alone.
        removed->clear();
    }
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
    EXPECT_EQ(Player(2)->GetHandCardCount(), 0);
    EXPECT_EQ(removed->size(), 3u);
}

// The hits are the same as for a discard, down to the HAND_TO_CEMETERY status and buff 60. It is
// therefore the act that decides whether a card is buried, not the status in the hit.
TEST_F(CardMovesActsTest, ACardThatDisappearsLeavesTheGraveyardsAlone) {
    Hands();
    PlayToEnd<BattleMainDiscardDisappear>(DiscardOfAll(AttackType::HandDisappear, 60));
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
    EXPECT_EQ(Player(2)->GetHandCardCount(), 0);
    EXPECT_EQ(Graveyard(1), 0);
    EXPECT_EQ(Graveyard(2), 0);
}

TEST_F(CardMovesActsTest, BadDiscardHitsAreSkippedAndTheOthersStillLeave) {
    Hands();
    // This hit and the next both name card 41, which really is in the hand. If either the invalid
    // position or the buff without a row (999) were let through, the hand would end at 0 instead
    // of 1.
    const Ref<BattleActionHit> nowhere = CardHit(1, 60, 7, 41, Status::HAND_TO_CEMETERY);
    nowhere->fieldPointer = BattlePosPointer::INVALID_POINTER;
    PlayToEnd<BattleMainDiscardToGrave>(
        WithHits(AttackType::Discard,
                 {nowhere, CardHit(1, 999, 7, 41, Status::HAND_TO_CEMETERY),
                  CardHit(1, 60, 7, 77, Status::HAND_TO_CEMETERY), CardHit(1, 60, 8, 42, Status::HAND_TO_CEMETERY)}));
    // Uid 77 passes the position and buff checks but matches no card in the hand, and this is the
    // bad hit whose error text the test looks for. Card 42 comes after it and must still leave.
    EXPECT_TRUE(TakeError("Discard Failed!!!  UID : 77"));
    EXPECT_EQ(Player(1)->GetHandCardCount(), 1) << "card 41 stays";
    EXPECT_EQ(Graveyard(1), 1);
    // An opponent with an empty fan still loses the card from its hand data.
    PlayToEnd<BattleMainDiscardToGrave>(
        WithHits(AttackType::Discard, {CardHit(2, 60, 8, 90, Status::HAND_TO_CEMETERY)}));
    EXPECT_EQ(FanSize(2), 0);
    // Read just before the next discard, so that the check is on a drop of one and not on a fixed
    // number.
    const int32_t opponentHand = Player(2)->GetHandCardCount();
    PlayToEnd<BattleMainDiscardToGrave>(
        WithHits(AttackType::Discard, {CardHit(2, 60, 8, 91, Status::HAND_TO_CEMETERY)}));
    EXPECT_EQ(Player(2)->GetHandCardCount(), opponentHand - 1);
    EXPECT_EQ(Graveyard(2), 2);
}

TEST_F(CardMovesActsTest, AnOpponentsDiscardWithoutAFaceToRevealStillTakesItsFanCard) {
    InOpponentHand();
    InOpponentHand();
    const Ref<BattleActionHit> faceless = CardHit(2, 60, 8, 90, Status::HAND_TO_CEMETERY);
    // The hit keeps its side and buff but loses the card. With two cards dealt, the one left over
    // shows that exactly one was taken.
    faceless->card.reset();
    PlayToEnd<BattleMainDiscardToGrave>(WithHits(AttackType::Discard, {faceless}));
    EXPECT_EQ(Player(2)->GetHandCardCount(), 1);
    EXPECT_EQ(FanSize(2), 1) << "the fan keeps in step with the hand";
    EXPECT_EQ(Graveyard(2), 0) << "an unknown card has nothing to bury";
}

TEST_F(CardMovesActsTest, ARelocationPlaysTheActOfItsBuffAndCardPlace) {
    // Stocks the deck with four cards of type 8, the type that the hits of the table below carry,
    // besides one of type 7.
    Player(1)->AddCardToDeck(7);
    for (int32_t i = 0; i < 4; ++i) Player(1)->AddCardToDeck(8);
    InOwnHand(7, 41);
    struct Case {
        const char* what;
        int32_t buffId;
        int32_t uid;
        Status status;
        int32_t hand;
        bool plays;
    };
    // The hand column is a running total, so the rows depend on their order: 1 card at the start,
    // then 0, 1, 1, 2, 3, 4, 4, 4. The first three rows share buff 70 and differ in status, while
    // the draw and the got card share a status and differ in buff, so both values are seen to
    // matter.
    const Case cases[] = {
        {"a card leaves the hand", 70, 41, Status::LEAVE_HAND, 0, true},
        {"a card enters the hand", 70, 50, Status::ENTER_HAND, 1, true},
        {"a card moves elsewhere", 70, 51, Status::ENTER_FIELD, 1, false},
        {"a draw", 73, 52, Status::DECK_TO_HAND, 2, true},
        {"a got card", 72, 53, Status::DECK_TO_HAND, 3, true},
        {"a return to the hand", 71, 54, Status::ENTER_HAND, 4, true},
        {"a buff that moves no card", 74, 55, Status::ENTER_HAND, 4, false},
        {"a buff without a row", 999, 56, Status::ENTER_HAND, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<ClientAction> action =
            WithHits(AttackType::ChangeLocation, {CardHit(1, c.buffId, 8, c.uid, c.status)});
        list->SetCurPlayIndex(action->Index + 1);
        // PlayToEnd keeps its handle to itself, and this test needs it: a valid handle means that
        // an inner act was started. It is checked before the frames run, and a row that plays
        // nothing must also leave the hand count as it was.
        const RoutineHandle played =
            BattleAPI::PlayFiber<BattleMainChangeLocation>(action, list, false)->CurrentHandler();
        EXPECT_EQ(played.IsValid(), c.plays);
        FramesUntilDone(played);
        Frames(2);
        EXPECT_EQ(Player(1)->GetHandCardCount(), c.hand);
    }
    // An action without hits has no buff or card to choose an act by, so nothing is started.
    const Ref<ClientAction> empty = Add(AttackType::ChangeLocation);
    list->SetCurPlayIndex(empty->Index + 1);
    EXPECT_FALSE(BattleAPI::PlayFiber<BattleMainChangeLocation>(empty, list, false)->CurrentHandler().IsValid());
}

TEST_F(CardMovesActsTest, AChangedUnitGetsTheIdlePassiveUnlessItIsASpellOrHasHasteAndStopsAtABadHit) {
    const auto buffs = Hear<EventBattleChangeBuff>();
    // CardHit aims at index 100 of the side, so the position is set again to the unit's node. The
    // uid follows the index, for example 60 for node 0 and 61 for node 1.
    const auto withAbilities = [](int32_t side, int32_t index, int32_t cid) {
        Ref<BattleActionHit> hit = CardHit(side, 0, cid, 60 + index, Status::DEFAULT_LOCATION_STATUS);
        hit->fieldPointer = BattlePosPointer(side, index);
        hit->abilitie = MemObjPool<BattleActionAbilities>::GetObj();
        return hit;
    };
    const Ref<BattleActionHit> unit = withAbilities(1, 0, 7), spell = withAbilities(1, 1, 9);
    // The hit called after is valid and stands behind the invalid one. It tells stopping from
    // skipping: the discards pass over a bad hit and go on, but this act must not reach it.
    const Ref<BattleActionHit> nowhere = withAbilities(2, 2, 8), after = withAbilities(2, 3, 8);
    nowhere->fieldPointer = BattlePosPointer::INVALID_POINTER;
    PlayToEnd<BattleMainChangeCard>(WithHits(AttackType::Deform, {unit, spell, nowhere, after}));
    // This battle has no unit models, so the put-card step that replaces each model says so.
    EXPECT_TRUE(TakeError("GetBattleUnitDefine 获取表现数据失败 表现ID : 0 卡牌ID: 7 名称： Bog Hound"));
    EXPECT_TRUE(TakeError("GetBattleUnitDefine 获取表现数据失败 表现ID : 0 卡牌ID: 9 名称： Mire Bolt"));
    // The condition does the work of this loop: it takes the same error as often as it was logged,
    // so the test does not depend on the number of repeats.
    while (TakeError("BattleUnit.BuilderPath Array_GetInt64 null pointer.")) {
    }
    while (TakeError("Load Battle Model Failed!! Path:  ")) {
    }
    while (TakeError("ReplaceEntitySceneNode Failed! Pointer : Side : 1, Index : 1")) {
    }
    ASSERT_EQ(buffs->size(), 2u) << "the invalid hit ends the act";
    EXPECT_TRUE(buffs->at(0).posPointer.IsEqualTo(BattlePosPointer(1, 0)));
    EXPECT_EQ(buffs->at(0).changeType, EventBattleChangeBuff::E_TYPE::ADD);
    // The act writes the passive into the hit's own abilities record, which is why the test keeps
    // the hits and reads them after the play.
    EXPECT_EQ(unit->abilitie->mListPassiveIds, std::vector<int32_t>{GlobalDataDefine::IDLE_SKILLBUFF_ID});
    EXPECT_TRUE(spell->abilitie->mListPassiveIds.empty());
}

}  // namespace
}  // namespace QVClient::Battle

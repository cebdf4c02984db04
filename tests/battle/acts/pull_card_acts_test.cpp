// The acts of cards coming into a hand, and of draws that cannot: which type each hit is, which builder each step
// plays, how cards are grouped, and what the hand, the deck and the graveyard hold afterwards.

#include <gmock/gmock.h>

#include "battle/acts/main/battle_main_pull_card.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/model/players/side_player_data.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/slot_events.h"
#include "card_act_fixture.h"
#include "events/game_event_service.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

using Status = Protocol::LocationStatus;

class PullCardActsTest : public CardActFixture {
protected:
    /// Side 1's deck holds that many cards of type 7, side 2's that many unseen ones.
    static void Decks(int32_t own, int32_t opponent) {
        // Cards are added to what the deck already holds, so calls repeated in a loop pile up.
        for (int32_t i = 0; i < own; ++i) Player(1)->AddCardToDeck(7);
        for (int32_t i = 0; i < opponent; ++i) Player(2)->AddCardToDeck(7);
    }
    // Counts the HUD cards lying unused in the pool. The number falls by one for each card on
    // show, so a test compares it before and after an act to find cards that were not given back.
    static int32_t FreeCards(bool seen) {
        const Ref<BattleHUDManager> hud = BattleHUDManager::Ins();
        // Both branches of the conditional need one type, so the pool of unseen cards is converted
        // to a reference to the seen kind.
        const Ref<BattleHUDSeenCardPool> pool =
            seen ? hud->hudSeenCardPool : Ref<BattleHUDSeenCardPool>(hud->hudBlindedCardPool);
        return static_cast<int32_t>(pool->hudPool.size());
    }
};

TEST_F(PullCardActsTest, EachActClassifiesItsHitsByTheirCardsPlace) {
    struct Case {
        const char* what;
        int32_t hitValue;
        int32_t cid, uid;
        Status status;
        PullCardType deal, draw, appear, getCard, backHand;
    };
    using T = PullCardType;
    // The columns differ where the acts do. A value above 0 means fatigue, except that an
    // appearing card that enters the hand is still pulled. Without a move, the unique id decides
    // for the deal and the appearance: 0 burns the card, 5 pulls it, while the other three burn it
    // either way.
    const Case cases[] = {
        {"fatigue", 3, 7, 5, Status::DECK_TO_HAND, T::GhostCard, T::GhostCard, T::GhostCard, T::GhostCard,
         T::GhostCard},
        {"no move, a type and no unique id", 0, 7, 0, Status::DEFAULT_LOCATION_STATUS, T::BurnCard, T::BurnCard,
         T::BurnCard, T::BurnCard, T::BurnCard},
        {"no move, a unique id", 0, 7, 5, Status::DEFAULT_LOCATION_STATUS, T::PullCard, T::BurnCard, T::PullCard,
         T::BurnCard, T::BurnCard},
        {"leaves the deck", 0, 7, 5, Status::LEAVE_DECK, T::DestroyCard, T::DestroyCard, T::DestroyCard, T::BurnCard,
         T::BurnCard},
        {"deck to hand", 0, 7, 5, Status::DECK_TO_HAND, T::PullCard, T::PullCard, T::PullCard, T::PullCard,
         T::BurnCard},
        {"graveyard to hand", 0, 7, 5, Status::CEMETERY_TO_HAND, T::BurnCard, T::BurnCard, T::BurnCard, T::PullCard,
         T::BurnCard},
        {"enters the hand", 0, 7, 5, Status::ENTER_HAND, T::BurnCard, T::BurnCard, T::PullCard, T::BurnCard,
         T::PullCard},
        {"enters the hand with a value", 2, 7, 5, Status::ENTER_HAND, T::GhostCard, T::GhostCard, T::PullCard,
         T::GhostCard, T::GhostCard},
    };
    const Ref<BattleMainDeal> deal = Make<BattleMainDeal>();
    const Ref<BattleMainGetCardFromGrave> grave = Make<BattleMainGetCardFromGrave>();
    const Ref<BattleMainDraw> draw = Make<BattleMainDraw>();
    const Ref<BattleMainGetCardAppear> appear = Make<BattleMainGetCardAppear>();
    const Ref<BattleMainGetCard> getCard = Make<BattleMainGetCard>();
    const Ref<BattleMainBackHand> backHand = Make<BattleMainBackHand>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<BattleActionHit> hit = CardHit(1, 50, c.cid, c.uid, c.status, c.hitValue);
        EXPECT_EQ(deal->GetPullCardType(hit), c.deal);
        // The grave act has no column of its own, because it has to classify like the deal.
        EXPECT_EQ(grave->GetPullCardType(hit), c.deal);
        EXPECT_EQ(draw->GetPullCardType(hit), c.draw);
        EXPECT_EQ(appear->GetPullCardType(hit), c.appear);
        EXPECT_EQ(getCard->GetPullCardType(hit), c.getCard);
        EXPECT_EQ(backHand->GetPullCardType(hit), c.backHand);
    }
}

TEST_F(PullCardActsTest, BuilderPathsComeFromTheBuffsOwnThreeOrElseFromTheKeysOfTheType) {
    const auto buff = [](int32_t id) { return ZRTable::Instance()->card()->GetBuffersByID(id); };
    const Ref<BattleMainDeal> deal = Make<BattleMainDeal>();
    const Ref<BattleMainGetCard> getCard = Make<BattleMainGetCard>();
    const Ref<BattleMainBackHand> backHand = Make<BattleMainBackHand>();
    using T = PullCardType;
    // The first argument is the step: 0 pulls the card, 1 shows it, 2 takes it into the hand. The
    // second chooses between the own and the opponent's path.
    EXPECT_EQ(deal->GetInteractionBuilderPath(0, true, T::PullCard, buff(51)), "Own/Pull");
    EXPECT_EQ(deal->GetInteractionBuilderPath(2, true, T::PullCard, buff(51)), "Own/Hand");
    EXPECT_EQ(deal->GetInteractionBuilderPath(2, false, T::PullCard, buff(51)), "Opp/Hand");
    // An empty entry, a list of two, no buff, and a burn all fall back to the keys.
    EXPECT_EQ(deal->GetInteractionBuilderPath(1, false, T::PullCard, buff(51)), "UI/Opp/Battle_UIEffect_DrawCard_Show");
    EXPECT_EQ(deal->GetInteractionBuilderPath(0, true, T::PullCard, buff(52)), "UI/Own/Battle_UIEffect_DrawCard_Pull");
    EXPECT_EQ(deal->GetInteractionBuilderPath(2, true, T::PullCard, nullptr), "UI/Own/Battle_UIEffect_DrawCard_Deck");
    EXPECT_EQ(deal->GetInteractionBuilderPath(0, true, T::BurnCard, buff(51)),
              "UI/Own/Battle_UIEffect_TooMuchCard_Pull");
    EXPECT_EQ(deal->GetInteractionBuilderPath(1, false, T::DestroyCard, nullptr),
              "UI/Opp/Battle_UIEffect_TooMuchDisappear_Show");
    // For the same burn the deal reads the "TooMuchCard" keys, while this act has keys of its own.
    EXPECT_EQ(getCard->GetInteractionBuilderPath(1, true, T::BurnCard, nullptr),
              "UI/Own/Battle_UIEffect_GetCardTooMuchCard_Show");
    // The return to the hand mixes the two burn tables.
    EXPECT_EQ(backHand->GetInteractionBuilderPath(0, true, T::BurnCard, nullptr),
              "UI/Own/Battle_UIEffect_GetCardTooMuchCard_Pull");
    EXPECT_EQ(backHand->GetInteractionBuilderPath(1, true, T::BurnCard, nullptr),
              "UI/Own/Battle_UIEffect_TooMuchCard_Show");
    // Fatigue moves no card, so it has no path at all, and no key stands in for it.
    EXPECT_EQ(deal->GetInteractionBuilderPath(0, true, T::GhostCard, nullptr), "");
}

TEST_F(PullCardActsTest, DrawnCardsLeaveTheDeckAndEnterTheHandOwnSideFirst) {
    // Decks that never run low, so that no warning voice is due.
    Decks(6, 4);
    // Listening has to begin before the act is played, as the order of the refreshes is what is
    // checked below.
    const auto refresh = Hear<BattleEventHandCardRefreshGoList>();
    // The opponent's hit comes first in the action, but the own side is shown first.
    PlayToEnd<BattleMainDeal>(WithHits(
        AttackType::Deal, {CardHit(2, 50, 0, 0, Status::DECK_TO_HAND), CardHit(1, 50, 7, 11, Status::DECK_TO_HAND),
                           CardHit(1, 50, 7, 12, Status::DECK_TO_HAND), CardHit(1, 50, 7, 13, Status::DECK_TO_HAND)}));
    // Three of the six own cards and one of the opponent's four have moved from deck to hand.
    EXPECT_EQ(Player(1)->GetHandCardCount(), 3);
    EXPECT_EQ(Player(1)->GetDeckCardCount(), 3);
    EXPECT_EQ(Player(2)->GetHandCardCount(), 1);
    EXPECT_EQ(Player(2)->GetDeckCardCount(), 3);
    // Each card's place is made before it flies in, and the fan is rebuilt after.
    ASSERT_EQ(refresh->size(), 8u);
    for (size_t i = 0; i < refresh->size(); ++i) {
        SCOPED_TRACE(i);
        // Four cards make two refreshes each. Entries 0 to 5 belong to the three own cards and 6
        // and 7 to the opponent's; the even entry of each pair makes the place, the odd one
        // follows the arrival.
        EXPECT_EQ(refresh->at(i).side, i < 6 ? 1 : 2);
        EXPECT_EQ(refresh->at(i).virtualAdd, i % 2 == 0);
    }
    EXPECT_EQ(Graveyard(1), 0);
}

TEST_F(PullCardActsTest, ADrawWhoseCardsGoWithTheirHandMidwayEndsQuietly) {
    // The hand taken down as each step of the draw plays: its flight, its show and its way into the hand.
    for (int frames : {2, 12, 30}) {
        SCOPED_TRACE(frames);
        // A deck that never runs low, so that no warning voice is due.
        Decks(6, 0);
        const Ref<ClientAction> action = WithHits(AttackType::Deal, {CardHit(1, 50, 7, 11, Status::DECK_TO_HAND),
                                                                     CardHit(1, 50, 7, 12, Status::DECK_TO_HAND)});
        // The act is started without a walk, so the test itself moves the play index past the
        // action.
        list->SetCurPlayIndex(action->Index + 1);
        const RoutineHandle draw = BattleAPI::PlayFiber<BattleMainDeal>(action, list, false)->CurrentHandler();
        Frames(frames);
        // The act is not told that the cards are gone; it has to notice at its next step and still
        // run to its end.
        for (const Ref<ZR::HandCard>& card : SceneObject::FindComponents<ZR::HandCard>())
            card->GetSceneObject()->Destroy();
        FramesUntilDone(draw);
        // Stricter than looking for one message: nothing at all may have been logged.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(PullCardActsTest, AnOpponentsDrawIsCountedOnceWhenItsActionTellsTheHandAfterIt) {
    Decks(0, 4);
    Player(2)->SelectHero(1);
    // The opponent's player is of the blind kind, whose hand is set here as a mere number. From 3
    // cards the two rounds lead to 4 and then 6, and the deck goes from 4 to 3 and then 1.
    engine::Cast<BlindCardPlayerData>(Player(2))->SyncBattleHandCard(3);
    for (const int32_t drawn : {1, 2}) {
        SCOPED_TRACE(drawn);
        std::vector<Ref<BattleActionHit>> hits;
        hits.reserve(drawn);
        for (int32_t i = 0; i < drawn; ++i) hits.push_back(CardHit(2, 50, 0, 0, Status::DECK_TO_HAND));
        const Ref<ClientAction> action = WithHits(AttackType::Deal, hits);
        const int32_t before = Player(2)->GetHandCardCount();
        BattleActionHero hero;
        hero.SetHeroSide(2);
        hero.heroID = 1;
        // The record holds the totals after the action, while the hits describe the same draw card
        // by card. Applying both would give 5 cards in the first round instead of 4.
        hero.handCount = before + drawn;
        hero.deckCount = Player(2)->GetDeckCardCount() - drawn;
        action->AddBattleActionHero(hero);
        PlayToEnd<BattleMainDeal>(action);
        EXPECT_EQ(Player(2)->GetHandCardCount(), before + drawn);
        EXPECT_EQ(Player(2)->GetDeckCardCount(), hero.deckCount);
        // This world has no unit row for the hero that the record names.
        for (const std::string& error : TakeErrors()) EXPECT_THAT(error, testing::HasSubstr("Failed! Type"));
    }
}

TEST_F(PullCardActsTest, ABurntCardGoesToTheGraveyardAndADestroyedOneIsGone) {
    Decks(4, 0);
    const int32_t freeBefore = FreeCards(true);
    // The first hit has no unique id and no move, so it is a burn; the second leaves the deck and
    // is destroyed. Both cost the deck a card, 4 - 2 = 2, but only the burnt card reaches the
    // graveyard.
    PlayToEnd<BattleMainDeal>(WithHits(AttackType::Deal, {CardHit(1, 50, 7, 0, Status::DEFAULT_LOCATION_STATUS),
                                                          CardHit(1, 50, 7, 21, Status::LEAVE_DECK)}));
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
    EXPECT_EQ(Player(1)->GetDeckCardCount(), 2);
    EXPECT_EQ(Graveyard(1), 1);
    // Both shown cards are back in the pool.
    EXPECT_EQ(FreeCards(true), freeBefore);
}

TEST_F(PullCardActsTest, TheHeroWarnsOfAFullHandOnlyInASubActAndOfALowDeckAfterEachDraw) {
    // The players have no hero, so each voice asked for ends in these two lines.
    const auto voiceAsked = [this] {
        // `TakeError` also removes what it finds, so each call tells only of the plays since the
        // one before. The second line is taken as well, lest it stay behind in the log.
        const bool asked = TakeError("GetBuilderPath Failed! TypeId : 0");
        if (asked) EXPECT_TRUE(TakeError("GetBattleUnitDefine Failed! Typeid : 0"));
        return asked;
    };
    Decks(6, 0);
    const auto burn = [this] {
        return WithHits(AttackType::Deal, {CardHit(1, 50, 7, 0, Status::DEFAULT_LOCATION_STATUS)});
    };
    // Five cards are left after this burn, so a low deck cannot be what makes the hero speak.
    PlayToEnd<BattleMainDeal>(burn());
    EXPECT_FALSE(voiceAsked()) << "a main act";
    // The last argument plays the same burn as a sub-act, the only difference from the play above.
    PlayToEnd<BattleMainDeal>(burn(), true);
    EXPECT_TRUE(voiceAsked()) << "a sub-act";
    EXPECT_EQ(Player(1)->GetDeckCardCount(), 4);
    // Each round draws one card from the remaining four. With 3 or 2 left the hero is silent; with
    // 1 or 0 the warning is due.
    for (int32_t left : {3, 2, 1, 0}) {
        SCOPED_TRACE(left);
        // Adding `left` gives each drawn card a unique id of its own, 23 down to 20.
        PlayToEnd<BattleMainDeal>(WithHits(AttackType::Deal, {CardHit(1, 50, 7, 20 + left, Status::DECK_TO_HAND)}));
        EXPECT_EQ(Player(1)->GetDeckCardCount(), left);
        EXPECT_EQ(voiceAsked(), left <= 1);
    }
}

TEST_F(PullCardActsTest, AGroupWithACardThatCannotBeMadeSkipsItsHandStepAndGivesBackWhatItMade) {
    const int32_t freeBefore = FreeCards(true);
    const Ref<BattleActionHit> noCard = CardHit(1, 50, 7, 31, Status::DEFAULT_LOCATION_STATUS);
    // The hit keeps its ids but loses its card, so it is still classified as a pull and fails only
    // when its hand card is to be made.
    noCard->card.reset();
    PlayToEnd<BattleMainGetCardFromGrave>(
        WithHits(AttackType::GetCardClearly, {CardHit(1, 50, 7, 30, Status::DEFAULT_LOCATION_STATUS), noCard}));
    EXPECT_TRUE(TakeError("抽牌创建手牌Go失败，类型： Draw | ID : 50 | 描述："));
    // The card that could be made stays out of the hand too, because the group shares its hand
    // step. It has to return to the pool, or the count below would be one short.
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
    EXPECT_EQ(FreeCards(true), freeBefore);
}

TEST_F(PullCardActsTest, AGraveCardTakesOneOfItsTypeFromTheGraveyardAndEntersTheHand) {
    Decks(4, 0);
    // Two types lie in the graveyard, and the hit names type 8. The type 7 card left over shows
    // that the right one was taken, not merely the first.
    Player(1)->CardToGraveyard(ZRCard::CreateCardByTypeId(7));
    Player(1)->CardToGraveyard(ZRCard::CreateCardByTypeId(8));
    PlayToEnd<BattleMainGetCardFromGrave>(
        WithHits(AttackType::GetCardClearly, {CardHit(1, 73, 8, 40, Status::DEFAULT_LOCATION_STATUS)}));
    EXPECT_EQ(Graveyard(1), 1);
    EXPECT_EQ(Player(1)->GetGraveCards().front()->CardTypeID, 7);
    EXPECT_EQ(Player(1)->GetHandCardCount(), 1);
}

TEST_F(PullCardActsTest, ACardGotBackFromTheGraveyardRefreshesTheCountsFirstAndEntersTheHand) {
    Decks(4, 0);
    Player(1)->CardToGraveyard(ZRCard::CreateCardByTypeId(8));
    // Drops what the preparations above have sent, so that the next reading starts with the act.
    Heard();
    const Ref<ClientAction> action =
        WithHits(AttackType::ChangeLocation, {CardHit(1, 72, 8, 40, Status::CEMETERY_TO_HAND)});
    list->SetCurPlayIndex(action->Index + 1);
    const RoutineHandle act = BattleAPI::PlayFiber<BattleMainGetCard>(action, list, false)->CurrentHandler();
    // Read before any frame passes: the counts have to be refreshed by the start of the act
    // itself.
    const std::string heard = Heard();
    const size_t counts = heard.find("PlayerDeckUpdateEvent(1,1,1,0)");
    ASSERT_NE(counts, std::string::npos) << heard;
    EXPECT_LT(counts, heard.find("RefreshCardView")) << heard;
    // The search resumes one character past the first match, so it finds only a second refresh of
    // the same kind.
    EXPECT_EQ(heard.find("PlayerDeckUpdateEvent(1,1,1,0)", counts + 1), std::string::npos) << "once: " << heard;
    FramesUntilDone(act);
    Frames(2);
    EXPECT_EQ(Graveyard(1), 0);
    EXPECT_EQ(Player(1)->GetHandCardCount(), 1);
}

TEST_F(PullCardActsTest, HitsWithoutAPlaceAndDrawsFromAnEmptyDeckMakeNoHandCard) {
    Decks(1, 0);
    // Its card and move are those of a plain draw; only the missing place keeps it from being
    // played.
    const Ref<BattleActionHit> nowhere = CardHit(1, 50, 7, 11, Status::DECK_TO_HAND);
    nowhere->fieldPointer = BattlePosPointer::INVALID_POINTER;
    // No hero stands on the board, so the fatigue has no one to hurt.
    PlayToEnd<BattleMainDeal>(
        WithHits(AttackType::Deal, {nowhere, CardHit(1, 50, 0, 0, Status::DEFAULT_LOCATION_STATUS, 3)}));
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
    // The deck keeps its card: the draw without a place is skipped, and the hit with the value 3
    // is fatigue, which takes none.
    EXPECT_EQ(Player(1)->GetDeckCardCount(), 1);
}

TEST_F(PullCardActsTest, ADrawFromAnEmptyDeckHurtsTheHeroUnlessThePlayerHasSurrendered) {
    // The hero has to stand on the board, as the loss is posted for its position, index 100 of
    // side 2.
    Stand(BattlePosPointer(2, 100), Make<HeroBuilder>());
    const auto hurt = Hear<EventBattleHPChange>();
    // The list of losses is not cleared between the rounds. Surrender comes first and must leave
    // it empty, so the single entry afterwards belongs to the second round.
    for (bool surrendered : {true, false}) {
        SCOPED_TRACE(surrendered);
        Player(2)->SetIsSurrender(surrendered);
        PlayToEnd<BattleMainDeal>(
            WithHits(AttackType::Deal, {CardHit(2, 50, 0, 0, Status::DEFAULT_LOCATION_STATUS, 4)}));
        EXPECT_EQ(hurt->size(), surrendered ? 0u : 1u);
    }
    // This battle has loaded no global builder, so the fatigue sequence is missed, and logged.
    EXPECT_TRUE(TakeError("GetGlobalActionSequence Failed! Builder Is Null! Tag : GLOBAL_PULLCARD_FATIGUE"));
    ASSERT_EQ(hurt->size(), 1u);
    EXPECT_TRUE(hurt->at(0).posPointer.IsEqualTo(BattlePosPointer(2, 100)));
    // The loss is the value of the hit itself.
    EXPECT_FLOAT_EQ(hurt->at(0).hpChangeValue, 4);
    EXPECT_EQ(Player(2)->GetHandCardCount(), 0);
}

TEST_F(PullCardActsTest, TheBattleEndingDuringADrawGivesBackTheCardsNotYetInTheHand) {
    Decks(6, 0);
    // Taken before the act starts, since the start already draws cards from the pool.
    const int32_t freeBefore = FreeCards(true);
    const Ref<ClientAction> deal = WithHits(
        AttackType::Deal, {CardHit(1, 50, 7, 11, Status::DECK_TO_HAND), CardHit(1, 50, 7, 12, Status::DECK_TO_HAND)});
    list->SetCurPlayIndex(deal->Index + 1);
    const RoutineHandle act = BattleAPI::PlayFiber<BattleMainDeal>(deal, list, false)->CurrentHandler();
    ASSERT_TRUE(act.IsRunning());
    // No frame has passed, so both cards left the pool within the start, as one group.
    EXPECT_EQ(FreeCards(true), freeBefore - 2) << "both cards are being shown";
    ZR::EventOnFullBattleEnd end;
    // The cards are given back while the event is being fired, not when the act ends; the count is
    // compared before another frame runs.
    Scope::GameEventService::Fire(end);
    EXPECT_EQ(FreeCards(true), freeBefore);
    // The act still has to finish after the battle's end, and must not put the returned cards into
    // the hand.
    FramesUntilDone(act);
    EXPECT_EQ(Player(1)->GetHandCardCount(), 0);
}

TEST_F(PullCardActsTest, DrawsAndGetsPlayAsTheDealAndGoBackToTheirPool) {
    Decks(4, 0);
    // The returned actions are not needed here, because `WithHits` also queues them in `list`,
    // which the loop below goes through.
    WithHits(AttackType::Deal, {CardHit(1, 50, 7, 11, Status::DECK_TO_HAND)});
    WithHits(AttackType::GetCard, {CardHit(1, 50, 7, 12, Status::DECK_TO_HAND)});
    // The references outlast the acts, so that their pool state can be read after they have ended.
    std::vector<Ref<BattleMainDeal>> acts;
    for (const Ref<ClientAction>& action : *list->Value()) {
        list->SetCurPlayIndex(action->Index + 1);
        // The deal's class plays the `GetCard` action as well as the `Deal` one.
        acts.push_back(BattleAPI::PlayFiber<BattleMainDeal>(action, list, false));
        FramesUntilDone(acts.back()->CurrentHandler());
        // The return to the pool is checked only after two more frames, and before the next act
        // can take the object out again.
        Frames(2);
        EXPECT_EQ(acts.back()->PoolSeqID(), 0u) << "back in its pool";
    }
    EXPECT_EQ(Player(1)->GetHandCardCount(), 2);
}

/// "PullCardMaxCount" as the tables give it, and how many of three like draws fly out together first.
class PullCardGroupsTest : public CardActFixture, public testing::WithParamInterface<std::pair<const char*, int>> {
protected:
    // The parameter can be read this early because gtest sets it before constructing the fixture,
    // which needs the table value from the start.
    PullCardGroupsTest() : CardActFixture(GetParam().first) {}

    static int Count(const std::string& text, const std::string& part) {
        int found = 0;
        // Resumes one character after each match rather than after its end, so overlapping matches
        // would count too.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    }
};

TEST_P(PullCardGroupsTest, LikeDrawsFlyOutTogetherUpToTheGroupSize) {
    for (int32_t i = 0; i < 6; ++i) Player(1)->AddCardToDeck(7);
    const Ref<ClientAction> deal = WithHits(
        AttackType::Deal, {CardHit(1, 50, 7, 11, Status::DECK_TO_HAND), CardHit(1, 50, 7, 12, Status::DECK_TO_HAND),
                           CardHit(1, 50, 7, 13, Status::DECK_TO_HAND)});
    // Empties the log, so that only the refreshes of the starting act are counted below.
    Heard();
    list->SetCurPlayIndex(deal->Index + 1);
    const RoutineHandle act = BattleAPI::PlayFiber<BattleMainDeal>(deal, list, false)->CurrentHandler();
    // Each card that starts its pull effect refreshes the deck count alone.
    EXPECT_EQ(Count(Heard(), "PlayerDeckUpdateEvent(1,1,0,0)"), GetParam().second);
    FramesUntilDone(act);
    // The group size changes only how many fly at once; all three cards arrive in the end.
    EXPECT_EQ(Player(1)->GetHandCardCount(), 3);
    // An unusable setting is logged, perhaps more than once, so the messages are taken until none
    // is left.
    while (TakeError("PullCardMaxCount")) {
    }
}

// Three cards are drawn, so a limit of 2 sends two first and a limit of 5 sends all three. A limit
// of 0 and an empty value both let the cards go one by one.
INSTANTIATE_TEST_SUITE_P(PullCardMaxCount, PullCardGroupsTest,
                         testing::Values(std::pair{"2", 2}, std::pair{"5", 3}, std::pair{"0", 1}, std::pair{"", 1}));

}  // namespace
}  // namespace QVClient::Battle

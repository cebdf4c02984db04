#include <gmock/gmock.h>

#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/players/battle_player_data.h"
#include "card_act_fixture.h"
#include "engine/scene/scene_object.h"
#include "protocol/records/battle_board.h"
#include "put_card_fixture.h"

namespace QVClient::Battle {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::SizeIs;

class SwapCardTest : public PutCardFixture {
protected:
    SwapCardTest()
        : PutCardFixture(std::map<std::string, std::string>{
              {"GlobalDefines", R"({ Key = "Battle_UIEffect_SwapCard_SendCard", Value = "UI/Swap" },
                                              { Key = "Opponent_Battle_UIEffect_SwapCard_SendCard", Value = "UI/Swap" },
                                              { Key = "Battle_UIEffect_SwapCard_DropCard", Value = "UI/Swap" },
                                              { Key = "Battle_UIEffect_SwapCard_GenNewCard", Value = "UI/Swap" },
                                              { Key = "Battle_UIEffect_SwapCard_ToHand", Value = "UI/Swap" },
                                              { Key = "Opponent_Battle_UIEffect_SwapCard_ToHand", Value = "UI/Swap" })"}}) {
    }

    static Ref<BattlePlayerData> Player(int32_t side) {
        return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    }
    /// The side's exchange cards, hidden until they are dealt.
    static std::vector<Ref<ZR::HandCard>> Deal(int32_t side, int32_t count) {
        const Ref<BattlePlayerData> player = Player(side);
        std::vector<Ref<ZR::HandCard>> cards;
        for (int32_t i = 0; i < count; ++i) {
            const Ref<ZR::HandCard> card = SceneObject::Create("Card")->AddComponent<ZR::HandCard>();
            card->ifSeenCard = true;
            card->DoOnGet();
            card->Sel(Card(kSpell, side * 100 + i, false), player);
            card->BattleSide = side;
            card->SwapCardIndex = i;
            card->GetSceneObject()->SetActive(false);
            player->SwapCardSceneNodeList().push_back(card);
            cards.push_back(card);
        }
        return cards;
    }
    /// How many deck updates the scripts heard for that side.
    static int DeckUpdates(const std::string& heard, int32_t side) {
        const std::string name = Format("PlayerDeckUpdateEvent({0},", side);
        int count = 0;
        for (size_t at = heard.find(name); at != std::string::npos; at = heard.find(name, at + 1)) ++count;
        return count;
    }
    /// Each card's play hands its builder to the UI interaction, which this test's content lacks.
    void ExpectPlays(size_t count) {
        EXPECT_THAT(TakeErrors(), testing::AllOf(SizeIs(count), Each(HasSubstr("builder can not find path=UI/Swap"))));
    }
};

TEST_F(SwapCardTest, EachSideIsDealtOneCardEveryThreeTenthsOfASecond) {
    const auto own = Deal(1, 3);
    const auto enemy = Deal(2, 2);
    Heard();
    const RoutineHandle deal = BattleAPI::StartSwapPhaseSendCard();
    Frames(2);
    EXPECT_TRUE(own[0]->GetSceneObject()->IsActive());
    EXPECT_FALSE(own[1]->GetSceneObject()->IsActive());
    EXPECT_TRUE(enemy[0]->GetSceneObject()->IsActive());
    Frames(18);
    EXPECT_TRUE(own[1]->GetSceneObject()->IsActive());
    EXPECT_TRUE(enemy[1]->GetSceneObject()->IsActive());
    EXPECT_FALSE(own[2]->GetSceneObject()->IsActive());
    // Two cards take the enemy 0.6 s, three the own side 0.9 s; each side's counts are refreshed when it is done.
    Frames(22);
    std::string heard = Heard();
    EXPECT_EQ(DeckUpdates(heard, 2), 1);
    EXPECT_EQ(DeckUpdates(heard, 1), 0);
    FramesUntilDone(deal);
    heard = Heard();
    EXPECT_EQ(DeckUpdates(heard, 1), 1);
    EXPECT_EQ(DeckUpdates(heard, 2), 0);
    ExpectPlays(5);
}

TEST_F(SwapCardTest, CardsGivenBackLeaveAndTheRestGoIntoTheHandsOfBothSides) {
    const auto own = Deal(1, 3);
    Deal(2, 2);
    const int32_t enemyHand = Player(2)->GetHandCardCount();
    Player(1)->SwitchPlayerSelectedCard(1);
    Heard();
    FramesUntilDone(BattleAPI::StartShowAfterSwapCard());
    // The card given back left its place; the two others are in the own hand, in their order.
    EXPECT_FALSE(Player(1)->SwapCardSceneNodeList()[1]);
    ASSERT_EQ(Player(1)->GetHandCardCount(), 2);
    EXPECT_EQ(Player(1)->GetHandCardByIndex(0), own[0]->card);
    EXPECT_EQ(Player(1)->GetHandCardByIndex(1), own[2]->card);
    // The opponent's cards join its fan only, not its hand data.
    EXPECT_EQ(Player(2)->GetHandCardCount(), enemyHand);
    const std::string heard = Heard();
    // Once after the replacements (none here) and once when the cards are in the hand.
    EXPECT_EQ(DeckUpdates(heard, 1), 2);
    EXPECT_EQ(DeckUpdates(heard, 2), 1);
    // One card given back, then two own and two opponent cards into the hands.
    ExpectPlays(5);
}

TEST_F(SwapCardTest, AnExchangeTakenDownMidDealEndsTheDealAtItsNextCard) {
    struct Case {
        const char* what;
        void (*takeDown)();
    };
    const Case cases[] = {
        {"the hand destroyed, as a logout closes the battle's screen",
         [] {
             for (int32_t side : {1, 2}) {
                 for (const Ref<ZR::HandCard>& card : Player(side)->SwapCardSceneNodeList())
                     card->GetSceneObject()->Destroy();
             }
         }},
        {"the exchange emptied, as a reconnect clears it",
         [] {
             for (int32_t side : {1, 2}) Player(side)->SwapCardSceneNodeList().clear();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t side : {1, 2}) Player(side)->SwapCardSceneNodeList().clear();
        Deal(1, 3);
        Deal(2, 3);
        const RoutineHandle deal = BattleAPI::StartSwapPhaseSendCard();
        Frames(2);
        c.takeDown();
        // Each side's first card was dealt; the deal ends when the second one's turn comes, 0.3 s later.
        EXPECT_LT(FramesUntilDone(deal), 25);
        ExpectPlays(2);
    }
}

TEST_F(SwapCardTest, ASideWithoutPlayerDataIsDealtNothing) {
    const RoutineHandle deal = BattleAPI::StartSwapPhaseSendCard();
    FramesUntilDone(deal);
    EXPECT_EQ(DeckUpdates(Heard(), 1), 1);
}

/// With the HUD's card pools, so that replacement cards can be made; the swap's builders are not set (each missing key
/// is said), so each card's effect ends at once.
class SwapReplacementTest : public CardActFixture {};

TEST_F(SwapReplacementTest, AReplacementCardTakesThePlaceOfTheCardGivenBackAndEntersTheHandThere) {
    const Ref<BattlePlayerData> me = Player(1);
    for (int32_t i = 0; i < 3; ++i) {
        const Ref<ZR::HandCard> shown = ZR::HandCard::CreateHandCard(panel->GetTransform(), true, true);
        const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(7);
        card->CardUID = 41 + i;
        shown->Sel(card, me);
        shown->SwapCardIndex = i;
        me->SwapCardSceneNodeList().push_back(shown);
    }
    me->SwitchPlayerSelectedCard(1);
    const auto replacement = Make<Protocol::CardSimple>();
    replacement->uid = 61;
    replacement->cid = 8;
    me->SwapCard({replacement});
    const size_t freeBefore = BattleHUDManager::Ins()->hudSeenCardPool->hudPool.size();
    Heard();

    FramesUntilDone(BattleAPI::StartShowAfterSwapCard());
    Frames(2);
    for (const char* key : {"Battle_UIEffect_SwapCard_DropCard", "Battle_UIEffect_SwapCard_GenNewCard",
                            "Battle_UIEffect_SwapCard_ToHand", "Opponent_Battle_UIEffect_SwapCard_ToHand"}) {
        EXPECT_TRUE(TakeError(key));
    }
    ASSERT_EQ(me->GetHandCardCount(), 3);
    EXPECT_EQ(me->GetHandCardByIndex(0)->CardUID, 41);
    EXPECT_EQ(me->GetHandCardByIndex(1)->CardUID, 61);
    EXPECT_EQ(me->GetHandCardByIndex(2)->CardUID, 43);
    ASSERT_TRUE(me->SwapCardSceneNodeList().at(1));
    EXPECT_EQ(me->SwapCardSceneNodeList().at(1)->SwapCardIndex, 1);
    // The card given back went to the pool, and the replacement came from it.
    EXPECT_EQ(BattleHUDManager::Ins()->hudSeenCardPool->hudPool.size(), freeBefore);
    const std::string heard = Heard();
    size_t counts = 0;
    for (size_t at = heard.find("PlayerDeckUpdateEvent(1,"); at != std::string::npos;
         at = heard.find("PlayerDeckUpdateEvent(1,", at + 1))
        ++counts;
    EXPECT_EQ(counts, 2u) << "after the replacements, and once the cards are in the hand";
}

}  // namespace
}  // namespace QVClient::Battle

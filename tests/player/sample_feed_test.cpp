// The sample's scripts enter the game on the stand-in server and hand what it tells to the host's managers, which then
// answer as the account owns it.

#include <gmock/gmock.h>

#include "player/qv_game_card_mgr.h"
#include "player/qv_game_deck_mgr.h"
#include "player/qv_game_hero_mgr.h"
#include "sample_feed_fixture.h"

namespace QVClient {
namespace {

using testing::ElementsAre;

using SampleFeedTest = SampleFeedFixture;

TEST_F(SampleFeedTest, EnteringTheGameFeedsTheCardsFirstThenTheDecksAndTheHeroes) {
    const Ref<QVGameCardMgr> cards = QVGameCardMgr::Ins();
    EXPECT_EQ(cards->GetCardInfoList()->size(), 26u);
    EXPECT_EQ(cards->GetCardCountByCardID(1104), 2);
    EXPECT_FALSE(cards->GetCard(2203));

    // The first deck lists a card that the account does not own, which the host drops; the order stays.
    const Ref<QVGameDeckMgr> decks = QVGameDeckMgr::Ins();
    EXPECT_THAT(*decks->GetInfo(1)->cards, ElementsAre(1001, 1001, 1001, 2001, 2001, 1101));
    EXPECT_EQ(decks->GetInfo(2)->deckName, "潮水回转");
    // What the scripts list now replaces them, by the same rule.
    EXPECT_EQ(decks->GetList()->size(), 2u);
    EXPECT_THAT(*decks->GetInfo(1)->cards, ElementsAre(1001, 1001, 1001, 2001, 2001, 1101));

    const Ref<QVGameHeroMgr> heroes = QVGameHeroMgr::Ins();
    ASSERT_EQ(heroes->GetHasHero()->size(), 2u);
    EXPECT_THAT(*heroes->Get(1)->equipList, ElementsAre(0, 5001, 0, 0));
    EXPECT_THAT(*heroes->Get(2)->equipList, ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(heroes->Get(2)->favor, 40);
    EXPECT_THAT(*heroes->rewardList, ElementsAre(3));
    EXPECT_EQ(heroes->dailyFavors->at(0)->totalFavor, 10);

    // The deck builder completes the first deck from what the account owns.
    const Ref<List<int32_t>> built = decks->GetEasyBuildCardList(1);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->size(), 40u);
}

TEST_F(SampleFeedTest, ALibraryThatTheScriptsCannotMakeLeavesTheHoldingsAlone) {
    Lua(R"(QVClient.QVGameCardMgr.Ins:Init(Network.ToRecord("Protocol.CardLibrarySimple", 5))
        QVClient.QVGameDeckMgr.Ins:Init(nil, nil)
        QVClient.QVGameHeroMgr.Ins:Init(nil, nil))");
    EXPECT_TRUE(TakeError("No card library to keep"));
    EXPECT_TRUE(TakeError("No deck library to keep"));
    EXPECT_TRUE(TakeError("No hero library to keep"));
    EXPECT_EQ(QVGameCardMgr::Ins()->GetCardInfoList()->size(), 26u);
    EXPECT_EQ(QVGameDeckMgr::Ins()->GetInfo(2)->deckName, "潮水回转");
    EXPECT_EQ(QVGameHeroMgr::Ins()->GetHasHero()->size(), 2u);
}

}  // namespace
}  // namespace QVClient

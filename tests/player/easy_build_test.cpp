// Completing a deck to 40 cards from the owned ones, along the cost plan, and what happens when the cards run out.

#include <gmock/gmock.h>

#include "engine/math/random.h"
#include "engine/scene/component.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_net_manager.h"
#include "net/routing/qv_net_manager.h"
#include "player/qv_game_card_mgr.h"
#include "player/qv_game_deck_mgr.h"
#include "player_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using DeckInfo = QVGameDeckMgr::DeckInfo;
using CardSimple = Protocol::CardLibrarySimple::CardSimple;
using testing::ElementsAre;

// Class 1 against neutral cards, minions and spells, the rarities 1 and 4, costs across the three intervals; rarity 3
// has no copy limit of its own.
constexpr auto kCards = R"(
    { ID = 1, GroupId = 1, Rarity = 1, Cost = 1, Element = 1 },
    { ID = 2, GroupId = 2, Rarity = 1, Cost = 1 },
    { ID = 3, GroupId = 3, Rarity = 1, Cost = 2, Element = 1, IsMagic = true },
    { ID = 4, GroupId = 4, Rarity = 1, Cost = 2, IsMagic = true },
    { ID = 5, GroupId = 5, Rarity = 4, Cost = 3, Element = 1 },
    { ID = 6, GroupId = 5, Rarity = 4, Cost = 3, Element = 1 },
    { ID = 7, GroupId = 7, Rarity = 1, Cost = 5, Element = 2 },
    { ID = 8, GroupId = 8, Rarity = 1, Cost = 6, Element = 1 },
    { ID = 9, GroupId = 9, Rarity = 1, Cost = 7, IsMagic = true },
    { ID = 10, GroupId = 10, Rarity = 2, Cost = 4, Element = 1 },
    { ID = 11, GroupId = 11, Rarity = 3, Cost = 8 })";

// Limits count per GroupId, not per card: cards 5 and 6 share group 5 with GroupMaxNum 1, so one
// copy of either fills the group. Rarity 3 has no row, which leaves card 11 uncapped.
constexpr auto kRarities = "{ ID = 1, GroupMaxNum = 3 }, { ID = 2, GroupMaxNum = 2 }, { ID = 4, GroupMaxNum = 1 }";

class EasyBuildTest : public PlayerFixture {
protected:
    // An empty component that gives the net client something to launch on.
    struct Host : Component {};

    // CostInterval holds the lowest cost of each interval and CardNum how many cards it wants: the
    // default plan asks for 16 cards of cost 0 to 2, 14 of cost 3 to 5 and 10 from cost 6 up, 40
    // in all. Hides the base Start, which it calls with the three tables the builder needs.
    void Start(std::string_view plan = "{ DeckCardNum = 40, CostInterval = { 0, 3, 6 }, CardNum = { 16, 14, 10 } }") {
        PlayerFixture::Start({{"Cards", kCards}, {"RareStat", kRarities}, {"AutoBuildDeck", std::string(plan)}});
    }

    /// Owns each card id as often as it is given.
    void Own(std::vector<int32_t> ids) {
        // Init replaces the former collection, so a test may call this again for each case without
        // cards of the last one leaking in.
        auto copies = MakeList<Ref<CardSimple>>();
        for (int32_t id : ids) {
            const auto copy = Make<CardSimple>();
            copy->cid = id;
            copies->push_back(copy);
        }
        QVGameCardMgr::Ins()->Init(copies);
    }

    // The returned deck is the object the manager holds, so a test sees through it what a build
    // changes. The id is 1 each time, which is why the tests clear the decks before adding another
    // one.
    Ref<DeckInfo> Deck(int32_t job, std::vector<int32_t> cards) {
        const auto deck = Make<DeckInfo>();
        deck->deckId = 1;
        deck->job = job;
        deck->cards->assign(cards.begin(), cards.end());
        decks->Add(deck);
        return deck;
    }

    // Repeats id by id: Many({1, 2}, 3) gives 1, 1, 1, 2, 2, 2.
    static std::vector<int32_t> Many(std::vector<int32_t> ids, int copies) {
        std::vector<int32_t> all;
        for (int32_t id : ids) all.insert(all.end(), copies, id);
        return all;
    }

    // Reads the kind of each card from the loaded card table, so every id passed must have a row
    // there and Start must have run.
    static int Spells(const List<int32_t>& cards) {
        int spells = 0;
        for (int32_t id : cards) spells += ZRTable::Instance()->card()->GetCardsByID(id)->IsMagic() ? 1 : 0;
        return spells;
    }

    const Ref<QVGameDeckMgr> decks = QVGameDeckMgr::Ins();
};

TEST_F(EasyBuildTest, HighRaritiesOfTheClassComeFirstAndGroupsKeepTheirLimits) {
    // Only the middle interval, costs 3 to 5, wants cards, and it wants two. Every owned card
    // falls into it, so class, rarity and group limit decide; card 7 has Element 2 and is passed
    // over for job 1.
    Start("{ DeckCardNum = 40, CostInterval = { 0, 3, 6 }, CardNum = { 0, 2, 0 } }");
    Own({5, 5, 6, 10, 10, 10, 7, 7});
    Deck(1, {});
    // Card 5 is taken once, its group is then full, so card 6 is dropped, and the rare of cost 4 follows it; a
    // walk that adds nothing more ends the build.
    EXPECT_THAT(*decks->GetEasyBuildCardList(1), ElementsAre(5, 10));
}

TEST_F(EasyBuildTest, TheSpellShareDecidesBetweenMinionsAndSpells) {
    // One interval that takes every cost keeps the cost plan out of the choice.
    Start("{ DeckCardNum = 40, CostInterval = { 0 }, CardNum = { 40 } }");
    Own(Many({1, 2, 3, 4}, 3));
    // 7 spells among 20 cards reach the share: a minion of the class comes next, before a neutral one.
    Deck(1, Many({8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, 1));
    const Ref<List<int32_t>> built = decks->GetEasyBuildCardList(1);
    // Index 20 is the first card after the deck's own 20 and must exist before it is read.
    ASSERT_GE(built->size(), 21u);
    EXPECT_EQ(built->at(20), 1);
    // 13 spells among 39 fall short of it: a spell of the class comes next.
    decks->ClearDeck();
    // The decks are gone but the collection from above still counts. 7 of 20 is 35 percent and 13
    // of 39 about 33.3 percent, so the two halves hold the switch between minions and spells
    // within that narrow gap.
    std::vector<int32_t> cards = Many({9}, 13);
    const std::vector<int32_t> minions = Many({8}, 26);
    cards.insert(cards.end(), minions.begin(), minions.end());
    Deck(1, cards);
    // With 39 cards given there is one free place, so the last card is the one the builder chose:
    // 3, the spell of the class, before the neutral spell 4.
    EXPECT_EQ(decks->GetEasyBuildCardList(1)->back(), 3);
}

TEST_F(EasyBuildTest, AFullDeckComesBackUnchangedAndTheRandomStepTakesWhatTheIntervalsLack) {
    Start();
    Own(Many({1, 2, 3, 4, 8, 9, 7}, 3));
    // Forty copies are far above the limit of 3 for card 1, yet the list comes back as it is:
    // limits hold back what is added and do not prune what the deck already has.
    Deck(1, Many({1}, 40));
    EXPECT_EQ(*decks->GetEasyBuildCardList(1), Many({1}, 40));

    decks->ClearDeck();
    // A fixed seed makes the random step repeatable.
    engine::Random::Shared().Seed(7);
    // Twenty copies of each card leave the group limits and the class as the bounds: six cards of
    // rarity 1 give 3 each and card 10 of rarity 2 gives 2, so 18 + 2 = 20.
    Own(Many({1, 2, 3, 4, 8, 9, 7, 10}, 20));
    const Ref<DeckInfo> deck = Deck(1, {});
    const Ref<List<int32_t>> built = decks->GetEasyBuildCardList(1);
    // The class and the neutral cards allow 20 at most.
    ASSERT_EQ(built->size(), 20u);
    // The build fills a list of its own; the deck stays as it was until AutoEasyBuildDeck stores a
    // result.
    EXPECT_THAT(*deck->cards, testing::IsEmpty());
    for (int32_t id : {1, 2, 3, 4, 8, 9}) EXPECT_EQ(std::count(built->begin(), built->end(), id), 3) << id;
    EXPECT_EQ(std::count(built->begin(), built->end(), 10), 2);
    // Another class never comes in, also not at random.
    EXPECT_EQ(std::count(built->begin(), built->end(), 7), 0);
}

// Each case runs a build that cannot reach 40 cards, or starts above 40, and must still return.
// The deck's own cards keep their order at the front, and whatever follows them is compared
// without regard to order.
TEST_F(EasyBuildTest, TheBuilderEndsOnAnyCollectionHoweverSmall) {
    Start();
    struct Case {
        std::string_view what;
        std::vector<int32_t> owned;
        std::vector<int32_t> deck;
        /// In any order after the deck's own cards.
        std::vector<int32_t> built;
    };
    // The deck's cards count against both the owned copies and the group limit: two owned copies
    // of card 1 that are already in the deck add nothing, and card 5 in the deck shuts out card 6.
    // In "no spells" card 10 comes twice although three are owned, since rarity 2 allows 2.
    const Case cases[] = {
        {"nothing owned", {}, {}, {}},
        {"nothing owned, a deck of unowned cards", {}, {1, 1}, {}},
        {"only another class", {7, 7}, {}, {}},
        {"every copy already in the deck", {1, 1}, {1, 1}, {}},
        {"one spell", {9}, {}, {9}},
        {"one minion", {2}, {}, {2}},
        {"all of one cost", {1, 1, 1, 2, 2, 2}, {}, {1, 1, 1, 2, 2, 2}},
        {"no spells", Many({1, 2, 8, 10}, 3), {}, {1, 1, 1, 2, 2, 2, 8, 8, 8, 10, 10}},
        {"only spells", Many({3, 4, 9}, 4), {}, {3, 3, 3, 4, 4, 4, 9, 9, 9}},
        {"a rare group at its limit of 1", {5, 5}, {}, {5}},
        {"a rare group full in the deck", {5, 6, 6}, {5}, {}},
        {"a common group full in the deck", Many({1}, 4), {1, 1, 1}, {}},
        {"more copies than the limit", Many({1}, 4), {}, {1, 1, 1}},
        {"a rarity without a limit", {11, 11}, {}, {11}},
        {"a deck of more than 40", {}, Many({2}, 41), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        decks->ClearDeck();
        Own(c.owned);
        Deck(1, c.deck);
        const Ref<List<int32_t>> built = decks->GetEasyBuildCardList(1);
        ASSERT_TRUE(built);
        // Must hold before the comparisons below, which step c.deck.size() places into the built
        // list.
        ASSERT_GE(built->size(), c.deck.size());
        EXPECT_TRUE(std::equal(c.deck.begin(), c.deck.end(), built->begin()));
        EXPECT_THAT(std::vector<int32_t>(built->begin() + static_cast<std::ptrdiff_t>(c.deck.size()), built->end()),
                    testing::UnorderedElementsAreArray(c.built));
    }
    TakeErrors();
}

TEST_F(EasyBuildTest, TheBuilderEndsOnOddPlans) {
    const std::string_view plans[] = {
        "{ DeckCardNum = 40, CostInterval = { 0, 3, 6 }, CardNum = { 0, 0, 0 } }",
        "{ DeckCardNum = 40, CostInterval = { 0, 3 }, CardNum = { -5, 40 } }",
        // Card 1 costs less than the first start.
        "{ DeckCardNum = 40, CostInterval = { 2, 5 }, CardNum = { 20, 20 } }",
    };
    // Sizes include the card 8 already in the deck. A plan that wants nothing leaves that one
    // card; the other two end with all six owned cards, so neither a negative count nor a cost
    // below the first start keeps card 1 out.
    const std::vector<size_t> sizes = {1, 6, 6};
    Start();
    for (size_t i = 0; i < std::size(plans); ++i) {
        SCOPED_TRACE(plans[i]);
        // Swaps the plan under the running world; the tables must be installed and loaded before
        // the build reads them.
        testing_support::InstallTables(
            {{"Cards", kCards}, {"RareStat", kRarities}, {"AutoBuildDeck", std::string(plans[i])}});
        testing_support::LoadTables();
        decks->ClearDeck();
        Own({1, 1, 1, 8, 8, 8});
        Deck(1, {8});
        const Ref<List<int32_t>> built = decks->GetEasyBuildCardList(1);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->size(), sizes[i]);
    }
}

TEST_F(EasyBuildTest, APlanThatAddsUpToLessThanFortyEndsWithWhatItWants) {
    Start("{ DeckCardNum = 40, CostInterval = { 0, 3 }, CardNum = { 2, 1 } }");
    Own(Many({1, 2, 8}, 3));
    Deck(1, {});
    const Ref<List<int32_t>> built = decks->GetEasyBuildCardList(1);
    ASSERT_TRUE(built);
    // Cards 1 and 2 cost less than 3 and belong to the first interval; card 8 with cost 6 belongs
    // to the second.
    const auto cheap = std::count_if(built->begin(), built->end(), [](int32_t id) { return id != 8; });
    EXPECT_GE(cheap, 2);
    EXPECT_GE(std::count(built->begin(), built->end(), 8), 1);
    // The size is bounded, not fixed: at least the 2 + 1 cards that the plan wants, at most the
    // nine owned.
    EXPECT_LE(built->size(), 9u);
}

// The plans fail in four ways: a total other than 40, lists of different lengths, descending
// starts and no interval at all. Each must give a null list and a logged reason.
TEST_F(EasyBuildTest, WithoutAUsablePlanNothingIsBuiltChangedOrSent) {
    const std::pair<std::string_view, std::string_view> plans[] = {
        {"{ DeckCardNum = 30, CostInterval = { 0 }, CardNum = { 30 } }", "maxCount: 40"},
        {"{ DeckCardNum = 40, CostInterval = { 0, 3 }, CardNum = { 40 } }",
         "CostInterval is not equal to DeckCardNum: 40"},
        {"{ DeckCardNum = 40, CostInterval = { 3, 0 }, CardNum = { 20, 20 } }", "not ascending"},
        {"{ DeckCardNum = 40, CostInterval = { }, CardNum = { } }", "empty"},
    };
    for (const auto& [plan, logged] : plans) {
        SCOPED_TRACE(plan);
        testing_support::InstallTables(
            {{"Cards", kCards}, {"RareStat", kRarities}, {"AutoBuildDeck", std::string(plan)}});
        testing_support::LoadTables();
        decks->ClearDeck();
        Own({1, 1, 2});
        const Ref<DeckInfo> deck = Deck(1, {2});
        // Holds the list object itself, so that the checks below can tell an untouched deck from
        // one given a new list with equal cards.
        const Ref<List<int32_t>> cards = deck->cards;
        EXPECT_FALSE(decks->GetEasyBuildCardList(1));
        EXPECT_TRUE(TakeError(logged));
        // The call that applies a build must meet the same refusal and log it again.
        decks->AutoEasyBuildDeck(1);
        EXPECT_TRUE(TakeError(logged));
        EXPECT_EQ(deck->cards, cards);
        EXPECT_THAT(*deck->cards, ElementsAre(2));
        TakeErrors();
    }
    // The empty plan is still loaded here, yet an unknown deck id is reported with its own message
    // and also answers null.
    EXPECT_FALSE(decks->GetEasyBuildCardList(5));
    EXPECT_TRUE(TakeError("No deck 5 to build"));
}

TEST_F(EasyBuildTest, TheDeckTakesTheBuiltCardsAtOnce) {
    Start();
    Own(Many({1, 2, 3, 4, 8, 9}, 3));
    const Ref<DeckInfo> deck = Deck(1, {8});
    // Kept to show that the build puts a new list into the deck; whoever holds the old one does
    // not see the added cards.
    const Ref<List<int32_t>> before = deck->cards;
    const Ref<ZR::ZRNetClient> client = ZR::ZRNetClient::Instance();
    // The client needs its manager and a running host before the deck change tries to send its
    // message.
    client->SetManager(Make<ZR::ZRNetManager>());
    client->Launch(Spawn<Host>());
    QVNetManager::Ins()->Init();
    decks->AutoEasyBuildDeck(1);
    // Kept for sending until the game server is known.
    EXPECT_TRUE(client->GetNetManager()->AlreadyCachedMessage(10005));
    EXPECT_NE(deck->cards, before);
    // Six cards of rarity 1 at 3 copies each make 18, the deck's own card 8 being one of them.
    EXPECT_EQ(deck->cards->size(), 18u);
    EXPECT_EQ(deck->cards->at(0), 8);
    // Cards 3, 4 and 9 are the spells, three copies each.
    EXPECT_EQ(Spells(*deck->cards), 9);
}

}  // namespace
}  // namespace QVClient

// Decks as the server and the scripts give them, holding only owned cards, and the answers about them.

#include <gmock/gmock.h>

#include "lua/qv_lua_manager.h"
#include "player/qv_game_card_mgr.h"
#include "player/qv_game_deck_mgr.h"
#include "player_fixture.h"
#include "support/game/table_data.h"

namespace QVClient {
namespace {

using DeckInfo = QVGameDeckMgr::DeckInfo;
using CardSimple = Protocol::CardLibrarySimple::CardSimple;
using DeckSimple = Protocol::DeckLibrarySimple::DeckSimple;
using testing::ElementsAre;

// Cards 1 and 2 share group 7 but differ in kind, so counting by group and sorting by kind give
// different splits.
constexpr auto kCards = R"(
    { ID = 1, GroupId = 7, Rarity = 1, Cost = 1 },
    { ID = 2, GroupId = 7, Rarity = 1, Cost = 2, IsMagic = true },
    { ID = 3, GroupId = 9, Rarity = 4, Cost = 3 })";

Ref<CardSimple> Simple(int32_t cid, int32_t count) {
    const auto card = Make<CardSimple>();
    card->cid = cid;
    card->count = count;
    return card;
}

// Slots 2 and 3 are left unset. The name is made from the id, so that tests can tell which record
// a deck was filled from.
Ref<DeckSimple> ServerDeck(int32_t did, std::vector<int32_t> cards) {
    const auto deck = Make<DeckSimple>();
    deck->did = did;
    deck->name = Format("Deck {0}", did);
    deck->hero = 2;
    deck->job = 1;
    deck->skill = 501;
    deck->cards->assign(cards.begin(), cards.end());
    deck->equipSlot1 = 11;
    deck->equipSlot4 = 44;
    return deck;
}

std::vector<int32_t> CardsOf(const Ref<DeckInfo>& deck) {
    return *deck->cards;
}

class DeckMgrTest : public PlayerFixture {
protected:
    // The collection holds two copies of card 1, one of card 3 and none of card 2, which are the
    // limits for the decks read from the scripts below. The tables are loaded first, because the
    // card manager leaves out cards that have no row.
    DeckMgrTest() {
        Start({{"Cards", kCards},
               {"RareStat", "{ ID = 1, GroupMaxNum = 3, AllResolveNum = 5 }, { ID = 4, GroupMaxNum = 1 }"},
               {"GlobalDefines", R"({ Key = "PVEDeckMaxNum", Value = "6" })"}});
        const auto owned = Make<Protocol::CardLibrarySimple>();
        owned->cards->assign({Simple(1, 2), Simple(3, 1), Simple(2, 0)});
        QVGameCardMgr::Ins()->Init(owned);
    }

    const Ref<QVGameDeckMgr> decks = QVGameDeckMgr::Ins();
};

TEST_F(DeckMgrTest, TheServersDecksKeepOnlyTheOwnedCopiesOfTheirCardLibrary) {
    const auto library = Make<Protocol::DeckLibrarySimple>();
    // Deck 1 asks for three copies of card 1 where the library below has two, so the third is
    // dropped, and so are 0 and 2, which it does not hold. The order of the remaining cards is
    // kept.
    library->decks->assign({ServerDeck(1, {1, 3, 1, 1, 0, 2}), ServerDeck(2, {3, 1})});
    const auto cardLibrary = Make<Protocol::CardLibrarySimple>();
    cardLibrary->cards->assign({Simple(1, 1), Simple(1, 1), Simple(3, 1)});
    decks->Init(library, cardLibrary);
    ASSERT_EQ(decks->GetInfo(2)->deckName, "Deck 2");
    EXPECT_THAT(CardsOf(decks->GetInfo(1)), ElementsAre(1, 3, 1));
    // Copies are counted afresh for each deck: deck 1 has used both copies of card 1 and the
    // single card 3, and deck 2 still gets one of each.
    EXPECT_THAT(CardsOf(decks->GetInfo(2)), ElementsAre(3, 1));
    const Ref<DeckInfo> first = decks->GetInfo(1);
    EXPECT_EQ(first->heroId, 2);
    EXPECT_EQ(first->job, 1);
    EXPECT_EQ(first->skillId, 501);
    EXPECT_EQ(first->weaponId, 11);
    EXPECT_EQ(first->other2Id, 44);

    // Without a card library the decks are taken as they come, including the cards 0 and 2 that
    // were dropped before.
    decks->Init(library);
    EXPECT_THAT(CardsOf(decks->GetInfo(1)), ElementsAre(1, 3, 1, 1, 0, 2));
    // Init makes new records, so a deck held from before is no longer the one the manager answers
    // with.
    EXPECT_NE(decks->GetInfo(1), first);
}

TEST_F(DeckMgrTest, TheScriptsDecksAreReadByEitherKeySetAndKeepOwnedCards) {
    // Two decks are sound and three are not: one lacks a key, one has a card given as a string,
    // and one entry is no table. A faulty deck is left out whole, while the others are still read.
    Lua(R"(DeckMgr.decks = {
        { deckId = 4, deckName = "Hounds", heroId = 1, job = 0, skillId = 7, cards = { 3, 1, 3, 9, 1, 1 },
          weaponId = 1, armorId = 2, other1Id = 3, other2Id = 4 },
        { deckId = 5, deckName = "Broken", heroId = 1, job = 0, skillId = 7, cards = { 1 },
          weaponId = 1, armorId = 2, other1Id = 3 },
        { deckId = 6, deckName = "Odd", heroId = 1, job = 0, skillId = 7, cards = { 1, "3" },
          weaponId = 1, armorId = 2, other1Id = 3, other2Id = 4 },
        "no deck",
        { deckId = 7, deckName = "Other", heroId = 2, job = 1, skillId = 8, cards = { 1 },
          weaponId = 0, armorId = 0, other1Id = 0, other2Id = 0 } })");
    const Ref<List<Ref<DeckInfo>>> list = decks->GetList();
    // The messages count positions in the scripts' list from 1, so "deck 2" is the one whose
    // deckId is 5.
    EXPECT_TRUE(TakeError("deck 2 is left out: \"other2Id\" is no integer"));
    EXPECT_TRUE(TakeError("deck 3 is left out: card 2 is no integer"));
    EXPECT_TRUE(TakeError("deck 4 is left out: it is no table"));
    // Cards beyond the owned copies are dropped without a message.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    ASSERT_EQ(list->size(), 2u);
    // From 3, 1, 3, 9, 1, 1 the second 3 and the unknown 9 go, since one copy of card 3 and two of
    // card 1 are owned.
    EXPECT_THAT(CardsOf(list->at(0)), ElementsAre(3, 1, 1));
    EXPECT_EQ(list->at(0)->other2Id, 4);
    EXPECT_EQ(list->at(1)->deckName, "Other");

    // Every call builds new records in the same list.
    const Ref<DeckInfo> before = list->at(0);
    EXPECT_EQ(decks->GetList(), list);
    EXPECT_NE(list->at(0), before);
    // The faulty decks are read and reported again on each call.
    EXPECT_EQ(TakeErrors().size(), 3u);

    // The same reader accepts the server's key names, where equipSlot2 becomes armorId. The single
    // deck replaces the two in the list that was handed out earlier. Of its cards two copies of 1
    // remain, and card 2 goes because its owned count is 0.
    decks->SyncFromLuaTable(Lua<binding::LuaTable>(R"(return {
        { did = 8, name = "Tide", hero = 3, job = 2, skill = 9, cards = { 1, 1, 1, 2 },
          equipSlot1 = 5, equipSlot2 = 6, equipSlot3 = 7, equipSlot4 = 8 } })"));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->at(0)->deckName, "Tide");
    EXPECT_EQ(list->at(0)->armorId, 6);
    EXPECT_THAT(CardsOf(list->at(0)), ElementsAre(1, 1));
}

TEST_F(DeckMgrTest, WithoutAnAnswerFromTheScriptsTheDecksStay) {
    decks->Add(Make<DeckInfo>());
    Lua("DeckMgr.GetList = nil");
    // Has to come after the function is removed and before GetList, so that GetList meets the
    // missing function.
    QVLuaManager::Ins()->GetLuaGameFunc();
    // A failed request leaves the existing deck in place and does not empty the list.
    EXPECT_EQ(decks->GetList()->size(), 1u);
    EXPECT_TRUE(TakeError("The scripts gave no deck list"));
}

TEST_F(DeckMgrTest, AServerDeckOverwritesItsRecordInPlaceOrIsAppended) {
    const auto kept = Make<DeckInfo>();
    kept->deckId = 1;
    // The server's record made by ServerDeck sets no mana, so this value shows whether the
    // overwrite touches more than it was given.
    kept->mana = 5;
    decks->Add(kept);
    decks->SyncFromNet(ServerDeck(1, {2, 2, 9}));
    decks->SyncFromNet(ServerDeck(3, {1}));
    EXPECT_EQ(decks->GetInfo(1), kept);
    // Cards from the server are not checked against the collection here: two copies of 2 and one
    // of 9 stay although none is owned.
    EXPECT_THAT(CardsOf(kept), ElementsAre(2, 2, 9));
    EXPECT_EQ(kept->mana, 5);
    EXPECT_EQ(kept->deckName, "Deck 1");

    decks->RemoveDeck(1);
    // Removing an id that is not there does nothing.
    decks->RemoveDeck(42);
    EXPECT_FALSE(decks->GetInfo(1));
    EXPECT_TRUE(decks->GetInfo(3));
    decks->ClearDeck();
    EXPECT_FALSE(decks->GetInfo(3));
}

TEST_F(DeckMgrTest, LimitsGroupsCopiesAndTheKindsOfCards) {
    EXPECT_EQ(decks->GetDeckNumLimit(), 6);
    // This limit is GroupMaxNum of the rarity's row, and the one below is AllResolveNum. Rarity 2
    // has no row and gives 0.
    EXPECT_EQ(decks->GetCardLimitByRarity(4), 1);
    EXPECT_EQ(decks->GetMaxCardCountByRarity(1), 5);
    EXPECT_EQ(decks->GetCardLimitByRarity(2), 0);

    const auto deck = Make<DeckInfo>();
    // Group 7 gets cards 1, 2 and 1, so 3, and group 9 gets one. Card 12 has no row and is counted
    // in no group, nor is it listed among the mobs or the spells.
    deck->cards->assign({1, 2, 3, 1, 12});
    const auto groups = decks->GetCardNumDictForDeck(deck);
    const std::vector<std::pair<int32_t, int32_t>> counted(groups.begin(), groups.end());
    EXPECT_EQ(counted, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}, {9, 1}}));
    EXPECT_THAT(*deck->GetMobs(), ElementsAre(1, 3, 1));
    EXPECT_THAT(*deck->GetSpells(), ElementsAre(2));

    deck->deckName = "Mine";
    deck->other1Id = 3;
    const Ref<DeckInfo> copy = QVGameDeckMgr::Copy(deck);
    // The copy has a card list of its own, so adding to it leaves the original at five cards.
    copy->cards->push_back(3);
    EXPECT_EQ(copy->deckName, "Mine");
    EXPECT_EQ(copy->other1Id, 3);
    EXPECT_EQ(deck->cards->size(), 5u);
}

TEST_F(DeckMgrTest, MissingDecksFromTheScriptsAreLoggedAndChangeNothing) {
    decks->Add(nullptr);
    EXPECT_TRUE(TakeError("No deck to add"));
    // The null deck was not put into the list, so looking up an id goes through without meeting
    // it.
    EXPECT_FALSE(decks->GetInfo(1));
    EXPECT_TRUE(decks->GetCardNumDictForDeck(nullptr).empty());
    EXPECT_TRUE(TakeError("No deck to count the card groups of"));
    EXPECT_FALSE(QVGameDeckMgr::Copy(nullptr));
    EXPECT_TRUE(TakeError("No deck to copy"));
}

TEST_F(DeckMgrTest, AMissingDeckLimitIsReadAgain) {
    // Replaces the tables after the fixture has loaded its own, this time without the row for the
    // deck limit.
    testing_support::InstallTables({{"GlobalDefines", R"({ Key = "Other", Value = "1" })"}});
    testing_support::LoadTables();
    EXPECT_EQ(decks->GetDeckNumLimit(), 0);
    // The 0 of a failed lookup is not remembered as the limit: the second call looks again, which
    // is why at least two messages name the key.
    EXPECT_EQ(decks->GetDeckNumLimit(), 0);
    EXPECT_GE(TimesLogged("PVEDeckMaxNum"), 2);
    // These errors are expected, so they are taken out of the log before the test ends.
    TakeErrors();
}

}  // namespace
}  // namespace QVClient

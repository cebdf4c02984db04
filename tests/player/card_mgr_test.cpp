// The collection as the scripts feed it, its filtered lists, the seen cards of each account and server, and the
// shown descriptions.

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "core/settings/game_local_data_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "player/qv_game_card_mgr.h"
#include "player_fixture.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using CardInfo = QVGameCardMgr::CardInfo;
using CardSimple = Protocol::CardLibrarySimple::CardSimple;

// Each row serves a filter or search case. The costs lie on both sides of the lowest and highest
// cost filters, and card 6 is the only one that is not formal. Card 7 has a long run of one letter
// followed by the text of an expression, which makes the matcher backtrack until it gives up. Card
// 8 has a name of multi-byte characters.
constexpr auto kCards = R"lua(
    { ID = 1, Name = "Bog Hound", Desc = "Bites.", IsFormal = 1, Cost = 0, Race1 = 1 },
    { ID = 2, Name = "Marsh Light", Desc = "Deal {0} damage.", IsFormal = 1, Cost = 1, IsMagic = true },
    { ID = 3, Name = "Heath Stag", Desc = "Runs.", IsFormal = 1, Cost = 4, Rarity = 2, Element = 1 },
    { ID = 4, Name = "Old Oak", Desc = "Stands.", IsFormal = 1, Cost = 9 },
    { ID = 5, Name = "Tide Caller (elder)", Desc = "Calls.", IsFormal = 1, Cost = 12, Element = 2 },
    { ID = 6, Name = "Token", Desc = "", IsFormal = 0, Cost = 2 },
    { ID = 7, Name = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa(a|aa)+c", Desc = "", IsFormal = 1, Cost = 3 },
    { ID = 8, Name = "霧の犬", Desc = "", IsFormal = 1, Cost = 5, Race2 = 2 })lua";

Ref<CardSimple> Simple(int32_t cid, int32_t count) {
    const auto card = Make<CardSimple>();
    card->cid = cid;
    card->count = count;
    return card;
}

class CardMgrTest : public PlayerFixture {
protected:
    CardMgrTest() {
        Start({{"Cards", kCards}, {"Race", R"({ ID = 1, Name = "Hound" }, { ID = 2, Name = "Spirit" })"}});
    }

    /// "id:count" of each entry.
    static std::vector<std::string> Entries(const List<Ref<CardInfo>>& entries) {
        std::vector<std::string> shown;
        for (const Ref<CardInfo>& entry : entries) shown.push_back(Format("{0}:{1}", entry->info->ID(), entry->count));
        return shown;
    }

    // A value of -1 leaves type, rarity, cost or job unrestricted. With all set to 1, formal cards
    // without an entry in the collection are listed too, with the count -1.
    std::vector<std::string> Filtered(int32_t type, int32_t rarity, int32_t cost, int32_t job, std::string keyWord,
                                      int32_t all) {
        return Entries(*cards->GetFilteredCardInfoList(type, rarity, cost, job, std::move(keyWord), all));
    }

    // Members are initialised before the constructor's body, so the manager is fetched before
    // Start loads the tables.
    const Ref<QVGameCardMgr> cards = QVGameCardMgr::Ins();
};

TEST_F(CardMgrTest, ALibraryGivesItsCountsAndAListCountsItsElements) {
    const auto library = Make<Protocol::CardLibrarySimple>();
    // A library states how many there are in count: card 5 gets 3, and card 1 stays as an entry
    // with 0. Card 99 has no table row and is left out.
    library->cards->assign({Simple(5, 3), Simple(99, 1), Simple(1, 0)});
    cards->Init(library);
    EXPECT_THAT(Entries(*cards->GetCardInfoList()), testing::ElementsAre("5:3", "1:0"));

    // In a plain list each element stands for one copy and its count is ignored. Card 5 occurs
    // three times and gets 3, not 9 + 1 + 4, and card 2 gets 1 although its count says 0. The
    // entry for card 1 from the first Init is gone.
    cards->Init(MakeList<Ref<CardSimple>>({Simple(5, 9), Simple(2, 0), Simple(5, 1), Simple(5, 4)}));
    EXPECT_THAT(Entries(*cards->GetCardInfoList()), testing::ElementsAre("5:3", "2:1"));
}

TEST_F(CardMgrTest, UpsertsSetTheCountAndRemovalsKeepTheEntry) {
    cards->Init(MakeList<Ref<CardSimple>>({Simple(5, 1), Simple(5, 1), Simple(5, 1)}));
    // The number replaces the count: card 5 goes from 3 to 2, not to 5.
    cards->AddCardByLuaData(5, 2);
    cards->AddCard(Simple(1, 4));
    const auto mine = Make<CardInfo>(ZRTable::Instance()->card()->GetCardsByID(3), 2);
    cards->AddCard(mine);
    cards->AddCardByLuaData(99, 1);
    // The manager keeps the very entry it was given, not a copy, so later changes through either
    // reference show in both.
    EXPECT_EQ(cards->GetCard(3), mine);
    EXPECT_THAT(Entries(*cards->GetCardInfoList()), testing::ElementsAre("5:2", "1:4", "3:2"));

    // The number given to a removal is the count that remains, not how many to take away. Card 1
    // goes from 4 to 3 below, where taking 3 away would leave 1. A negative remainder becomes 0.
    cards->RemoveCard(5, -2);
    cards->RemoveCards(MakeList<Ref<CardSimple>>({Simple(1, 3), Simple(42, 1)}));
    EXPECT_EQ(cards->GetCardCountByCardID(5), 0);
    // Removing the last copy keeps the entry, so callers must look at the count and not only at
    // whether an entry exists.
    EXPECT_TRUE(cards->GetCard(5));
    EXPECT_EQ(cards->GetCardIncludeZeroCount(5, false), cards->GetCard(5));
    EXPECT_EQ(cards->GetCardCountByCardID(1), 3);
    EXPECT_EQ(cards->GetCardCountByCardID(42), 0);
    // Counts entries and not copies: cards 5, 1 and 3, although card 5 stands at 0. The number
    // below covers the table's eight rows without the informal card 6.
    EXPECT_EQ(cards->GetHaveFormalCardCount(), 3);
    EXPECT_EQ(cards->GetAllFormalCardCount(), 7);
}

TEST_F(CardMgrTest, MissingRecordsFromTheScriptsAreLoggedAndChangeNothing) {
    cards->Init(MakeList<Ref<CardSimple>>({Simple(5, 1)}));
    cards->AddCard(Ref<CardInfo>());
    EXPECT_TRUE(TakeError("No card entry, or one without its card, to add"));
    // An entry that exists but has no card is refused with the same message as a null one.
    cards->AddCard(Make<CardInfo>());
    EXPECT_TRUE(TakeError("No card entry, or one without its card, to add"));
    cards->AddCard(Ref<CardSimple>());
    EXPECT_TRUE(TakeError("No card record to add"));
    cards->AddCards(nullptr);
    EXPECT_TRUE(TakeError("No card records to add"));
    cards->RemoveCards(nullptr);
    EXPECT_TRUE(TakeError("No card records to remove"));
    // A null record is reported by its position, counted from 1, and does not stop the rest: card
    // 5 after it is still set to 0.
    cards->RemoveCards(MakeList<Ref<CardSimple>>({nullptr, Simple(5, 0)}));
    EXPECT_TRUE(TakeError("No card record 1 to remove"));
    EXPECT_THAT(Entries(*cards->GetCardInfoList()), testing::ElementsAre("5:0"));
    EXPECT_EQ(Make<CardInfo>()->Desc(), "");
    EXPECT_TRUE(TakeError("has no description"));
}

TEST_F(CardMgrTest, FiltersKeepFormalCardsInTableOrder) {
    // The order of arrival is 4, 1, 6, 2, unlike the table's, so the results show that the table
    // decides the order. Card 6 is owned but not formal, and no filter lists it.
    cards->Init(MakeList<Ref<CardSimple>>({Simple(4, 1), Simple(1, 1), Simple(6, 1), Simple(2, 1)}));
    cards->RemoveCard(2, 0);
    struct Case {
        int32_t type, rarity, cost, job, all;
        std::vector<std::string> listed;
    };
    // Cost 0 also takes in cost 1, and cost 9 takes in what lies above, such as card 5 at 12,
    // while 4 matches exactly. Type 1 lists magic cards and type 0 the others; job is compared
    // with Element. An owned card with count 0 is still listed, and -1 marks a card without an
    // entry.
    const Case cases[] = {
        {-1, -1, -1, -1, 0, {"1:1", "2:0", "4:1"}},
        {-1, -1, 9, -1, 0, {"4:1"}},
        {-1, -1, 9, -1, 1, {"4:1", "5:-1"}},
        {-1, -1, 0, -1, 1, {"1:1", "2:0"}},
        {-1, -1, 4, -1, 1, {"3:-1"}},
        {1, -1, -1, -1, 1, {"2:0"}},
        {0, 2, -1, 1, 1, {"3:-1"}},
        {-1, -1, -1, -1, 1, {"1:1", "2:0", "3:-1", "4:1", "5:-1", "7:-1", "8:-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.listed));
        EXPECT_EQ(Filtered(c.type, c.rarity, c.cost, c.job, "", c.all), c.listed);
    }
}

TEST_F(CardMgrTest, AKeywordIsAnExpressionOrElsePlainText) {
    // The expression is tried first, and the plain text is used if it does not compile or the
    // matcher gives up. In card 7 the run of letters is followed by a bracket, so "(a|aa)+c" and
    // "(a+)+$" both fail only after trying a vast number of ways to split the run. The name holds
    // the first of these as text, but not the second.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Hound", {"1:-1"}},     // a name and a race
        {"^M.*t$", {"2:-1"}},    // an expression
        {"damage", {"2:-1"}},    // the description
        {"Spirit", {"8:-1"}},    // the second race
        {"(elder", {"5:-1"}},    // no expression: the text itself
        {"(elder)", {"5:-1"}},   // an expression that matches without its brackets
        {"Caller (", {"5:-1"}},  // no expression: the text itself
        {"霧", {"8:-1"}},        // by character
        {"^.$", {}},             // no name of one character
        {"(a|aa)+c", {"7:-1"}},  // the matcher gives up, and the text itself is there
        {"(a+)+$", {}},          // the matcher gives up, and no card holds the text
    };
    for (const auto& [keyWord, listed] : cases) {
        SCOPED_TRACE(keyWord);
        // The collection is empty here, so all has to be 1 for a card to be listed at all, and the
        // counts are -1.
        EXPECT_EQ(Filtered(-1, -1, -1, -1, keyWord, 1), listed);
    }
}

TEST_F(CardMgrTest, SeenCardsAreStoredOnceForEachAccountAndServer) {
    // The tag is static and outlives the test, so it is put back at the end.
    const std::string savedTag = ZR::Framework::GamePatcher::serverTag;
    ZR::Framework::GamePatcher::serverTag = "moor";
    EXPECT_FALSE(cards->GetOldCardFlag(7));
    cards->SetNewCardFlag(7, false);
    // Passing false stores no mark. Only true adds the card to the seen ones.
    EXPECT_FALSE(cards->GetOldCardFlag(7));
    cards->SetNewCardFlag(7, true);
    cards->SetNewCardFlag(7, true);
    cards->SetNewCardFlag(3, true);
    EXPECT_TRUE(cards->GetOldCardFlag(7));
    // Marking card 7 twice stores it once, and the ids stay in the order in which they were
    // marked.
    EXPECT_EQ(ZR::GameLocalDataManager::GetString("OLD_CARDS_STRING"), "7,3");

    // The next login is on another server, where the player has seen card 4 before.
    ZR::Framework::GamePatcher::serverTag = "tide";
    // The key is the same as before, but the stored values are separate for each server tag. This
    // is written behind the manager's back, so it must read the list again after the tag changes
    // in place of using the one it holds for "moor".
    ZR::GameLocalDataManager::SetIntArray("OLD_CARDS_STRING", {4});
    EXPECT_FALSE(cards->GetOldCardFlag(7));
    EXPECT_TRUE(cards->GetOldCardFlag(4));
    cards->SetNewCardFlag(7, true);
    EXPECT_TRUE(cards->GetOldCardFlag(7));
    // The new mark joins the stored card 4 and does not overwrite it.
    EXPECT_EQ(ZR::GameLocalDataManager::GetString("OLD_CARDS_STRING"), "4,7");

    ZR::Framework::GamePatcher::serverTag = "moor";
    EXPECT_TRUE(cards->GetOldCardFlag(3));
    EXPECT_FALSE(cards->GetOldCardFlag(4));

    // Another account on the same server has seen nothing yet, and keeps its marks under its own user id.
    QVGameAccountMgr::Ins()->SetUIDLocal("40417");
    EXPECT_FALSE(cards->GetOldCardFlag(3));
    cards->SetNewCardFlag(5, true);
    EXPECT_TRUE(cards->GetOldCardFlag(5));
    // The user id is appended to the key, so two accounts on one server do not share a list.
    EXPECT_EQ(ZR::GameLocalDataManager::GetString("OLD_CARDS_STRING40417"), "5");
    QVGameAccountMgr::Ins()->SetUIDLocal("");
    // After the id changes again, the list under the key without a suffix answers, and card 5
    // stays with the other account.
    EXPECT_TRUE(cards->GetOldCardFlag(3));
    EXPECT_FALSE(cards->GetOldCardFlag(5));
    ZR::Framework::GamePatcher::serverTag = savedTag;
}

TEST_F(CardMgrTest, DescriptionsLoseTheirPlaceholdersAndBreakTheirLines) {
    // The raw string holds a backslash and an n, which become a real line break. A closed
    // placeholder goes with its braces, but the spaces around it stay, hence two spaces in "Then
    // more". A brace without its partner is left as it is.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(Deal 2.\nThen {0} more{1}.)", "Deal 2.\nThen  more."},
        {"{a}{b}c", "c"},
        {"Deal {0 damage", "Deal {0 damage"},
        {"{0} and {1", " and {1"},
        {"a}b{", "a}b{"},
        {"", ""},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(CardInfo::FormatDesc(raw), shown) << raw;

    const auto entry = Make<CardInfo>(ZRTable::Instance()->card()->GetCardsByID(2), 1);
    EXPECT_EQ(entry->Desc(), "Deal  damage.");
    // Asking a second time gives the same text.
    EXPECT_EQ(entry->Desc(), "Deal  damage.");
}

}  // namespace
}  // namespace QVClient

/*
 * Asks ZRTable the questions the game asks: settings, version, reward pools, pairs of heroes,
 * fixed texts and forbidden words. Most tests pack a few authored rows and load them; some run an
 * entry script instead, to get cells that do not fit their columns or to empty the tables. ZRTable
 * is one shared instance that keeps some answers across loads, so several tests load twice and
 * check which answers stay and which follow the new rows.
 */
#include "tables/zr_table.h"

#include "chosen_language.h"
#include "core/util/util.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "entry_fixture.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/items.h"
#include "tables/rows/pve.h"
#include "tables/rows/tower_map.h"
#include "tables/string_local.h"
#include "tables/table_string.h"

namespace Table {
namespace {

using QVClient::LuaInterface::StringLocal;
using testing::ElementsAre;
using testing::HasSubstr;

class ZRTableTest : public EntryFixture {
protected:
    static void Load(const std::map<std::string, std::string>& rowsByTable) {
        testing_support::InstallTables(rowsByTable);
        testing_support::LoadTables();
    }

    // Keeps the order of the rows, as the tests on merged pools depend on it.
    static std::vector<int32_t> UniqueIDsOf(const RowList<RewardPoolDefine>& rows) {
        std::vector<int32_t> ids;
        for (const auto& row : *rows) ids.push_back(row->UniqueID());
        return ids;
    }

    Ref<ZRTable> tables = ZRTable::Instance();
};

TEST_F(ZRTableTest, SettingsAreParsedOrGiveTheDefault) {
    // Blanks around a number are accepted, but "1.5" is no integer and gives 0. Keys are matched
    // by case, so "A" is not found; that is the one read that leaves a message, while a value that
    // cannot be parsed gives the default in silence.
    Load({{"GlobalDefines",
           R"({ Key = "a", Value = " -3 " }, { Key = "b", Value = "1.5" }, { Key = "c", Value = "abc" })"}});
    EXPECT_EQ(tables->GetGlobalIntValue("a"), -3);
    EXPECT_EQ(tables->GetGlobalIntValue("b"), 0);
    EXPECT_EQ(tables->GetGlobalFloatValue("b", 9), 1.5f);
    EXPECT_EQ(tables->GetGlobalFloatValue("c", 9), 9);
    EXPECT_EQ(tables->GetGlobalFloatValue("A", 9), 9);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ZRTable::GetGlobalStringValue :A ")));
}

TEST_F(ZRTableTest, AFailedFirstLoadDoesNotLeaveASetting) {
    // Two rows share the ID 1, which makes the load fail. The setting then reads as empty, and the
    // one message left names the column at fault.
    LoadEntry("define('Cards', {'ID'}, {{1}, {1}})");
    EXPECT_EQ(tables->GetGlobalStringValue("a"), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cards.ID")));
}

TEST_F(ZRTableTest, TheVersionAndTheCachesSurviveASecondLoad) {
    // The pair 1 and 2 has two rows, and the first, 12, is the one that answers. Row 30 pairs a
    // hero with itself and is never an answer.
    Load({{"GlobalDefines", R"({ Key = "Version", Value = "3" })"},
          {"GameVersion", "{ majorVer = 3, minorVer = 14 }"},
          {"PVPVSTalk", R"({ ID = 12, MyID = 1, EnemyID = 2 }, { ID = 20, MyID = 1, EnemyID = 2 },
                           { ID = 30, MyID = 3, EnemyID = 3 })"}});
    const auto pool = tables->GetRewardPoolDefines(1);
    const Ref<Card> first = tables->card();
    for (int load = 0; load < 2; ++load) {
        EXPECT_EQ(tables->GetGameVersion(), "3.14");
        EXPECT_EQ(tables->GetRewardPoolDefines(1), pool);
        EXPECT_EQ(tables->CheckCouple(1, 2), 12);
        EXPECT_EQ(tables->CheckCouple(2, 1), 0);
        EXPECT_EQ(tables->CheckCouple(3, 3), 0);
        // The empty entry takes all rows away. The second round must therefore get its version,
        // pool and pairs from what the first round left in ZRTable.
        LoadEntry("");
        tables->Init();
    }
    EXPECT_NE(tables->card(), first);
    // This one is not kept: it looks in the tables of the last load, which have no versions.
    EXPECT_EQ(tables->GetMinorVersionByMajorVersion(3), 0);
}

// An empty result is not kept, so the second load is noticed. Once a pair is found, later loads
// are not, and row 40 answers only after InitCouple gathers the pairs anew.
TEST_F(ZRTableTest, PairsAreGatheredAgainUntilThereAreSome) {
    Load({{"PVPVSTalk", ""}});
    EXPECT_EQ(tables->CheckCouple(1, 2), 0);
    Load({{"PVPVSTalk", "{ ID = 12, MyID = 1, EnemyID = 2 }"}});
    EXPECT_EQ(tables->CheckCouple(1, 2), 12);
    Load({{"PVPVSTalk", "{ ID = 40, MyID = 3, EnemyID = 4 }"}});
    EXPECT_EQ(tables->CheckCouple(3, 4), 0);
    tables->InitCouple();
    EXPECT_EQ(tables->CheckCouple(3, 4), 40);
}

TEST_F(ZRTableTest, AHeroAgainstItselfCountsAsGathered) {
    Load({{"PVPVSTalk", "{ ID = 30, MyID = 3, EnemyID = 3 }"}});
    EXPECT_EQ(tables->CheckCouple(3, 3), 0);
    // The row above gave no usable pair but still ended the gathering, so this new row is not
    // seen.
    Load({{"PVPVSTalk", "{ ID = 12, MyID = 1, EnemyID = 2 }"}});
    EXPECT_EQ(tables->CheckCouple(1, 2), 0);
}

TEST_F(ZRTableTest, AVersionThatIsNoNumberCountsAsZero) {
    Load({{"GlobalDefines", R"({ Key = "Version", Value = "abc" })"},
          {"GameVersion", "{ majorVer = 0, minorVer = 7 }"}});
    // The major version falls back to 0, which finds the row with minor version 7. Two answers of
    // "0.7" leave a single message.
    EXPECT_EQ(tables->GetGameVersion() + tables->GetGameVersion(), "0.70.7");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("convert major version failed. ")));
}

TEST_F(ZRTableTest, MergedPoolsKeepTheFirstRowOfEachItem) {
    Load({{"RewardPool", R"({ UniqueID = 1, ID = 7, ItemID = 100 }, { UniqueID = 2, ID = 5, ItemID = 100 },
                            { UniqueID = 3, ID = 7, ItemID = 101 }, { UniqueID = 4, ID = 7, ItemID = 101 })"}});
    // The pools are taken in the order of the ids. Pool 5 gives row 2 with item 100, pool 6 has no
    // rows, and pool 7 loses row 1 to the item already there, adds row 3 and loses row 4. The
    // second 5 adds nothing. Asked for alone, pool 7 keeps all of its rows.
    EXPECT_THAT(UniqueIDsOf(tables->GetRewardPoolDefinesFromIDs({5, 6, 7, 5})), ElementsAre(2, 3));
    EXPECT_THAT(UniqueIDsOf(tables->GetRewardPoolDefines(7)), ElementsAre(1, 3, 4));
    EXPECT_TRUE(tables->GetRewardPoolDefinesFromIDs({})->empty());
}

TEST_F(ZRTableTest, OnlyABackslashBeforeNBreaksAFixedText) {
    // Lua's long brackets leave backslashes alone, so the text holds them as typed. Of the two
    // before the first n, the second forms the line break with it and the first remains; \t stays
    // two characters.
    Load({{"Strings", R"({ ID = -7, Text = [[a\tb\\nc\n]] }, { ID = 8, Text = [[n\]] })"}});
    EXPECT_EQ(TableString::Get(-7), "a\\tb\\\nc\n");
    EXPECT_EQ(TableString::Get(8), "n\\");
    EXPECT_EQ(TableString::Get(9), "");
}

TEST_F(ZRTableTest, APoolRowWhoseItemCannotBeReadCountsAsItemZero) {
    // The unreadable item of row 1 counts as 0, so row 2, whose item really is 0, is dropped as a
    // repeat and row 3 stays.
    LoadEntry(R"(define('RewardPool', {'UniqueID', 'ID', 'ItemID'}, {{1, 4, 'none'}, {2, 5, 0}, {3, 5, 9}}))");
    tables->Init();
    EXPECT_THAT(UniqueIDsOf(tables->GetRewardPoolDefinesFromIDs({4, 5})), ElementsAre(1, 3));
    EXPECT_THAT(TakeErrors(),
                testing::AllOf(testing::Not(testing::IsEmpty()),
                               testing::Each(HasSubstr("RewardPool.ItemID Array_GetInt64 key 2 invalid"))));
}

TEST_F(ZRTableTest, TheSampleAnswers) {
    testing_support::InstallSampleTables();
    testing_support::LoadTables();
    // The table references are dropped before the questions, so the answers must not depend on
    // them.
    LuaConfData::ClearLuaConfTableRefs();
    EXPECT_EQ(tables->GetGlobalIntValue("GiantIndex"), 98);
    EXPECT_EQ(ZR::TableStringL::Get(214), "这个名字不能使用。\n请换一个。");
    EXPECT_EQ(TableString::Get(-2), "");
    EXPECT_EQ(Util::Hooks::gameVersion(), "1.0");
    EXPECT_EQ(tables->FilterWords("a swamp rat, 笨蛋"), "a ***, ***");

    const auto steps = tables->GetStoryGeneration(1);
    EXPECT_EQ(steps->size(), 2u);
    EXPECT_EQ(tables->GetStoryGeneration(2), steps);
    EXPECT_THAT(*steps, ElementsAre(tables->card()->GetStoryGenerationByMarkID(3)));
}

TEST_F(ZRTableTest, TheSampleHasEveryRowThatStartUpReads) {
    testing_support::InstallSampleTables();
    testing_support::LoadTables();
    EXPECT_EQ(tables->GetGlobalIntValue("SummonerIndex"), 100);
    EXPECT_EQ(tables->GetGlobalIntValue("SkillIndex"), 99);
    EXPECT_EQ(tables->GetGlobalStringValue("TipsDisFix"), "0,0");
    EXPECT_EQ(tables->GetGlobalStringValue("CardTipsDisFix"), "0,0");
    EXPECT_EQ(TableString::Get(21), "提示");
    // Row 114 is the mask that FilterWords puts in, as the last check of this test shows.
    EXPECT_EQ(TableString::Get(114), "***");

    const Ref<Card> card = tables->card();
    // An assertion that ends the test, since the lines after it follow rows that would be null in
    // a smaller sample.
    ASSERT_GE(card->Cards->size(), 24u);
    EXPECT_EQ(card->GetCardsByID(2001)->Cost(), 1);
    EXPECT_EQ(card->GetCardsByID(2001)->Name(), "沼光");
    EXPECT_THAT(*card->GetCardsByID(2001)->SkillList(), ElementsAre(20011));
    EXPECT_EQ(card->GetInfiGlobal()->Recover(), 30);
    EXPECT_EQ(card->GetInfiMapShowByID(LevelType::CAMP)->TitleName(), "泥炭火");
    // The pairs are ordered: each side of a pair has a row of its own, and a hero that no row pairs has none.
    EXPECT_NE(tables->CheckCouple(1, 2), 0);
    EXPECT_NE(tables->CheckCouple(2, 1), 0);
    EXPECT_NE(tables->CheckCouple(1, 2), tables->CheckCouple(2, 1));
    EXPECT_EQ(tables->CheckCouple(2, 3), 0);
    // The order of the ids decides which row of a shared item is kept: row 2 if pool 2 comes
    // first, row 1 if pool 1 does.
    EXPECT_THAT(UniqueIDsOf(tables->GetRewardPoolDefinesFromIDs({2, 1})), ElementsAre(2, 3));
    EXPECT_THAT(UniqueIDsOf(tables->GetRewardPoolDefinesFromIDs({1, 2})), ElementsAre(1, 3));

    EXPECT_FALSE(tables->CheckWords("no mudbrain here"));
    EXPECT_FALSE(tables->CheckWords("笨蛋"));
    // This text passes the check although FilterWords masks its "swamp rat": a word that is a
    // pattern is matched by the filter but not by the check.
    EXPECT_TRUE(tables->CheckWords("a swamp rat"));
    EXPECT_EQ(tables->FilterWords("mudbrain"), "***");
}

TEST_F(ZRTableTest, APackThatKeptTheIdsOfAnEarlierOneReadsByItsKeysAndIds) {
    // The second pack of the same folder keeps the ids of the texts it still has, gives new texts new ones, and
    // leaves gaps where texts went: the client reads it as it reads any other.
    const std::string folder = TempFolder() + "/authored";
    engine::Folder::Create(folder);
    // The first pack numbers its texts in order, from "Gone" as 1 and "1" as 2 to "Name" as 5 and
    // "Bog" as 6. The second keeps 3, 5 and 6 and goes on with "New" as 7, "5" as 8 and "new" as
    // 9. Ids 2 and 4, once "1" and "old", stay empty.
    for (const char* rows : {R"({ Key = "Gone", Value = "1" }, { Key = "Kept", Value = "old" }, { Key = "Name",
                                  Value = "Bog" })",
                             R"({ Key = "New", Value = "5" }, { Key = "Kept", Value = "new" }, { Key = "Name",
                                  Value = "Bog" })"}) {
        engine::File::Write(folder + "/GlobalDefines.lua", std::string("return {") + rows + "}");
        testing_support::InstallTablesFrom(folder);
    }
    // Loaded once, after both packs, so what is read comes from the second pack alone.
    testing_support::LoadTables();
    EXPECT_EQ(tables->GetGlobalStringValue("Kept"), "new");
    EXPECT_EQ(tables->GetGlobalIntValue("New"), 5);
    EXPECT_EQ(tables->GetGlobalStringValue("Name"), "Bog");
    EXPECT_EQ(StringLocal::GetID("Bog"), 6);
    EXPECT_EQ(StringLocal::GetID("new"), 9);
    EXPECT_EQ(StringLocal::GetString(4), "");
    EXPECT_EQ(StringLocal::GetString(2), "");
}

TEST_F(ZRTableTest, ATextFollowsTheLanguageThatIsChosenAfterItsFirstRead) {
    testing_support::InstallSampleTables();
    testing_support::LoadTables();
    // Both texts are read before the language changes, so that one kept from the first read would
    // show up below.
    EXPECT_EQ(TableString::Get(21), "提示");
    const Ref<CardsDefine> hound = tables->card()->GetCardsByID(1001);
    EXPECT_EQ(hound->Name(), "沼泽猎犬");

    // The texts of the new language reach the rows that were read before, the message boxes' title among them.
    const ChosenLanguage language("de");
    // Reading the texts again is enough: the row fetched earlier answers in German without a new
    // load of the tables.
    StringLocal::Init();
    EXPECT_EQ(TableString::Get(21), "Hinweis");
    EXPECT_EQ(hound->Name(), "Moorhund");
    EXPECT_EQ(tables->GetGlobalIntValue("SkillIndex"), 99);

    tables->Init();
    EXPECT_EQ(TableString::Get(21), "Hinweis");
}

}  // namespace
}  // namespace Table

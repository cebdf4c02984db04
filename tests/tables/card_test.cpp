/*
 * Tests how the card and string containers load rows from the Lua tables, index them by key and
 * answer lookups. `CardTest` writes the entry script by hand, which allows broken data such as
 * repeated keys and null lines, and gathers what the container's own logger says. `RowTest`
 * installs well-formed tables instead and takes the container from `ZRTable`, to test how rows
 * find their battle unit and how scripts read or replace them.
 */
#include "tables/card.h"

#include "binding/lua_vm.h"
#include "entry_fixture.h"
#include "tables/card_string.h"
#include "tables/logger.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"
#include "tables/rows/rpg.h"
#include "tables/rows/system.h"
#include "tables/rows/tower_map.h"
#include "tables/string_local.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

namespace Table {
namespace {

using QVClient::LuaInterface::StringLocal;
using testing::ElementsAre;
using testing::HasSubstr;

class CardTest : public EntryFixture {
protected:
    // The lines of `TableLogger` are gathered apart from the log that `TimesLogged` searches.
    CardTest() {
        card->TableLogger->AddTarget([this](Logger::Level, std::string line) { lines.push_back(std::move(line)); });
    }

    // Drops the lines of the load itself, so that a test sees those of its lookups alone. When the
    // load throws, the clearing is not reached.
    void Load(const std::string& entry) {
        LoadEntry(entry);
        card->LoadFromLuaConf();
        lines.clear();
    }

    Ref<Card> card = Make<Card>();
    std::vector<std::string> lines;
};

// Calls the load directly, since `Load` would clear the very lines counted here.
TEST_F(CardTest, AbsentTablesAreNamedInLoadOrderAndStayEmpty) {
    LoadEntry("define('Cards', {'ID'}, {})");
    card->LoadFromLuaConf();
    ASSERT_EQ(lines.size(), 182u);
    EXPECT_EQ(lines.front(), "GetDataTableLines Battle failed.");
    EXPECT_EQ(lines[26], "GetDataTableLines triggers failed.");
    EXPECT_EQ(lines.back(), "GetDataTableLines ReName failed.");
    EXPECT_FALSE(card->GetInfiGlobal());
    EXPECT_EQ(TimesLogged("failed"), 0);
}

// Text keys are stored as text ids: 1 reads as "Key" from the installed file and 0 as the empty
// text, which is a key like any other.
TEST_F(CardTest, ALookupGivesTheRowOrTheDefaultOrAMissLine) {
    testing_support::InstallDataFile("Table/idToString.json", R"({"1": "Key"})");
    StringLocal::Init();
    Load(R"(define('Cards', {'ID'}, {{7}, {-3}}); define('GlobalDefines', {'Key'}, {{1}, {0}})
            define('InfiOptCode', {'ID'}, {{55}}); define('InfiGlobal', {'Recover'}, {{1}, {1}}))");
    const auto other = Make<CardsDefine>();
    // A row that exists wins over the default given, and a negative key is found like any other.
    EXPECT_EQ(card->GetCardsByID(-3, other), card->Cards->at(1));
    // A miss with a default is silent: ID 0 is asked for here and again below without one, yet
    // only one line about it is expected.
    EXPECT_EQ(card->GetCardsByID(0, other), other);
    EXPECT_EQ(card->GetGlobalDefinesByKey("Key"), card->GlobalDefines->at(0));
    EXPECT_EQ(card->GetGlobalDefinesByKey(""), card->GlobalDefines->at(1));
    EXPECT_TRUE(card->GetInfiOptCodeByID(InfiEvtChkCode(55)));
    // Both InfiGlobal rows hold 1 and the load still passes, because this table has no key; the
    // getter gives the first row.
    EXPECT_EQ(card->GetInfiGlobal(), card->InfiGlobal->at(0));

    EXPECT_FALSE(card->GetCardsByID(0));
    EXPECT_FALSE(card->GetGlobalDefinesByKey("key{"));
    EXPECT_FALSE(card->GetInfiOptCodeByID(InfiEvtChkCode(101)));
    EXPECT_FALSE(card->GetInfiOptCodeByID(InfiEvtChkCode(2)));
    // A key of an enumeration shows by name where it has one, as 101 does, and as a number
    // otherwise, as 2 does. The brace in "key{" comes through as plain text.
    EXPECT_THAT(lines,
                ElementsAre("GetCardsByID failed, ID: 0", "GetGlobalDefinesByKey failed, Key: key{",
                            "GetInfiOptCodeByID failed, ID: TREASURE_NOT_EXIST", "GetInfiOptCodeByID failed, ID: 2"));
}

// The second load stops at the repeated Cards ID 1. By then Battle is indexed and Cards holds all
// three rows, but its index has only the first: 2, which comes after the repeat, is not found.
// Race has a row in its list, yet the 1 indexed by the first load is gone, so no lookup mixes old
// and new rows.
TEST_F(CardTest, ARepeatedKeyEndsTheLoadAndASecondLoadStartsAfresh) {
    Load("define('Battle', {'ID'}, {{1}}); define('Race', {'ID'}, {{1}})");
    EXPECT_THROW(Load(R"(define('Battle', {'ID'}, {{1}}); define('Cards', {'ID'}, {{1}, {1}, {2}})
                         define('Race', {'ID'}, {{1}}))"),
                 engine::Error);
    EXPECT_EQ(card->GetBattleByID(1), card->Battle->at(0));
    EXPECT_EQ(card->GetCardsByID(1), card->Cards->at(0));
    EXPECT_FALSE(card->GetCardsByID(2));
    EXPECT_FALSE(card->GetRaceByID(1));
    EXPECT_EQ(card->Cards->size(), 3u);
    EXPECT_EQ(card->Race->size(), 1u);
}

// Text id 99 has no text and reads as empty, just as 0 does, and two null lines both read as ID 0.
// Either way the second row repeats the first one's key and the load throws.
TEST_F(CardTest, KeysThatCannotBeReadRepeatTheDefault) {
    for (const char* entry : {"define('GlobalDefines', {'Key'}, {{0}, {99}})",
                              "define('Cards', {'ID'}, {}); TableLineObjs.Cards = {conf.null, conf.null}"}) {
        SCOPED_TRACE(entry);
        LoadEntry(entry);
        EXPECT_THAT([&] { card->LoadFromLuaConf(); }, testing::ThrowsMessage<engine::Error>(HasSubstr("Two rows")));
        // Each entry gives two rows to one table and none to the other. As `card` is the same in
        // both rounds, a sum of 2 in the second also shows that the rows of the first are gone.
        EXPECT_EQ(card->GlobalDefines->size() + card->Cards->size(), 2u);
    }
    EXPECT_EQ(TimesLogged("Cards.ID Array_GetInt64 null pointer."), 2);
    TakeErrors();
}

// The row is found under ID 0, the default of a number. The errors come in the order of reading:
// the ID when the index is built, the Difficulty only when the test asks for it.
TEST_F(CardTest, ANullLineIsARowOfDefaults) {
    Load("define('InfiPathWeight', {'ID', 'Difficulty'}, {}); TableLineObjs.InfiPathWeight[1] = conf.null");
    EXPECT_EQ(card->GetInfiPathWeightByID(0)->Difficulty(), Difficulty::First);
    EXPECT_THAT(TakeErrors(), ElementsAre("LoadLuaConfTables TableLineObjs tbl is zero.",
                                          "InfiPathWeight.ID Array_GetInt64 null pointer.",
                                          "InfiPathWeight.Difficulty Array_GetInt64 null pointer."));
}

// The Name cell holds a text where a text id belongs, and Keywords a number where a list belongs.
// An empty list is still a list, so SkillList is not null.
TEST_F(CardTest, TextsAndListsAreKeptButAFailedListIsNot) {
    Load("define('Cards', {'ID', 'Name', 'SkillList', 'Keywords'}, {{1, 'no id', {}, 5}})");
    const Ref<CardsDefine> row = card->GetCardsByID(1);
    const auto skills = row->SkillList();
    ASSERT_TRUE(skills);
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(row->SkillList(), skills);
        EXPECT_EQ(row->Name(), "");
        EXPECT_FALSE(row->Keywords());
    }
    // Both were read twice. The empty name was kept after the first failure, so it is logged once;
    // the failed list was not kept, so the second read tries and fails again.
    EXPECT_EQ(TimesLogged("Cards.Name"), 1);
    EXPECT_EQ(TimesLogged("Cards.Keywords"), 2);
    TakeErrors();
}

TEST_F(CardTest, TheInterfaceTextsAreFoundByIdAndAMissingTableLeavesNone) {
    // Once the JSON is read, text 1 holds a backslash and an n, which become a line break. Text 2
    // holds two backslashes and an n: the second backslash goes with the n, the first stays.
    testing_support::InstallDataFile("Table/idToString.json", R"({"1": "a\\nb", "2": "c\\\\nd"})");
    StringLocal::Init();
    LoadEntry("define('Strings', {'ID', 'Text'}, {{1, 1}, {2, 2}, {114, 0}})");
    const auto strings = Make<CardString>();
    strings->TableLogger->AddTarget([this](Logger::Level, std::string line) { lines.push_back(std::move(line)); });
    strings->LoadFromLuaConf();
    ASSERT_EQ(strings->Strings->size(), 3u);
    EXPECT_EQ(strings->GetStringsByID(114), strings->Strings->at(2));
    const auto fallback = Make<StringsDefine>();
    EXPECT_EQ(strings->GetStringsByID(7, fallback), fallback);
    EXPECT_FALSE(strings->GetStringsByID(7));

    ZRTable::Instance()->Init();
    EXPECT_EQ(TableString::Get(1), "a\nb");
    EXPECT_EQ(TableString::Get(2), "c\\\nd");
    // Row 114 has text id 0 and row 7 does not exist; the sum is empty only if both give an empty
    // text.
    EXPECT_EQ(TableString::Get(114) + TableString::Get(7), "");

    // As with the cards, a repeated key leaves all three rows in the list but only those before
    // the repeat in the index.
    LoadEntry("define('Strings', {'ID', 'Text'}, {{1, 1}, {1, 2}, {3, 0}})");
    EXPECT_THROW(strings->LoadFromLuaConf(), engine::Error);
    EXPECT_EQ(strings->Strings->size(), 3u);
    EXPECT_EQ(strings->GetStringsByID(1), strings->Strings->at(0));
    EXPECT_FALSE(strings->GetStringsByID(3));

    // With no table at all the load does not throw: it empties the list, leaves it non-null and
    // logs one line.
    LoadEntry("");
    strings->LoadFromLuaConf();
    EXPECT_TRUE(strings->Strings->empty());
    EXPECT_FALSE(strings->GetStringsByID(1));
    EXPECT_THAT(lines, ElementsAre("GetStringsByID failed, ID: 7", "GetStringsByID failed, ID: 3",
                                   "GetDataTableLines Strings failed.", "GetStringsByID failed, ID: 1"));
}

class RowTest : public testing_support::GameFixture {
protected:
    // Unit 5 is the only one. Row 1 of Cards, Heroes and HeroSkin reaches it by BattleShowIndex,
    // the RPGHero row by UnitTableIndex. Card 2 points at the absent unit 9 and hero 2 at none;
    // their UnitTableIndex of 5 must not help them.
    RowTest() {
        testing_support::InstallTables({
            {"BattleUnit", R"({ ID = 5, BuilderPath = "hound" })"},
            {"Cards",
             R"({ ID = 1, BattleShowIndex = 5 }, { ID = 2, Name = "Lost", BattleShowIndex = 9, UnitTableIndex = 5 })"},
            {"Heroes", "{ ID = 1, BattleShowIndex = 5 }, { ID = 2, UnitTableIndex = 5 }"},
            {"HeroSkin", "{ ID = 1, BattleShowIndex = 5 }"},
            {"RPGHero", "{ HeroID = 1, UnitTableIndex = 5 }"},
            {"InfiPathWeight", "{ ID = 1 }"},
        });
        testing_support::LoadTables();
        card = ZRTable::Instance()->card();
    }

    Ref<Card> card;
};

TEST_F(RowTest, CardsHeroesAndSkinsFindTheirUnitOrAFallbackOfTheirOwn) {
    EXPECT_EQ(card->GetCardsByID(1)->GetBuilderPath(), "hound");
    EXPECT_EQ(card->GetHeroesByID(1)->GetBuilderPath(), "hound");
    EXPECT_EQ(card->GetHeroSkinByID(1)->GetBuilderPath(), "hound");
    EXPECT_EQ(card->GetRPGHeroByHeroID(1)->GetBuilderPath(), "hound");

    const Ref<HeroesDefine> hero = card->GetHeroesByID(2);
    // The fallback is made once for a row and kept, so its missing BuilderPath is logged once
    // although it is asked for twice below. Another row gets a fallback of its own.
    EXPECT_EQ(hero->GetBattleUnitDefine(), hero->GetBattleUnitDefine());
    EXPECT_EQ(hero->GetBuilderPath() + hero->GetBuilderPath(), "");
    EXPECT_NE(card->GetCardsByID(2)->GetBattleUnitDefine(), hero->GetBattleUnitDefine());
    // Only the card's miss is reported, with the 9 it looked for; the hero falls back without a
    // line.
    EXPECT_THAT(TakeErrors(), ElementsAre("BattleUnit.BuilderPath Array_GetInt64 null pointer.",
                                          "GetBattleUnitDefine 获取表现数据失败 表现ID : 9 卡牌ID: 2 名称： Lost"));
}

TEST_F(RowTest, ScriptsUseTheContainerAndItsRows) {
    const auto vm = Make<binding::LuaVm>();
    vm->Globals().Set("card", card);
    // Lists count from 0 in scripts, and columns left out read as defaults, not nil. The `assert`
    // inside `pcall` makes a member that reads as nil count as refused, just like one that raises
    // an error.
    vm->Run(R"(
        local hound = card:GetCardsByID(1)
        assert(card.Cards.Count == 2 and card.Cards[0] == hound and card:GetInfiGlobal() == nil)
        assert(card:GetCardsByID(3) == nil and card:GetCardsByID(3, hound) == hound)
        assert(hound:GetBuilderPath() == "hound" and Table.CardsDefineExt.GetBattleUnitDefine(hound).ID == 5)
        assert(hound.Name == "" and hound.SkillList.Count == 0 and hound.IsMagic == false)
        assert(card:GetInfiPathWeightByID(1).Difficulty == Table.Difficulty.First)
        assert(not pcall(function() hound.Cost = 1 end))
        assert(not pcall(function() return assert(hound.t_) end))
        assert(not pcall(function() return assert(Table.LuaConfData.GetArrayValueLong) end))

        local own = Table.Card()
        own:LoadFromLuaConf()
        assert(own:GetCardsByID(2).Name == "Lost")

        local strings = Table.CardString()
        strings:LoadFromLuaConf()
        assert(strings.TableLogger and strings.Strings.Count == 0 and strings:GetStringsByID(1) == nil)
    )");
}

TEST_F(RowTest, ScriptsReplaceColumnsAndLookups) {
    const auto vm = Make<binding::LuaVm>();
    // `find` is declared before it is assigned so that the function can capture it; in a single
    // `local find = ...` the name inside would mean a global. It holds the replaced lookup, which
    // the new one calls with 5, so card 2 gets unit 5 in place of 9.
    vm->Run(R"(
        local find
        find = Host.Replace(Table.Card, "GetBattleUnitByID", function(self) return find(self, 5) end)
        Host.Replace(Table.CardsDefine, "Name", function(self) return "Card " .. self.ID end)
    )");
    EXPECT_EQ(card->GetCardsByID(2)->GetBuilderPath(), "hound");
    EXPECT_EQ(card->GetCardsByID(2)->Name(), "Card 2");
}

}  // namespace
}  // namespace Table

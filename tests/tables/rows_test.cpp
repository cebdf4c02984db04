// The rows as the game's scripts and screens meet them: which column each table is found by, enumerations that pass
// numbers they have no name for, and the battle units of cards, heroes, skins and heroes of the role-playing mode.

#include <map>

#include <fmt/core.h>

#include "binding/lua_vm.h"
#include "entry_fixture.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/heroes.h"
#include "tables/rows/rpg.h"
#include "tables/rows/skills.h"
#include "tables/rows/tower_map.h"
#include "tables/rows/tower_treasures.h"
#include "tables/zr_table.h"

namespace Table {
namespace {

using testing::ElementsAre;

// Gives C++ and Lua the same Card, so that a row found on one side can be compared with the other.
class RowsTest : public EntryFixture {
protected:
    // The card is fetched after the load because a load puts a new Card in place of the old one.
    // Until Load is called, card is null and the global is not set in Lua.
    void Load(const std::map<std::string, std::string>& rowsByTable) {
        testing_support::InstallTables(rowsByTable);
        testing_support::LoadTables();
        card = ZRTable::Instance()->card();
        vm->Globals().Set("card", card);
    }

    Ref<Card> card;
    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
};

TEST_F(RowsTest, TablesWithAnotherKeyAreFoundByItAndMayRepeatTheirID) {
    struct Case {
        const char* table;
        const char* key;
        // Where true, both rows also get the ID 4, which must neither stop the load nor drop a
        // row.
        bool hasID;
    };
    const Case cases[] = {
        {"AutoBuildDeck", "DeckCardNum", false},
        {"Randoms", "UniqueID", true},
        {"CharacterLevel", "Level", false},
        {"AIActionGroup", "UniqueID", true},
        {"RobotGroup", "UniqueID", true},
        {"ChapterTimeLimit", "Chapter", false},
        {"Section", "SectionID", true},
        {"StageGroup", "StageGroupID", true},
        {"StageTipsp", "UniqueID", false},
        {"StoryGeneration", "MarkID", false},
        {"TradeDemand", "ChangeID", false},
        {"ArenaCard", "UniqueID", true},
        {"CommonRank", "RankID", false},
        {"InfiEnemy", "EnemyID", false},
        {"InfiHeroesTalk", "HeroesID", false},
        {"InfiStory", "Index", true},
        {"Treasure", "TreasureID", false},
        {"TreasureRewardPool", "UniqueID", true},
        {"RPGHero", "HeroID", false},
    };
    std::map<std::string, std::string> tables;
    for (const Case& each : cases) {
        const std::string id = each.hasID ? "ID = 4, " : "";
        // Doubled braces come out as single ones. Randoms becomes "{ ID = 4, UniqueID = 40 }, { ID
        // = 4, UniqueID = 12 }" and Level gets its two rows without an ID.
        tables[each.table] = fmt::format("{{ {0}{1} = 40 }}, {{ {0}{1} = 12 }}", id, each.key);
    }
    Load(tables);

    // The getter's name is put together from table and key, for example GetRandomsByUniqueID. Key
    // 12 belongs to the second row, index 1 here, so the check also fails if rows were sorted by
    // key. A Count of 2 shows that the shared ID dropped none.
    const auto found = vm->Run(R"(
        return function(table, key)
            local row = card["Get" .. table .. "By" .. key](card, 12)
            return row ~= nil and row == card[table][1] and row[key] == 12 and card[table].Count == 2
        end
    )")
                           .at(0)
                           .As<binding::LuaFunction>();
    for (const Case& each : cases) EXPECT_TRUE(found.Call<bool>(each.table, each.key)) << each.table;
}

TEST_F(RowsTest, EnumerationsPassWhatTheyHaveNoNameFor) {
    // Numbers with a name stand next to numbers without one, such as 101 next to 34 and 13 next to
    // 12. Stage, CommonRank and Championships set little but their key, so that their enumerations
    // show what a missing column gives.
    Load({
        {"Skills", "{ ID = 1, ShowBuffType = 5 }"},
        {"PassiveSkills", "{ ID = 1, PassiveEffectType = 34 }, { ID = 2, PassiveEffectType = 101 }"},
        {"Cards", "{ ID = 1, SkillTags = { 25, 1 } }"},
        {"InfiBeginPrices", "{ ID = 1, ItemType = 12 }, { ID = 2, ItemType = 13 }"},
        {"InfiMapShow", "{ ID = 5 }, { ID = 77 }"},
        {"InfiOptCode", "{ ID = 102 }"},
        {"Stage", "{ ID = 1 }"},
        {"CommonRank", "{ RankID = 1 }"},
        {"Championships", "{ ID = 1 }"},
    });
    EXPECT_EQ(int32_t(card->GetSkillsByID(1)->ShowBuffType()), 5);
    EXPECT_THAT(*card->GetCardsByID(1)->SkillTags(), ElementsAre(CardTag(25), CardTag::PointClean));
    // The key of this table is an enumeration too: SHOP finds the row with ID 5, and a cast finds
    // 77, which has no name.
    EXPECT_EQ(card->GetInfiMapShowByID(LevelType::SHOP), card->InfiMapShow->at(0));
    EXPECT_EQ(card->GetInfiMapShowByID(LevelType(77)), card->InfiMapShow->at(1));
    EXPECT_EQ(card->GetInfiOptCodeByID(InfiEvtChkCode::SILVER_NOT_ENOUGH), card->InfiOptCode->at(0));
    // A number without a name reaches Lua as an object whose Value is that number, and one with a
    // name equals the member of its enumeration. The last lines show that a column left out does
    // not give nil but a member, such as StoryStage or MonthlyReset.
    vm->Run(R"(
        assert(card:GetSkillsByID(1).ShowBuffType.Value == 5)
        assert(card:GetPassiveSkillsByID(1).PassiveEffectType.Value == 34)
        assert(card:GetPassiveSkillsByID(2).PassiveEffectType == Table.PassiveEffectType.LethalPoisoning)
        local tags = card:GetCardsByID(1).SkillTags
        assert(tags[0].Value == 25 and tags[1] == Table.CardTag.PointClean)
        assert(card:GetInfiBeginPricesByID(1).ItemType.Value == 12)
        assert(card:GetInfiBeginPricesByID(2).ItemType == Table.ItemType.RPGEquip)
        assert(card:GetInfiMapShowByID(Table.LevelType.SHOP) == card.InfiMapShow[0])
        assert(card:GetStageByID(1).IsBoss == Table.DungeonType.StoryStage)
        local rank = card:GetCommonRankByRankID(1)
        assert(rank.RankType == Table.RankType.Invalid and rank.ResetType == Table.RankResetType.MonthlyReset)
        assert(card:GetChampionshipsByID(1).ChampionOpen == Table.ChampionOpen.Close)
    )");
}

TEST_F(RowsTest, ANumberWhereABooleanOrAPathDifficultyBelongsGivesTheDefault) {
    // The entry is written by hand because the cells need types that do not fit their columns: a
    // text as a difficulty and a number as a boolean.
    LoadEntry(R"(define('InfiPathWeight', {'ID', 'Difficulty'}, {{1, 'hard'}, {2, 1}})
                 define('InfiClassInit', {'ID', 'Usable'}, {{1, 1}, {2, true}}))");
    // Load was not called, so the fixture's card is null and this test fills one of its own from
    // the entry.
    const Ref<Card> own = Make<Card>();
    own->LoadFromLuaConf();
    EXPECT_EQ(own->GetInfiPathWeightByID(1)->Difficulty(), Difficulty::First);
    EXPECT_EQ(own->GetInfiPathWeightByID(2)->Difficulty(), Difficulty::Mid);
    // The 1 is refused, not taken as true; row 2 shows that a real boolean gets through.
    EXPECT_FALSE(own->GetInfiClassInitByID(1)->Usable());
    EXPECT_TRUE(own->GetInfiClassInitByID(2)->Usable());
    EXPECT_THAT(TakeErrors(), ElementsAre("InfiPathWeight.Difficulty Array_GetInt64 key 1 invalid type 2. ",
                                          "InfiClassInit.Usable Array_GetBoolean key 1 invalid type 6. "));
}

TEST_F(RowsTest, EveryKindOfRowHasAFallbackUnitOfItsOwnAndOnlyCardsComplain) {
    // BattleUnit has a row 0 and nothing else. Index 0 therefore finds a real unit, while 3 and 4
    // find none and lead to a fallback.
    Load({
        {"BattleUnit", R"({ ID = 0, BuilderPath = "zero" })"},
        {"Cards", R"({ ID = 1, BattleShowIndex = 0 }, { ID = 2, Name = "Stray", BattleShowIndex = 3 })"},
        {"Heroes", "{ ID = 1, BattleShowIndex = 3 }"},
        {"HeroSkin", "{ ID = 1, BattleShowIndex = 3 }, { ID = 2, BattleShowIndex = 4 }"},
        {"RPGHero", "{ HeroID = 1, UnitTableIndex = 3 }, { HeroID = 2, UnitTableIndex = 0 }"},
    });
    EXPECT_EQ(card->GetCardsByID(1)->GetBuilderPath(), "zero");
    EXPECT_EQ(card->GetRPGHeroByHeroID(2)->GetBuilderPath(), "zero");

    const Ref<BattleUnitDefine> fallbacks[] = {
        card->GetCardsByID(2)->GetBattleUnitDefine(), card->GetHeroesByID(1)->GetBattleUnitDefine(),
        card->GetHeroSkinByID(1)->GetBattleUnitDefine(), card->GetRPGHeroByHeroID(1)->GetBattleUnitDefine()};
    // Four lookups failed, but a single message is left, the one for card 2 with its unit index 3.
    EXPECT_THAT(TakeErrors(), ElementsAre("GetBattleUnitDefine 获取表现数据失败 表现ID : 3 卡牌ID: 2 名称： Stray"));
    // The fallback belongs to the kind of row, not to the missing index: skin 2 asks for unit 4
    // and gets the same object as skin 1, which asks for 3.
    EXPECT_EQ(card->GetHeroSkinByID(2)->GetBattleUnitDefine(), fallbacks[2]);
    // Compares each fallback with the ones before it, six pairs in all. Their null t_ is what
    // later reads complain about.
    for (size_t one = 0; one < std::size(fallbacks); ++one) {
        EXPECT_FALSE(fallbacks[one]->t_);
        for (size_t other = 0; other < one; ++other) EXPECT_NE(fallbacks[one], fallbacks[other]);
    }

    // Both skins share one fallback, so its path is read twice but complains once: the text is
    // kept after the first read. The ID is read from the line each time and complains twice.
    EXPECT_EQ(card->GetHeroSkinByID(1)->GetBuilderPath() + card->GetHeroSkinByID(2)->GetBuilderPath(), "");
    EXPECT_EQ(fallbacks[2]->ID() + fallbacks[2]->ID(), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("BattleUnit.BuilderPath Array_GetInt64 null pointer.",
                                          "BattleUnit.ID Array_GetInt64 null pointer.",
                                          "BattleUnit.ID Array_GetInt64 null pointer."));
}

}  // namespace
}  // namespace Table

// The tables of the economy, the cosmetics and the interface: those found by a column other than `ID`, by a text or an
// enumeration, or only by their first row.

#include <type_traits>

#include "binding/lua_vm.h"
#include "chosen_language.h"
#include "entry_fixture.h"
#include "tables/card.h"
#include "tables/logger.h"
#include "tables/rows/activities.h"
#include "tables/rows/cosmetics.h"
#include "tables/rows/favor.h"
#include "tables/rows/interface.h"
#include "tables/rows/items.h"
#include "tables/rows/quests.h"
#include "tables/rows/shops.h"
#include "tables/rows/system.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"

namespace Table {
namespace {

using QVClient::LuaInterface::StringLocal;
using testing::ElementsAre;

// Kinds that the scripts and the other rows rely on.
static_assert(std::is_same_v<decltype(std::declval<FloatnoticeDefine>().Type()), int32_t>);
// The same column name can have different kinds: `Type` is a plain number in Floatnotice and an
// enumeration here.
static_assert(std::is_same_v<decltype(std::declval<TipsNoticeDefine>().Type()), TipsNoticeType>);
static_assert(std::is_same_v<decltype(std::declval<UseItemDefine>().ItemType()), UseItemType>);
static_assert(std::is_same_v<decltype(std::declval<ExpressionDefine>().Source()), JumpUI>);
static_assert(std::is_same_v<decltype(std::declval<LevelLockDefine>().Jump()), int32_t>);
// Three tables have an `ActiveTime`, and each has its own kind: two different enumerations and a
// text.
static_assert(std::is_same_v<decltype(std::declval<ActivityDefine>().ActiveTime()), ActTime>);
static_assert(std::is_same_v<decltype(std::declval<ActiveDefine>().ActiveTime()), ActiveTime>);
static_assert(std::is_same_v<decltype(std::declval<LoginActiveGroupDefine>().ActiveTime()), std::string>);

class EconomyRowsTest : public EntryFixture {
protected:
    // The logger is listened to only after the tables are loaded, so `lines` starts with the first
    // lookup. `card` is null until this has run.
    void Load(const std::map<std::string, std::string>& rowsByTable) {
        testing_support::InstallTables(rowsByTable);
        testing_support::LoadTables();
        card = ZRTable::Instance()->card();
        card->TableLogger->AddTarget([this](Logger::Level, std::string line) { lines.push_back(std::move(line)); });
    }

    Ref<Card> card;
    std::vector<std::string> lines;
};

// The repeated IDs in BattlePassLevel and RewardPool are part of the test: a repeated key ends a
// load, so these rows load only if ID is not the key there.
TEST_F(EconomyRowsTest, EachIndexHasItsOwnKeyColumn) {
    Load({
        {"BattlePassLevel", "{ IndexID = 4, ID = 1 }, { IndexID = 5, ID = 1 }"},
        {"RewardPool", "{ UniqueID = 8, ID = 3, ItemID = 70 }, { UniqueID = 9, ID = 3, ItemID = 71 }"},
        {"ShopKind", "{ ID = 2, IndexID = 6 }"},
        {"ExchangeRate", "{ SourceItem = 40, TargetItem = 41 }"},
        {"CDKeyReward", "{ KeyGroup = 12 }"},
        {"GlobalMail", "{ MailID = 30 }"},
        {"NameLib", "{ MarkID = -1, firstName = 'Ash' }"},
        {"GameVersion", "{ majorVer = 3, minorVer = 7 }"},
        {"Help", "{ SubTypeID = 2101, HelpType = 'Basic' }"},
        {"Portrait", "{ ID = 1, Name = 'Reed' }"},
        {"PortraitFrame", "{ ID = 1, Name = 'Willow' }"},
    });
    EXPECT_EQ(card->GetBattlePassLevelByIndexID(5), card->BattlePassLevel->at(1));
    // 1 is the ID of both rows but the IndexID of neither, so a lookup through the wrong column
    // would show here.
    EXPECT_FALSE(card->GetBattlePassLevelByIndexID(1));
    EXPECT_EQ(card->GetRewardPoolByUniqueID(9)->ItemID(), 71);
    EXPECT_FALSE(card->GetRewardPoolByUniqueID(3));
    // The other way round from BattlePassLevel: here ID is the key, and the IndexID of 6 finds
    // nothing.
    EXPECT_TRUE(card->GetShopKindByID(2));
    EXPECT_FALSE(card->GetShopKindByID(6));
    EXPECT_TRUE(card->GetExchangeRateBySourceItem(40));
    EXPECT_TRUE(card->GetCDKeyRewardByKeyGroup(12));
    EXPECT_TRUE(card->GetGlobalMailByMailID(30));
    EXPECT_EQ(card->GetNameLibByMarkID(-1)->firstName(), "Ash");
    EXPECT_EQ(card->GetGameVersionBymajorVer(3)->minorVer(), 7);
    EXPECT_EQ(card->GetHelpBySubTypeID(2101)->HelpType(), HelpType::Basic);
    // Portrait and PortraitFrame both use ID 1; the names show that each lookup stays in its own
    // table.
    EXPECT_EQ(card->GetPortraitByID(1)->Name(), "Reed");
    EXPECT_EQ(card->GetPortraitFrameByID(1)->Name(), "Willow");
    EXPECT_THAT(lines, ElementsAre("GetBattlePassLevelByIndexID failed, IndexID: 1",
                                   "GetRewardPoolByUniqueID failed, UniqueID: 3", "GetShopKindByID failed, ID: 6"));
}

TEST_F(EconomyRowsTest, AnEnumerationKeyFindsValuesWithoutANameAndShowsANamedOneByName) {
    // Rows give an enumeration either as a number or by name. Numbers such as 5 and 40 have no
    // name and must still be kept as they are, both in key columns and in ordinary ones like
    // ActiveType.
    Load({
        {"RechargePoint", "{ Type = 5, Money = 50 }, { Type = 'CNY', Money = 6 }"},
        {"TitleConfig", "{ ParentName = 40, BackBtn = 1 }, { ParentName = 'PVP', BackBtn = 2 }"},
        {"GameLanguage", "{ GameLanguageType = 'English' }"},
        {"ActivityEvent", "{ ID = 1, ActiveType = 40 }"},
        {"QuestGroups", "{ ID = 1, GroupsType = 9 }"},
        {"Item", "{ ID = 1, ItemType = 12 }"},
    });
    EXPECT_EQ(card->GetRechargePointByType(MoneyType(5))->Money(), 50);
    EXPECT_EQ(card->GetRechargePointByType(MoneyType::CNY)->Money(), 6);
    EXPECT_EQ(card->GetTitleConfigByParentName(TitleType(40))->BackBtn(), 1);
    EXPECT_EQ(card->GetTitleConfigByParentName(TitleType::PVP)->BackBtn(), 2);
    EXPECT_TRUE(card->GetGameLanguageByGameLanguageType(GameLanguageType::English));
    EXPECT_EQ(card->GetActivityEventByID(1)->ActiveType(), ActType(40));
    EXPECT_EQ(card->GetQuestGroupsByID(1)->GroupsType(), GroupsType(9));
    EXPECT_EQ(card->GetItemByID(1)->ItemType(), ItemType(12));

    // TWD has a name but no row, and 41 has neither, so the lines below show one by name and the
    // other as a number.
    EXPECT_FALSE(card->GetRechargePointByType(MoneyType::TWD));
    EXPECT_FALSE(card->GetTitleConfigByParentName(TitleType(41)));
    EXPECT_FALSE(card->GetGameLanguageByGameLanguageType(GameLanguageType::SimplifiedChinese));
    const auto vm = Make<binding::LuaVm>();
    vm->Globals().Set("card", card);
    // Scripts may pass a key as a bare number or as a value of the enumeration. All of these
    // lookups succeed, so they add nothing to the lines expected below.
    vm->Run(R"(
        assert(card:GetRechargePointByType(5).Money == 50)
        assert(card:GetRechargePointByType(Table.MoneyType.CNY).Money == 6)
        assert(card:GetTitleConfigByParentName(40).BackBtn == 1)
        assert(card:GetActivityEventByID(1).ActiveType.Value == 40)
    )");

    EXPECT_THAT(lines, ElementsAre("GetRechargePointByType failed, Type: TWD",
                                   "GetTitleConfigByParentName failed, ParentName: 41",
                                   "GetGameLanguageByGameLanguageType failed, GameLanguageType: SimplifiedChinese"));
}

// Text keys are compared exactly. "Fen-Gate" and "FEN-GATE" are two keys and do not count as a
// repeat, "fen-gate" finds neither, and the space at the end of "ferry " is enough to miss.
TEST_F(EconomyRowsTest, TextKeysAreTheTextsOfTheLanguageLoadedWithTheTables) {
    Load({
        {"CDKey", "{ Key = 'Fen-Gate' }, { Key = 'FEN-GATE', KeyType = 'Repeat' }"},
        {"UICtrl", "{ UIPath = 'UIPanelShop', PVEProgressStageID = 11 }"},
        {"SoundRes", "{ ID = 'reed_flute' }"},
        {"Guide", "{ ID = 'first_battle' }"},
        {"Cn", "{ Cn = 'ferry', Text = 'The ferry waits.' }"},
    });
    EXPECT_EQ(card->GetCDKeyByKey("Fen-Gate"), card->CDKey->at(0));
    EXPECT_EQ(card->GetCDKeyByKey("FEN-GATE")->KeyType(), KeyType::Repeat);
    EXPECT_EQ(card->GetUICtrlByUIPath("UIPanelShop")->PVEProgressStageID(), 11);
    EXPECT_TRUE(card->GetSoundResByID("reed_flute"));
    EXPECT_TRUE(card->GetGuideByID("first_battle"));
    EXPECT_EQ(card->GetCnByCn("ferry")->Text(), "The ferry waits.");
    const auto vm = Make<binding::LuaVm>();
    vm->Globals().Set("card", card);
    vm->Run(R"(assert(card:GetCDKeyByKey("Fen-Gate") == card.CDKey[0] and card:GetCnByCn("ferry").Text ~= ""))");

    EXPECT_FALSE(card->GetCDKeyByKey("fen-gate"));
    EXPECT_FALSE(card->GetCnByCn("ferry "));
    EXPECT_THAT(lines, ElementsAre("GetCDKeyByKey failed, Key: fen-gate", "GetCnByCn failed, Cn: ferry "));

    // The index read every key at start-up, and a row keeps what it read.
    const ChosenLanguage language("de");
    // The German file is installed and the language chosen before `Init`, which takes the texts
    // anew. The lookup afterwards still goes by the old text, and so does the row's Key, so a
    // change of language alone does not rename keys.
    testing_support::InstallDataFile("Table/idToString_de.json", R"({"1": "Moortor"})");
    StringLocal::Init();
    EXPECT_EQ(card->GetCDKeyByKey("Fen-Gate")->Key(), "Fen-Gate");
}

// The two rows differ in their value, 30 and 7, so the test can tell that the first is given and
// not the last.
TEST_F(EconomyRowsTest, TablesWithoutAnIndexGiveTheirFirstRow) {
    Load({
        {"MonthlyCard", "{ TermOfValidity = 30 }, { TermOfValidity = 7 }"},
        {"BattlePass", "{ TermOfValidity = 30 }, { TermOfValidity = 7 }"},
        {"BattlePassGlobal", "{ DiamondId = 7 }"},
    });
    EXPECT_EQ(card->GetMonthlyCard()->TermOfValidity(), 30);
    // Repeated calls give the same row object, not a new one for each call.
    EXPECT_EQ(card->GetMonthlyCard(), card->GetMonthlyCard());
    EXPECT_EQ(card->GetBattlePass(), card->BattlePass->at(0));
    EXPECT_EQ(card->GetBattlePassGlobal(), card->BattlePassGlobal->at(0));
    // FavorGlobal is not among the tables installed, and a table without rows gives null.
    EXPECT_FALSE(card->GetFavorGlobal());
}

TEST_F(EconomyRowsTest, TenFavourLevelsAreTenColumns) {
    // The last cell is a bare 10 where the others are lists. The differing values also show that
    // FavorLv1 and FavorLv10, whose names start alike, are not mixed up.
    LoadEntry(R"(define('HeroSkinFavor', {'ID', 'FavorLv1', 'FavorLv2', 'FavorLv3', 'FavorLv4', 'FavorLv5', 'FavorLv6',
                                          'FavorLv7', 'FavorLv8', 'FavorLv9', 'FavorLv10'},
                        {{1, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9, 9}, 10}}))");
    // The row is made by hand and given its line directly, so no container or index takes part;
    // `Load` is not called and `card` stays null in this test.
    const auto row = Make<HeroSkinFavorDefine>();
    row->t_ = FirstLineOf("HeroSkinFavor");
    EXPECT_THAT(*row->FavorLv1(), ElementsAre(1));
    EXPECT_THAT(*row->FavorLv9(), ElementsAre(9, 9));
    EXPECT_FALSE(row->FavorLv10());
    // The key in the message counts columns from 0: ID is 0, FavorLv1 is 1 and FavorLv10 is 10,
    // although `define` numbers its slots from 1. A cell of the wrong kind gives null and one
    // error.
    EXPECT_THAT(TakeErrors(), ElementsAre("HeroSkinFavor.FavorLv10 Array_GetIntList key 10 invalid type 6. "));
}

}  // namespace
}  // namespace Table

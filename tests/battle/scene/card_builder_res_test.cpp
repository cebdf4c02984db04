/*
 * Reads the index that maps a card builder's path to its resource names, and checks what it finds,
 * refuses or composes from them. Tests install JSON as the index file, load it and look entries up
 * by path. A failed load must leave the earlier entries usable. The last two tests go further: one
 * joins the index with card tables to name a lite card, the other reads a single entry from its
 * own file without any index.
 */
#include <string>

#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

class CardBuilderResTest : public testing_support::GameFixture {
protected:
    // Puts the text where LoadJson looks for it. Calling it again replaces the file, but the index
    // does not change until it is loaded again.
    static void InstallIndex(std::string_view json) {
        testing_support::InstallDataFile("Table/CardBuilderRes.json",
                                         engine::ByteView(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
    }

    QVCardBuilderResInfos index;
};

TEST_F(CardBuilderResTest, TheLaterOfTwoEntriesWinsAndMissingMembersStayEmpty) {
    // The text opens with a UTF-8 byte order mark, which the loader has to step over. It also
    // holds a member the entry type does not know and a null, neither of which may fail the load.
    InstallIndex(
        "\xEF\xBB\xBF"
        R"({"resInfos": [
        {"builderPath": "Card/Wolf", "Portrait": "Old", "Unknown": 3},
        {"builderPath": "Card/Owl", "Icon": "OwlIcon", "Icon2": "OwlIcon2", "littleHeroBlueprint": "Owl/Little"},
        {"builderPath": "Card/Wolf", "Portrait": "WolfPortrait", "DeckTex": null}]})");
    ASSERT_TRUE(index.LoadJson());
    // The list keeps both Wolf entries; it is the lookup by path that settles on the later one.
    EXPECT_EQ(index.GetAllResInfos().resInfos.size(), 3u);
    ASSERT_TRUE(index.GetResInfo("Card/Wolf"));
    EXPECT_EQ(index.GetResInfo("Card/Wolf")->Portrait, "WolfPortrait");
    EXPECT_EQ(index.GetResInfo("Card/Wolf")->DeckTex, "");
    EXPECT_EQ(index.GetResInfo("Card/Owl")->Icon2, "OwlIcon2");
    EXPECT_EQ(index.GetResInfo("Card/Owl")->littleHeroBlueprint, "Owl/Little");
    EXPECT_FALSE(index.GetResInfo("Card/Bat"));
    EXPECT_FALSE(index.GetResInfo(""));
    EXPECT_TRUE(TakeError("builderPath 路径为空"));
}

TEST_F(CardBuilderResTest, AFileThatCannotBeReadKeepsTheIndexItHad) {
    EXPECT_FALSE(index.LoadJson());
    InstallIndex(R"({"resInfos": [{"builderPath": "Card/Wolf", "Icon": "WolfIcon"}]})");
    ASSERT_TRUE(index.LoadJson());
    // Broken in four ways: cut off midway, a number where the list belongs, a number as the path,
    // and an array as the root.
    for (const std::string_view broken :
         {std::string_view(R"({"resInfos": [{"builderPath": )"), std::string_view(R"({"resInfos": 3})"),
          std::string_view(R"({"resInfos": [{"builderPath": 7}]})"), std::string_view("[]")}) {
        InstallIndex(broken);
        EXPECT_FALSE(index.LoadJson()) << broken;
        // An ASSERT, because the next line dereferences the entry.
        ASSERT_TRUE(index.GetResInfo("Card/Wolf")) << broken;
        EXPECT_EQ(index.GetResInfo("Card/Wolf")->Icon, "WolfIcon");
    }
    EXPECT_EQ(index.GetAllResInfos().resInfos.size(), 1u);
}

TEST_F(CardBuilderResTest, ALiteCardIsNamedByPortraitFrameRarityAndCost) {
    // A card's BattleShowIndex is the ID of a BattleUnit row, and that row's BuilderPath is the
    // key into the index. Card 1 goes by 11 to Card/Spell and so to portrait "p".
    testing_support::InstallTables(
        {{"Cards", R"({ ID = 1, IsMagic = true, Rarity = 3, BattleShowIndex = 11 },
                     { ID = 2, IsHuge = true, Rarity = 4, BattleShowIndex = 12 },
                     { ID = 3, Rarity = 1, BattleShowIndex = 13 },
                     { ID = 4, Rarity = 1, BattleShowIndex = 14 })"},
         {"BattleUnit", R"({ ID = 11, BuilderPath = "Card/Spell" }, { ID = 12, BuilderPath = "Card/Giant" },
                          { ID = 13, BuilderPath = "Card/Wolf" }, { ID = 14, BuilderPath = "Card/Nothing" })"}});
    testing_support::LoadTables();
    InstallIndex(R"({"resInfos": [{"builderPath": "Card/Spell", "Portrait": "p"},
        {"builderPath": "Card/Giant", "Portrait": "g"}, {"builderPath": "Card/Wolf", "Portrait": "w"}]})");
    ASSERT_TRUE(index.LoadJson());
    const auto card = [](int32_t id) { return ZRTable::Instance()->card()->GetCardsByID(id); };
    // The parts are portrait, frame, rarity and flag. The frame is 1 for a magic card, 2 for a
    // huge one and 0 for the rest, so card 1 with rarity 3 and flag 1 gives p-1-3-1.
    EXPECT_EQ(index.GetLiteCardPath(*card(1), 1), "p-1-3-1_liteCard");
    EXPECT_EQ(index.GetLiteCardPath(*card(2), 0), "g-2-4-0_liteCard");
    EXPECT_EQ(index.GetLiteCardPath(*card(3), 1), "w-0-1-1_liteCard");
    EXPECT_EQ(index.GetLiteCardPath(*card(3), 2), "w-0-1-2_liteCard") << "the flag is named as it is given";
    // Card 4 leads to a builder that the index does not list, so there is no portrait to build a
    // name from.
    EXPECT_EQ(index.GetLiteCardPath(*card(4), 1), "");
}

TEST_F(CardBuilderResTest, ADevelopmentEntryIsReadBesideItsBuilderUnderTheGameResources) {
    // The last part of the builder path goes into the file name and the parts before it give the
    // folder.
    const std::string file =
        engine::DataFolders::Application() + "/GameResource/Card/Wolf/CardInfo_WolfBuilder.cardinfo";
    EXPECT_FALSE(QVCardBuilderResInfos::LoadSingleCard("Card/Wolf/WolfBuilder")) << "no such file yet";
    engine::File::Write(file, std::string_view(R"({"builderPath": "Card/Wolf/WolfBuilder", "BigPic": "WolfBig"})"));
    const std::optional<QVCardBuilderResInfos::ResInfo> entry =
        QVCardBuilderResInfos::LoadSingleCard("Card/Wolf/WolfBuilder");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->builderPath, "Card/Wolf/WolfBuilder");
    EXPECT_EQ(entry->BigPic, "WolfBig");
    EXPECT_EQ(entry->Icon, "");

    engine::File::Write(file, std::string_view("{ not json"));
    EXPECT_FALSE(QVCardBuilderResInfos::LoadSingleCard("Card/Wolf/WolfBuilder"));
    // The file is there but cannot be parsed, and the error names its full path.
    EXPECT_TRUE(TakeError("LoadSingleCard Failed! Path: " + file));
}

}  // namespace
}  // namespace QVClient

#include "ui/widgets/ui_message_box.h"

#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace ZR {
namespace {

class UIMessageBoxTest : public testing_support::GameFixture {
protected:
    UIMessageBoxTest() {
        testing_support::InstallTables(
            {{"Strings", R"({ ID = 21, Text = "Notice" }, { ID = -100, Text = "Please update" })"}});
        testing_support::LoadTables();
    }
};

TEST_F(UIMessageBoxTest, TextsAreFormattedOrElseShownAsTheyAre) {
    struct Case {
        const char* format;
        std::vector<std::string> params;
        const char* shown;
    };
    for (const auto& [format, params, shown] :
         {Case{"{0} has {1} cards", {"Wren", "40"}, "Wren has 40 cards"},
          Case{"Braces {{like this}}", {}, "Braces {like this}"}, Case{"No {0} to fill", {}, "No {0} to fill"},
          Case{"Broken {", {"x"}, "Broken {"}}) {
        EXPECT_EQ(UIMessageBox::Compose(format, params), shown) << format;
    }
    EXPECT_EQ(TimesLogged("cannot be formatted"), 2);
}

TEST_F(UIMessageBoxTest, AnErrorIsShownByItsTextOrItsNameOrItsNumberAndLogged) {
    EXPECT_EQ(UIMessageBox::ErrorName(-1), "ERROR");
    EXPECT_EQ(UIMessageBox::ErrorName(-100), "VERSION_ERROR");
    EXPECT_EQ(UIMessageBox::ErrorName(-987654), "-987654");
    EXPECT_EQ(UIMessageBox::ErrorName(2'000'000'000), "2000000000");

    UIMessageBox::ShowErrorMsg(-100, nullptr);
    EXPECT_EQ(TimesLogged("Please update"), 1);
    UIMessageBox::ShowErrorMsg(-1, nullptr);
    EXPECT_EQ(TimesLogged("ERROR"), 1);
    UIMessageBox::ShowErrorMsg(-987654, [] {});
    EXPECT_EQ(TimesLogged("-987654"), 1);
    EXPECT_TRUE(UIMessageBox::IsCreated());
}

}  // namespace
}  // namespace ZR

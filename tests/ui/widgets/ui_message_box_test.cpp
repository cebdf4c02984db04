/*
 * Checks how message box texts are composed and how boxes reach the panels. One group uses the
 * host alone and reads the log; the other boots scripts whose event function is replaced by a
 * recorder, then inspects the stored parameters and calls the stored callbacks from Lua. Together
 * they follow a box from a C++ call, through the script event, and back to the C++ callback.
 */
#include "ui/widgets/ui_message_box.h"

#include "support/game/game_fixture.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"

namespace ZR {
namespace {

class UIMessageBoxTest : public testing_support::GameFixture {
protected:
    UIMessageBoxTest() {
        // Only -100 among the tested error codes gets a text here, so the others must fall back to
        // a name or a number.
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
    // Doubled braces become single ones even without parameters. A placeholder with no value and a
    // lone opening brace cannot be formatted: both come back unchanged and each is logged once,
    // which makes the two counted below.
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

    // The table text comes before the name, so this logs "Please update" and not VERSION_ERROR.
    // That name would otherwise also add to the count of "ERROR" after the next call.
    UIMessageBox::ShowErrorMsg(-100, nullptr);
    EXPECT_EQ(TimesLogged("Please update"), 1);
    UIMessageBox::ShowErrorMsg(-1, nullptr);
    EXPECT_EQ(TimesLogged("ERROR"), 1);
    // With neither a text nor a name the number itself is shown. A callback may be given or left
    // null.
    UIMessageBox::ShowErrorMsg(-987654, [] {});
    EXPECT_EQ(TimesLogged("-987654"), 1);
    EXPECT_TRUE(UIMessageBox::IsCreated());
}

/// Scripts that keep what each box event brought, as the message box panels would get it.
class MessageBoxScriptsTest : public testing_support::ScriptFixture {
protected:
    MessageBoxScriptsTest() {
        // The recorder replaces the script function that events go through, so no panel is needed
        // and the parameters stay readable in the order they were fired.
        BootScript({{"Strings", R"({ ID = 21, Text = "Notice" }, { ID = 30, Text = "Network" })"}}, R"lua(
            boxes = {}
            Eventer = {}
            function Eventer.CSFireEvent(name, params)
                table.insert(boxes, {name = name, params = params})
            end)lua");
    }

    /// The names of the boxes fired so far, with a blank between them.
    static std::string Fired() {
        return Lua<std::string>(R"lua(
            local names = {}
            for i, box in ipairs(boxes) do names[i] = box.name end
            return table.concat(names, " "))lua");
    }
};

TEST_F(MessageBoxScriptsTest, AMessageBoxBringsItsTextsItsCallbackAndAnEmptyButtonText) {
    UIMessageBox::Instance()->Show("Title", "Body");
    EXPECT_EQ(Fired(), "ShowMessageBox");
    // Without a callback the third place is nil, but the button text keeps the fourth place.
    EXPECT_TRUE(Lua<bool>(R"lua(
        local p = boxes[1].params
        return p[1] == "Title" and p[2] == "Body" and p[3] == nil and p[4] == "")lua"));

    int yes = 0;
    UIMessageBox::Instance()->Show("Title", "Body", [&yes] { ++yes; });
    // The callback is tested for not being nil, not for being a function, so a callable host
    // object is accepted as well.
    EXPECT_TRUE(Lua<bool>("return type(boxes[2].params[3]) ~= 'nil' and boxes[2].params[4] == ''"));
    Lua("boxes[2].params[3]()");
    EXPECT_EQ(yes, 1) << "the panel's answer reaches the host";

    // The number picks the title from the string table, and the body goes through formatting,
    // which turns doubled braces into single ones.
    UIMessageBox::Instance()->ShowNetError(30, "Lost {{again}}");
    EXPECT_TRUE(Lua<bool>("return boxes[3].params[1] == 'Network' and boxes[3].params[2] == 'Lost {again}'"));
}

TEST_F(MessageBoxScriptsTest, AConfirmBoxBringsBothCallbacksAndEmptyButtonTexts) {
    int yes = 0, cancelled = 0;
    UIMessageBox::Instance()->ShowConfirmBox(
        "Leave?", "The run is lost", [&yes] { ++yes; }, [&cancelled] { ++cancelled; });
    EXPECT_EQ(Fired(), "ShowConfirmBoxForC");
    // Unlike the plain box, this one passes a single table with named fields as its first
    // parameter.
    EXPECT_TRUE(Lua<bool>(R"lua(
        local box = boxes[1].params[1]
        return box.title == "Leave?" and box.text == "The run is lost" and box.okBtnText == ""
            and box.cancelBtnText == "")lua"));
    // Cancel is called first and the other counter must stay at 0, which would reveal swapped
    // callbacks.
    Lua("boxes[1].params[1].cancelCb()");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(yes, 0);
    Lua("boxes[1].params[1].okCb()");
    EXPECT_EQ(yes, 1);
}

TEST_F(MessageBoxScriptsTest, AnErrorBoxIsTitledByStringTwentyOne) {
    // Error -1 has no text in this table, so its name becomes the body under the title from string
    // 21.
    UIMessageBox::ShowErrorMsg(-1, nullptr);
    EXPECT_TRUE(Lua<bool>("return boxes[1].params[1] == 'Notice' and boxes[1].params[2] == 'ERROR'"));
    EXPECT_EQ(TimesLogged("ERROR"), 1);
}

}  // namespace
}  // namespace ZR

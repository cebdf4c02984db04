// The player's collection and decks as a player meets them: logged in, the home screen shows the player; the
// collection pages through the cards that the server says the account owns, each with its cost and name; and the deck
// builder fills the first deck to forty cards, which Save sends to the server, and the server keeps.

#include <tuple>

#include <gmock/gmock.h>

#include "engine/codec/json.h"
#include "engine/object/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

class CollectionTest : public PlayerFixture {
protected:
    /// Takes the login window's quick start, which registers a new account and logs it in once the player has read
    /// the welcome; waits until the game has been entered, the scripts have what the server sent, and the home screen
    /// shows over the moor. Answers with the account's user id.
    std::string QuickStart() {
        EXPECT_NO_FATAL_FAILURE(Click(Window()->quickEnterBtn));
        EXPECT_EQ(BoxText(), Lua<std::string>("return UI.Text(20)"));
        Mouse().Click(Widget("UIPanelMessageBox", "Ok"));
        // Connecting takes game time.
        EXPECT_TRUE(StepUntil([] { return Lua<bool>("return Login.user ~= nil and not Network.IsWaiting()"); }, 3000));
        EXPECT_NO_FATAL_FAILURE(StepUntilHome());
        return Lua<std::string>("return Login.user");
    }

    /// What the items of an open panel's list show, "cost name" each, from the first shown one.
    static std::vector<std::string> Shown(std::string_view panel) {
        const std::string shown = Lua<std::string>(engine::Format(R"(
            local UIInterface, shown = QVClient.LuaInterface.UIInterface, {{}}
            local function text(item, key) return UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(item, key)) end
            for _, item in ipairs(UI.open.{0}.items) do
                if UIInterface.GameObjIsActive(item) and text(item, "Caption") ~= "" then
                    shown[#shown + 1] = text(item, "Cost") .. " " .. text(item, "Caption")
                end
            end
            return table.concat(shown, "|"))",
                                                                  panel));
        return engine::Strings::Split(shown, "|");
    }

    using PlayerFixture::Click;

    /// Clicks a widget of a panel and lets the panels' tweens play out.
    void Click(std::string_view panel, std::string_view key) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, key));
        StepSeconds(0.6f);
    }

    /// The decks that the server keeps for the account, in its JSON form.
    Json KeptDecks(std::string_view account) {
        return Servers().Order("decks", engine::Format(R"({{"user": "{0}"}})", account));
    }
};

TEST_F(CollectionTest, TheCollectionPagesThroughTheOwnedCardsByCostAndTheBuilderFillsADeckThatTheServerKeeps) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    const std::string account = QuickStart();
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(Text("UIPanelUIMain", "Name"), account);
    Screenshot("home");

    Click("UIPanelUIMain", "Collection");
    ASSERT_TRUE(Widget("UIPanelCollection", "Pages"));
    // 26 kinds of card owned, six to a page, the cheapest first.
    EXPECT_EQ(Text("UIPanelCollection", "PageText"), "1/5");
    EXPECT_THAT(Shown("UIPanelCollection"),
                testing::IsSupersetOf({"0 鬼火", "0 岩冈之钟", "1 沼光", "1 杓鹬斥候", "2 沼泽猎犬"}));
    Screenshot("collection");

    // The next page binds the list's items to the cards there.
    Click("UIPanelCollection", "Next");
    EXPECT_EQ(Text("UIPanelCollection", "PageText"), "2/5");
    EXPECT_THAT(Shown("UIPanelCollection"), testing::IsSupersetOf({"2 石楠女巫", "2 荆豆野火"}));
    for (int page = 3; page <= 5; ++page) {
        Click("UIPanelCollection", "Next");
        // The longest names take two lines.
        if (page == 4) Screenshot("collection-long-names");
    }
    EXPECT_EQ(Text("UIPanelCollection", "PageText"), "5/5");
    EXPECT_THAT(Shown("UIPanelCollection"), testing::Contains("9 荒原老巨人"));
    Screenshot("collection-last-page");

    // Wren's deck as the server sent it, less the card that the account does not own.
    Click("UIPanelCollection", "Deck");
    EXPECT_EQ(Text("UIPanelDeck", "Title"), "雷恩的提灯");
    EXPECT_EQ(Text("UIPanelDeck", "Status"), "6 / 40 张");
    Click("UIPanelDeck", "Auto");
    EXPECT_EQ(Text("UIPanelDeck", "Status"), "40 张，还没有保存");
    EXPECT_THAT(Shown("UIPanelDeck"), testing::Contains("0 鬼火"));
    EXPECT_THAT(Shown("UIPanelDeck"), testing::Not(testing::Contains("9 荒原老巨人")));
    Screenshot("deck-filled");
    // Its end, further down the list, shows on the lines that it made at first.
    const engine::Vec2 list = ScreenSpot(Widget("UIPanelDeck", "List")).position;
    Mouse().Drag(list, list + engine::Vec2(0, 400), 8);
    StepSeconds(1);
    EXPECT_THAT(Shown("UIPanelDeck"), testing::Contains("9 荒原老巨人"));
    Screenshot("deck-end");

    // A refused save keeps the deck as it is on the screen, to be saved again.
    Servers().Order("reject", R"({"id": 10005})");
    Click("UIPanelDeck", "Save");
    EXPECT_TRUE(StepUntil([] { return Text("UIPanelDeck", "Status") != "正在保存……"; }, 3000));
    EXPECT_EQ(Text("UIPanelDeck", "Status"), "守门人没有回应，请稍后再试。");
    EXPECT_EQ(KeptDecks(account).Items().at(0)["cards"].Items().size(), 7u);

    Click("UIPanelDeck", "Save");
    StepStillUntil([] { return Text("UIPanelDeck", "Status") != "正在保存……"; });
    EXPECT_EQ(Text("UIPanelDeck", "Status"), "已保存：40 张");
    const Json edits = Servers().Order("received", R"({"id": 10005, "count": 2})");
    ASSERT_EQ(edits.Items().size(), 2u);
    const Json sent = edits.Items().at(1)["record"]["deck"];
    EXPECT_EQ(sent["did"].AsInt(), 1);
    EXPECT_EQ(sent["cards"].Items().size(), 40u);
    const Json kept = KeptDecks(account);
    ASSERT_EQ(kept.Items().size(), 2u);
    EXPECT_EQ(kept.Items().at(0)["cards"].Items().size(), 40u);
    EXPECT_EQ(Lua<int32_t>("return #DeckMgr.GetList()[1].cards"), 40);
    Screenshot("deck-saved");

    // Logged out and in again, the account has the deck as it was saved.
    Click("UIPanelDeck", "Close");
    Click("UIPanelCollection", "Close");
    ASSERT_NO_FATAL_FAILURE(LogOut());
    ASSERT_NO_FATAL_FAILURE(Click(Window()->sdkEnterBtn));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_EQ(Servers().Order("received", R"({"id": 10001})").Items().size(), 2u);
    Click("UIPanelUIMain", "Collection");
    Click("UIPanelCollection", "Deck");
    EXPECT_EQ(Text("UIPanelDeck", "Status"), "40 / 40 张");
    Screenshot("deck-after-logging-in-again");
}

TEST_F(CollectionTest, TheMailShowsTheAccountsLettersWithWhatTheyBring) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_FALSE(QuickStart().empty());
    Click("UIPanelUIMain", "Mail");
    const Ref<SceneObject> mail = Widget("UIPanelMail", "Mail");
    ASSERT_TRUE(mail);
    std::vector<std::string> subjects;
    std::vector<Ref<SceneObject>> lines;
    for (const Ref<SceneObject>& line : mail->FindChild("Viewport/Content")->Children()) {
        if (!line->IsActive()) continue;
        subjects.push_back(line->FindChild("Subject")->GetComponent<engine::Label>()->Text());
        lines.push_back(line);
    }
    EXPECT_THAT(subjects, testing::ElementsAre("欢迎来到荒原\n附有 1 件礼物", "你自己的猎犬\n附有 1 件礼物"));
    Screenshot("mail");

    // A letter opens when clicked, each line its own.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [line, title, text] :
         {std::tuple{lines[1], "你自己的猎犬", "它从渡口一路跟着你。\n\n附有 1 件礼物"},
          std::tuple{lines[0], "欢迎来到荒原",
                     "别离开小路，也别让提灯熄灭。\n礼包码：MOOR-LANTERN\n\n附有 1 件礼物"}}) {
        SCOPED_TRACE(title);
        Mouse().Click(line);
        StepStillUntil([] { return Lua<bool>("return UI.open.UIPanelMessageBox ~= nil"); });
        EXPECT_EQ(Text("UIPanelMessageBox", "Title"), title);
        EXPECT_EQ(Text("UIPanelMessageBox", "Text"), text);
        Click("UIPanelMessageBox", "Ok");
        EXPECT_FALSE(Widget("UIPanelMessageBox"));
    }
    Click("UIPanelMail", "Close");
    EXPECT_FALSE(Widget("UIPanelMail"));
}

}  // namespace
}  // namespace testing_support

// The player's collection and decks as a player meets them: logged in, the home screen shows the player; the
// collection pages through the cards that the server says the account owns, each with its cost, its name and the
// picture that the hand shows it with; and the deck builder fills the first deck to forty cards, which Save sends to
// the server, and the server keeps.

#include <map>
#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "engine/codec/json.h"
#include "engine/object/strings.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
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

    /// The name of the picture that each card of the open collection's page shows, by the card's name.
    static std::map<std::string, std::string> Pictures() {
        std::map<std::string, std::string> pictures;
        const Ref<SceneObject> pages = Widget("UIPanelCollection", "Pages");
        if (!pages) return pictures;
        for (const Ref<engine::RawImage>& picture : pages->GetComponentsInChildren<engine::RawImage>()) {
            const Ref<SceneObject> item = picture->GetSceneObject()->Parent();
            const Ref<SceneObject> caption = item ? item->FindChild("Caption") : nullptr;
            if (!caption || !item->IsActiveInHierarchy()) continue;
            const Ref<engine::Texture> texture = picture->GetTexture();
            pictures[caption->GetComponent<engine::Label>()->Text()] = texture ? texture->Name() : "none";
        }
        return pictures;
    }

    using PlayerFixture::Click;

    /// Clicks a widget of a panel and lets the panels' tweens play out.
    void Click(std::string_view panel, std::string_view key) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, key));
        StepSeconds(0.6f);
    }

    static constexpr int32_t kHound = 1001, kWelcomeGold = 100, kReceiveGift = 10024;

    /// What the lines of the open mail say, in order.
    static std::vector<std::string> Subjects() {
        std::vector<std::string> subjects;
        for (const Ref<SceneObject>& line : MailLines()) {
            subjects.push_back(line->FindChild("Subject")->GetComponent<engine::Label>()->Text());
        }
        return subjects;
    }

    static std::vector<Ref<SceneObject>> MailLines() {
        std::vector<Ref<SceneObject>> lines;
        const Ref<SceneObject> mail = Widget("UIPanelMail", "Mail");
        if (!mail) return lines;
        for (const Ref<SceneObject>& line : mail->FindChild("Viewport/Content")->Children()) {
            if (line->IsActive()) lines.push_back(line);
        }
        return lines;
    }

    /// Clicks the mail's line at that place and waits for its letter.
    void OpenLetter(size_t place) {
        const std::vector<Ref<SceneObject>> lines = MailLines();
        ASSERT_LT(place, lines.size());
        Mouse().Click(lines[place]);
        StepStillUntil([] { return Lua<bool>("return UI.open.UIPanelMessageBox ~= nil"); });
        ASSERT_TRUE(Open("UIPanelMessageBox"));
        Step();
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
    // Each card shows the picture that it shows in the hand, a picture of its own, named by the card's id.
    const std::map<std::string, std::string> pictures = Pictures();
    ASSERT_FALSE(pictures.empty()) << "no card shows a picture";
    EXPECT_EQ(pictures.at("鬼火"), "1002");
    EXPECT_EQ(pictures.at("沼泽猎犬"), "1001");
    EXPECT_EQ(pictures.at("沼光"), "2001");
    EXPECT_EQ(pictures.at("岩冈之钟"), "2104");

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
    // Filled again, the saved deck has nothing to take: it stays as it was saved.
    Click("UIPanelDeck", "Auto");
    EXPECT_EQ(Text("UIPanelDeck", "Status"), "40 / 40 张");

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
    Click("UIPanelDeck", "Auto");
    EXPECT_EQ(Text("UIPanelDeck", "Status"), "40 / 40 张");
    Screenshot("deck-after-logging-in-again");
}

TEST_F(CollectionTest, TheMailShowsTheAccountsLettersAndGivesWhatTheyBringOnce) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    const std::string user = QuickStart();
    ASSERT_FALSE(user.empty());
    const Json before = Servers().Order("holdings", engine::Format(R"({{"user": "{0}"}})", user));
    const int32_t hounds = before["cards"][engine::Format("{0}", kHound)].AsInt();
    EXPECT_EQ(Text("UIPanelUIMain", "Gold"), "金币 0");
    Click("UIPanelUIMain", "Mail");
    EXPECT_THAT(Subjects(), testing::ElementsAre("欢迎来到荒原\n附有 1 件礼物", "你自己的猎犬\n附有 1 件礼物"));
    Screenshot("mail");

    // A letter opens when clicked, each line its own, and offers its gift; closed, it gives nothing.
    for (const auto& [line, title, text] :
         {std::tuple{1, "你自己的猎犬", "它从渡口一路跟着你。\n\n附有 1 件礼物"},
          std::tuple{0, "欢迎来到荒原", "别离开小路，也别让提灯熄灭。\n礼包码：MOOR-LANTERN\n\n附有 1 件礼物"}}) {
        SCOPED_TRACE(title);
        ASSERT_NO_FATAL_FAILURE(OpenLetter(line));
        EXPECT_EQ(Text("UIPanelMessageBox", "Title"), title);
        EXPECT_EQ(Text("UIPanelMessageBox", "Text"), text);
        EXPECT_EQ(Text("UIPanelMessageBox", "OkText"), "领取礼物");
        EXPECT_EQ(Text("UIPanelMessageBox", "CancelText"), "关闭");
        Click("UIPanelMessageBox", "Cancel");
        EXPECT_FALSE(Widget("UIPanelMessageBox"));
    }
    EXPECT_EQ(Received(kReceiveGift), 0u);

    // The welcome's gold arrives, on the server and on the home screen, and the letter promises no more.
    ASSERT_NO_FATAL_FAILURE(OpenLetter(0));
    Screenshot("mail-letter");
    Click("UIPanelMessageBox", "Ok");
    EXPECT_EQ(BoxText(), "礼物已经收下了。");
    Screenshot("mail-gift-taken");
    Click("UIPanelMessageBox", "Ok");
    EXPECT_THAT(Subjects(), testing::ElementsAre("欢迎来到荒原", "你自己的猎犬\n附有 1 件礼物"));
    EXPECT_EQ(Servers().Order("holdings", engine::Format(R"({{"user": "{0}"}})", user))["gold"].AsInt(), kWelcomeGold);
    EXPECT_EQ(Lua<int32_t>("return QVClient.QVGameMailMgr.Ins:GetAllMail()[0].attachList.Count"), 0);
    // Opened again, the letter only tells what it says.
    ASSERT_NO_FATAL_FAILURE(OpenLetter(0));
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "别离开小路，也别让提灯熄灭。\n礼包码：MOOR-LANTERN");
    EXPECT_FALSE(
        Lua<bool>("return QVClient.LuaInterface.UIInterface.GameObjIsActive("
                  "UI.open.UIPanelMessageBox:Child('Cancel'))"));
    Click("UIPanelMessageBox", "Ok");
    EXPECT_EQ(Received(kReceiveGift), 1u);

    // The hound joins the collection; pressed twice before the answer, the gift is asked for once.
    ASSERT_NO_FATAL_FAILURE(OpenLetter(1));
    Lua("local box = UI.open.UIPanelMessageBox.box; box.onOk(); box.onOk()");
    Click("UIPanelMessageBox", "Ok");
    EXPECT_EQ(BoxText(), "礼物已经收下了。");
    Click("UIPanelMessageBox", "Ok");
    EXPECT_EQ(Received(kReceiveGift), 2u);
    EXPECT_THAT(Subjects(), testing::ElementsAre("欢迎来到荒原", "你自己的猎犬"));
    Click("UIPanelMail", "Close");
    EXPECT_FALSE(Widget("UIPanelMail"));
    EXPECT_EQ(Text("UIPanelUIMain", "Gold"), engine::Format("金币 {0}", kWelcomeGold));
    const Json after = Servers().Order("holdings", engine::Format(R"({{"user": "{0}"}})", user));
    EXPECT_EQ(after["cards"][engine::Format("{0}", kHound)].AsInt(), hounds + 1);
    EXPECT_EQ(after["gold"].AsInt(), kWelcomeGold);
    Click("UIPanelUIMain", "Collection");
    EXPECT_EQ(Lua<std::string>(R"(
        local UIInterface = QVClient.LuaInterface.UIInterface
        local function text(item, key) return UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(item, key)) end
        for _, item in ipairs(UI.open.UIPanelCollection.items) do
            if UIInterface.GameObjIsActive(item) and text(item, "Caption") == "沼泽猎犬" then return text(item, "Count") end
        end
        return "not shown")"),
              engine::Format("x{0}", hounds + 1));
    Screenshot("collection-after-mail");
    Click("UIPanelCollection", "Close");

    // Taken once, a gift gives nothing again: the server refuses it, and a new entry lists the letters empty.
    Lua("Network.Request('ReceiveGift', 10024, { mid = 2 }, function(reply) "
        "    UI.ShowMessage(UI.NoticeTitle(), UI.ErrorText(reply.error)) end)");
    EXPECT_EQ(BoxText(), "这封信里没有可以领取的东西。");
    Click("UIPanelMessageBox", "Ok");
    const Json again = Servers().Order("holdings", engine::Format(R"({{"user": "{0}"}})", user));
    EXPECT_EQ(again["cards"][engine::Format("{0}", kHound)].AsInt(), hounds + 1);
    EXPECT_EQ(again["gold"].AsInt(), kWelcomeGold);
    Lua("Network.Request('GetGiftInfo', 10022, {}, function(mail) Login.mailAgain = #mail.gifts[1].attachList + "
        "#mail.gifts[2].attachList end)");
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return Login.mailAgain ~= nil"); }));
    EXPECT_EQ(Lua<int32_t>("return Login.mailAgain"), 0);
}

}  // namespace
}  // namespace testing_support

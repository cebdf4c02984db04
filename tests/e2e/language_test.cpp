// A language kept across a restart: the player picks it with clicks on the login window's menu, leaves the program by
// its quit box, a kill or a TERM, and starts it again on the same data folder, which comes back to the login window in
// that language; the account that logged in last is in its field, however the program ended.

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "engine/io/file.h"
#include "engine/text/text_layout.h"
#include "engine/text/world_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/wait_until.h"
#include "support/game/client_driver.h"
#include "support/game/stand_in_server.h"
#include "support/game/tower_driver.h"
#include "ui/widgets/components/help_panel.h"

namespace testing_support {
namespace {

/// What the login window of a language shows, and the place of the language in its menu.
struct Language {
    const char* tag;
    int32_t place;
    const char* enterText;
    const char* quickLoginText;
};

constexpr Language kChinese{"zh_CN", 0, "进入荒原", "快速登录"};
constexpr Language kEnglish{"en", 1, "Enter the moor", "Quick login"};

class LanguageRestartTest : public CheckedFixture {
protected:
    /// Starts the program on the test's data folder and agrees to each download, until the login window is up.
    void Start(const std::string& name) {
        const std::string package = TempFolder() + "/package";
        if (!engine::File::Exists(package)) InstallPackage(BuiltSample(true), package, servers.WebUrl());
        logFile = TempFolder() + "/" + name + ".log";
        client.emplace(std::vector<std::string>{"--package", package, "--data", TempFolder() + "/data"}, logFile,
                       std::vector<std::string>{ClientProcess::DrivenProgram()});
        int agreed = 0;
        const auto asked = [&](const std::string& log) {
            return Count(log, "SetCurStage: PatchConfirming") > agreed && Count(log, "Clicked Updater") == agreed;
        };
        for (;;) {
            ASSERT_TRUE(client->WaitForLog([&](const std::string& log) {
                return log.find("SetCurStage: StartingGame") != std::string::npos || asked(log);
            }));
            if (client->Log().find("SetCurStage: StartingGame") != std::string::npos) break;
            client->Order("click Updater/Confirm/Panel/Ok");
            ++agreed;
            ASSERT_LT(agreed, 10) << client->Log();
        }
        ASSERT_TRUE(Until("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"));
    }

    /// The first result of the Lua text in the client, as text.
    std::string Ask(const std::string& code) {
        const int32_t number = ++questions;
        client->Order(engine::Format("lua {0} {1}", number, code));
        const std::string mark = engine::Format("Lua answer {0}: ", number);
        if (!client->WaitForLog([&](const std::string& log) {
                const size_t at = log.find(mark);
                return at != std::string::npos && log.find('\n', at) != std::string::npos;
            }))
            return "no answer";
        const std::string log = client->Log();
        const size_t at = log.find(mark) + mark.size();
        return log.substr(at, log.find('\n', at) - at);
    }

    testing::AssertionResult Until(const std::string& code) {
        std::string answer;
        const Patience patience(kTries);
        for (int tried = 0; patience.Lasts(tried); ++tried) {
            answer = Ask(code);
            if (answer == "true") return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << code << " still answers " << answer;
    }

    /// The text of a label of the login window.
    std::string LoginText(const std::string& key) {
        return Ask(engine::Format(
            "return QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UILogin:Child('{0}'))", key));
    }

    /// Opens the menu with a click and clicks the language in its list; the window speaks it at once.
    void Choose(const Language& language) {
        client->Order(engine::Format("choose UILogin Language {0}", language.place));
        ASSERT_TRUE(client->WaitForLog(engine::Format("Chose item {0}", language.place)));
        ASSERT_TRUE(
            Until(engine::Format("return QVClient.LuaInterface.UIInterface.GetLangTag() == '{0}'", language.tag)));
        ASSERT_TRUE(
            Until(engine::Format("return QVClient.LuaInterface.UIInterface.GetUILabelText("
                                 "UI.open.UILogin:Child('EnterText')) == '{0}'",
                                 language.enterText)));
    }

    /// Leaves the program as a player does: Escape, and the quit box's OK.
    void Quit() {
        client->Order("key Escape");
        ASSERT_TRUE(Until("return UI.open.UIPanelMessageBox ~= nil"));
        client->Order("widget UIPanelMessageBox Ok");
        EXPECT_EQ(client->Wait(), 0);
    }

    /// The login window of a start speaks the language, and the start logged nothing that went wrong.
    void ExpectTheLoginWindowIn(const Language& language) {
        SCOPED_TRACE(language.tag);
        EXPECT_EQ(Ask("return QVClient.LuaInterface.UIInterface.GetLangTag()"), language.tag);
        EXPECT_EQ(LoginText("EnterText"), language.enterText);
        EXPECT_EQ(LoginText("QuickLoginText"), language.quickLoginText);
        // The menu shows the language as chosen.
        EXPECT_EQ(Ask("local menu = UI.open.UILogin:Child('Language') "
                      "return QVClient.LuaInterface.UIInterface.GetTmpDropdownValue(menu)"),
                  std::to_string(language.place));
        const std::string log = client->Log();
        for (const char* fault : {"\nerror: ", "(X)", "(E)", "LuaError"}) {
            EXPECT_THAT(log, testing::Not(testing::HasSubstr(fault)));
        }
    }

    /// The run logs that the starts so far have written.
    int RunLogs() {
        const std::filesystem::path folder = TempFolder() + "/data/QVLog";
        if (!std::filesystem::exists(folder)) return 0;
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            count += entry.path().extension() == ".log" ? 1 : 0;
        }
        return count;
    }

    static int Count(std::string_view text, std::string_view part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    void TearDown() override {
        if (client && HasFailure()) std::cerr << "The client's log:\n" << client->Log();
        CheckedFixture::TearDown();
    }

    static constexpr int kTries = 600;

    StandInServer servers{BuiltSample(true).release};
    std::optional<ClientProcess> client;
    std::string logFile;
    int32_t questions = 0;
};

TEST_F(LanguageRestartTest, ALanguageChosenOnTheLoginWindowIsTheLanguageOfTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(Start("first"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheLoginWindowIn(kChinese));
    for (const Language& language : {kEnglish, kChinese}) {
        SCOPED_TRACE(language.tag);
        ASSERT_NO_FATAL_FAILURE(Choose(language));
        ASSERT_NO_FATAL_FAILURE(Quit());
        const int logs = RunLogs();
        ASSERT_NO_FATAL_FAILURE(Start(std::string("after-") + language.tag));
        ASSERT_NO_FATAL_FAILURE(ExpectTheLoginWindowIn(language));
        // Each start keeps its own run log, written as the program runs.
        EXPECT_EQ(RunLogs(), logs + 1);
    }
}

TEST_F(LanguageRestartTest, ALanguageAndTheAccountOutlastAKillAndATermAtAnyMomentAfterTheChoice) {
    enum class End { Kill, Term };
    struct Case {
        End end;
        const char* name;
        Language language;
    };
    ASSERT_NO_FATAL_FAILURE(Start("first"));
    for (const Case& ending : {Case{End::Kill, "kill", kEnglish}, Case{End::Term, "term", kChinese},
                               Case{End::Term, "term-en", kEnglish}, Case{End::Kill, "kill-zh", kChinese}}) {
        SCOPED_TRACE(ending.name);
        ASSERT_NO_FATAL_FAILURE(Choose(ending.language));
        if (ending.end == End::Kill) {
            client->Kill();
        } else {
            EXPECT_EQ(client->Stop(), 0);
        }
        ASSERT_NO_FATAL_FAILURE(Start(std::string("after-") + ending.name));
        ASSERT_NO_FATAL_FAILURE(ExpectTheLoginWindowIn(ending.language));
    }

    // The account that logged in last is the one that the login window offers after a kill at the home screen.
    for (const char* account : {"wren", "tamsin"}) {
        SCOPED_TRACE(account);
        servers.Order("web_account", engine::Format(R"({{"name": "{0}", "password": "moor"}})", account));
        client->Order(engine::Format("login {0} moor", account));
        ASSERT_TRUE(client->WaitForLog(engine::Format("Logged in as {0}", account)));
        ASSERT_TRUE(Until("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
        client->Kill();
        ASSERT_NO_FATAL_FAILURE(Start(std::string("after-login-") + account));
        EXPECT_EQ(Ask("return QVClient.LuaInterface.UIInterface.GetUIInputText(UI.open.UILogin:Child('IDInput'))"),
                  account);
    }
}

TEST_F(LanguageRestartTest, ALanguageKeptFromAnEarlierChoiceThatIsNoLongerOfferedStartsInTheFirstOneOffered) {
    ASSERT_NO_FATAL_FAILURE(Start("first"));
    // German was offered once, and was chosen then.
    EXPECT_EQ(Ask("QVClient.QVAssetMgr.Ins:SetI18nTag('de') return 'kept'"), "kept");
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NO_FATAL_FAILURE(Start("kept-german"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheLoginWindowIn(kChinese));
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NO_FATAL_FAILURE(Start("again"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheLoginWindowIn(kChinese));
}

/// What a screen of the sample shows in a language: the welcome letter, its title, and the first deck's name.
struct ScreenLanguage {
    const char* tag;
    const char* letter;
    const char* letterTitle;
    const char* deckName;
};

const ScreenLanguage kChineseScreens{"zh_CN", "别离开小路，也别让提灯熄灭。\n礼包码：MOOR-LANTERN\n\n附有 1 件礼物",
                                     "欢迎来到荒原", "雷恩的提灯"};
const ScreenLanguage kEnglishScreens{
    "en", "Keep to the path, and never let the lantern go out.\nGift code: MOOR-LANTERN\n\nGifts enclosed: 1",
    "Welcome to the moor", "Wren's Lantern"};

/// A player at the sample's screens in a language that it offers: every label that shows speaks that language and fits
/// its widget.
class ScreensDriver : public TowerDriver {
protected:
    ScreensDriver(std::string_view tag, int32_t width, int32_t height)
        : TowerDriver(width, height), tag(tag), width(width), height(height) {}

    /// The language of the test, and the window's size.
    const std::string tag;
    const int32_t width, height;

    /// The collection's pages of six cards for the starter account.
    static constexpr int kCollectionPages = 5;

    /// Whether the text holds a letter of the Han script, or the punctuation that goes with it.
    static bool HasHan(std::string_view text) {
        for (size_t at = 0; at + 2 < text.size(); ++at) {
            const auto lead = static_cast<unsigned char>(text[at]);
            // U+3000 to U+9FFF and the full-width forms from U+FF00 begin so in UTF-8.
            if ((lead >= 0xE3 && lead <= 0xE9) || lead == 0xEF) {
                if (lead == 0xEF && static_cast<unsigned char>(text[at + 1]) < 0xBC) continue;
                return true;
            }
        }
        return false;
    }

    /// Whether a shown text is in the language of the test. Chinese writes the game's name, the versus mark, the
    /// player's name and the gift code in Latin letters, and nothing else.
    bool InTheLanguage(const std::string& text) const {
        if (tag != "zh_CN") return !HasHan(text);
        static const std::regex kWord("[A-Za-z]{2,}");
        for (auto word = std::sregex_iterator(text.begin(), text.end(), kWord); word != std::sregex_iterator();
             ++word) {
            if (!std::set<std::string>{"Brindlemoor", "VS", "wren", "MOOR", "LANTERN"}.contains(word->str()))
                return false;
        }
        return true;
    }

    /// Every label that shows on the screen now, with what is wrong with it: a text of another language, or one that
    /// does not fit its widget; and every text drawn in the scene, such as the map's names and the board's, that is
    /// not in the language.
    std::vector<std::string> FaultsOnTheScreen() const {
        std::vector<std::string> faults;
        for (const Ref<engine::WorldText>& text : SceneObject::FindComponents<engine::WorldText>()) {
            if (!text->IsActiveAndEnabled() || text->text.empty() || InTheLanguage(text->text)) continue;
            faults.push_back(
                engine::Format("\"{0}\" drawn at {1} is not in {2}", text->text, text->GetSceneObject()->Name(), tag));
        }
        for (const Ref<engine::Label>& label : SceneObject::FindComponents<engine::Label>()) {
            if (!label->IsActiveAndEnabled() || label->Text().empty()) continue;
            const std::string where = engine::Format("\"{0}\" at {1}", label->Text(), label->GetSceneObject()->Name());
            if (!InTheLanguage(label->Text())) faults.push_back(engine::Format("{0} is not in {1}", where, tag));
            // The lines as they are drawn, after any shrinking to fit, against the widget's rectangle. A tip that rises
            // over a unit keeps to one line on a plate that widens by its letters' count, not in its widget.
            const engine::Rect shown = label->TextBounds();
            const engine::Rect box = label->GetUiTransform()->GetRect();
            constexpr float kSlack = 1;
            if (!IsTipText(label) && (shown.x < box.x - kSlack || shown.XMax() > box.XMax() + kSlack ||
                                      shown.y < box.y - kSlack || shown.YMax() > box.YMax() + kSlack)) {
                faults.push_back(engine::Format("{0} is drawn over {1} in {2}", where, shown, box));
            }
            // A button's caption keeps clear of the button's edges, whatever box its label has. A button as tall as
            // a few lines holds more than a caption, such as a shop's goods with their notes.
            const Ref<engine::UiTransform> button = ButtonAround(label);
            const engine::Rect face = button ? button->RectIn(label->GetTransform()) : engine::Rect();
            if (button && face.height <= kCaptionLines * label->FittedSize()) {
                const float side = kButtonSide * face.width;
                if (shown.x < face.x + side || shown.XMax() > face.XMax() - side || shown.y < face.y + kButtonMargin ||
                    shown.YMax() > face.YMax() - kButtonMargin) {
                    faults.push_back(
                        engine::Format("{0} is drawn at {1}, not within its button {2}", where, shown, face));
                }
            }
            if (keepWordsTogether) {
                if (const std::optional<std::string> stranded = StrandedEnd(label))
                    faults.push_back(engine::Format("{0} leaves \"{1}\" alone on its last line", where, *stranded));
            }
            // A text shows no number that was never filled in.
            static const std::regex kPlaceholder(R"(\{\d+\})");
            if (std::regex_search(label->Text(), kPlaceholder))
                faults.push_back(engine::Format("{0} shows a placeholder", where));
        }
        return faults;
    }

    /// Whether the screens of the test must not wrap a sentence so that its last word or two stand alone on a line,
    /// as a player reads a text broken for want of a little width.
    bool keepWordsTogether = false;

    /// The end of a paragraph of words that the label's width has broken off onto a line of its own, with at most
    /// two words on it; none where every paragraph ends on a line with more, or a text is not written in words.
    static std::optional<std::string> StrandedEnd(const Ref<engine::Label>& label) {
        constexpr size_t kFewestOnALastLine = 3;
        const std::string& text = label->Text();
        if (!label->Wrap() || text.find('<') != std::string::npos) return std::nullopt;
        const engine::TextLayout& layout = label->Arranged();
        size_t begin = 0;
        while (begin <= text.size()) {
            const size_t end = std::min(text.find('\n', begin), text.size());
            // Where each word of the paragraph begins.
            std::vector<size_t> words;
            for (size_t at = begin; at < end; ++at) {
                if (text[at] != ' ' && (at == begin || text[at - 1] == ' ')) words.push_back(at);
            }
            if (words.size() >= kFewestOnALastLine) {
                const auto lineOf = [&](size_t offset) { return layout.CaretAt(offset).y; };
                const size_t first = words[words.size() - kFewestOnALastLine];
                if (lineOf(first) != lineOf(words.back())) {
                    size_t from = words.size() - 1;
                    while (lineOf(words[from - 1]) == lineOf(words.back())) --from;
                    return text.substr(words[from], end - words[from]);
                }
            }
            begin = end + 1;
        }
        return std::nullopt;
    }

    /// The space that a button's text keeps from its edges: at its sides a share of its width, at its top and bottom
    /// some points, so that no text reads as filling its button.
    static constexpr float kButtonSide = 0.08f, kButtonMargin = 4;
    /// How many lines of its text a caption's button is high at most.
    static constexpr float kCaptionLines = 3;

    /// Whether the label is the text of a tip that rises over a unit.
    static bool IsTipText(const Ref<engine::Label>& label) {
        for (const Ref<QVClient::Battle::BattleHUDUITip>& tip :
             SceneObject::FindComponents<QVClient::Battle::BattleHUDUITip>()) {
            if (tip->textCtl == label) return true;
        }
        return false;
    }

    /// The button that the label names, its own object's or its parent's; none for a label of no button.
    static Ref<engine::UiTransform> ButtonAround(const Ref<engine::Label>& label) {
        Ref<engine::SceneObject> at = label->GetSceneObject();
        for (int up = 0; up < 2 && at; ++up) {
            if (at->GetComponent<engine::Button>()) return at->GetComponent<engine::UiTransform>();
            const Ref<engine::Transform> parent = at->GetTransform()->Parent();
            at = parent ? parent->GetSceneObject() : nullptr;
        }
        return nullptr;
    }

    void ExpectTheScreen(std::string_view name) {
        SCOPED_TRACE(name);
        Step(3);
        EXPECT_THAT(FaultsOnTheScreen(), testing::IsEmpty());
        Screenshot(engine::Format("screens-{0}-{1}x{2}-{3}", tag, width, height, name));
    }

    /// Clicks the label that reads the text, where it shows.
    void ClickText(std::string_view text) {
        for (const Ref<engine::Label>& label : SceneObject::FindComponents<engine::Label>()) {
            if (label->IsActiveAndEnabled() && label->Text().find(text) != std::string::npos) {
                Mouse().Click(label->GetSceneObject());
                return;
            }
        }
        ADD_FAILURE() << "no label reads " << text;
    }
};

/// A language and a window's size, as players try them.
struct LanguageAndSize {
    const ScreenLanguage* language;
    int32_t width, height;
};

void PrintTo(const LanguageAndSize& at, std::ostream* out) {
    *out << at.language->tag << " " << at.width << "x" << at.height;
}

/// Every screen of the sample, walked in a language at a window's size.
class ScreensTest : public ScreensDriver, public testing::WithParamInterface<LanguageAndSize> {
protected:
    ScreensTest() : ScreensDriver(GetParam().language->tag, GetParam().width, GetParam().height) {}
    static const ScreenLanguage& Language() { return *GetParam().language; }
};

TEST_P(ScreensTest, TheHomeScreenTheMailItsLettersTheCollectionAndTheDeckSpeakTheLanguageAndFit) {
    keepWordsTogether = true;
    ASSERT_NO_FATAL_FAILURE(StartTheGame(Language().tag));
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("login"));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("home"));
    // The notice of the campaign, which opens once the first night is won, and the question of the logout.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
    EXPECT_FALSE(BoxText().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("campaign-locked"));
    AnswerBox();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Logout"));
    EXPECT_FALSE(BoxText().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("logout"));
    AnswerBox("Cancel");

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Mail"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMail"); }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("mail"));
    // The server's letters read in the player's language, the gift code as the server wrote it.
    ClickText(Language().letterTitle);
    EXPECT_EQ(BoxText(), Language().letter);
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), Language().letterTitle);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("letter"));
    AnswerBox("Cancel");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMail", "Close"));
    Step(2);

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Collection"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelCollection"); }));
    // Every page of cards, whose names fit their plates in every language.
    for (int page = 1; page <= kCollectionPages; ++page) {
        ASSERT_NO_FATAL_FAILURE(ExpectTheScreen(engine::Format("collection-{0}", page)));
        if (page < kCollectionPages) ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelCollection", "Next"));
        StepSeconds(0.5f);
    }
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelCollection", "Deck"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelDeck"); }));
    EXPECT_EQ(Text("UIPanelDeck", "Title"), Language().deckName);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("deck"));
}

TEST_P(ScreensTest, TheBattleItsVersusShowItsSwapAndItsDeploymentSpeakTheLanguageAndFit) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame(Language().tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("versus"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("swap"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("deployment"));
}

TEST_P(ScreensTest, TheTowersStoryItsGateTheChoicesOfARunAndItsHelpSpeakTheLanguageAndFit) {
    keepWordsTogether = true;
    ASSERT_NO_FATAL_FAILURE(StartTheGame(Language().tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0 && !DialogueText().empty(); }, 1200));
    StepSeconds(1.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("tower-story"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 2400)) << "the entry's story does not end";
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("tower-gate"));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiEntry", "Confirm"));
    for (const char* panel : {"UIPanelInfiSelClass", "UIPanelInfiSelHero", "UIPanelInfiSelDifficulty"}) {
        ASSERT_TRUE(StepUntil([panel] { return Open(panel) && Settled(); }, 1200)) << panel << " did not open";
        ASSERT_NO_FATAL_FAILURE(ExpectTheScreen(panel));
        ASSERT_NO_FATAL_FAILURE(ClickWidget(panel, "Confirm"));
    }
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiShop") && Settled(); }, 1200)) << "the start shop did not open";
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("tower-shop"));

    // The map's help, on the page of the language.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiShop", "Leave"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiMap") && MapBuilt() && Settled(); }, 1200));
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("tower-map"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiMap", "Help"));
    const auto helpShown = [] {
        for (const Ref<ZR::HelpPanel>& help : SceneObject::FindComponents<ZR::HelpPanel>()) {
            if (help->IsActiveAndEnabled() && help->curPanelObj) return true;
        }
        return false;
    };
    ASSERT_TRUE(StepUntil(helpShown, 600)) << "the help window did not open";
    StepSeconds(1);
    std::string page;
    for (const Ref<ZR::HelpPanel>& help : SceneObject::FindComponents<ZR::HelpPanel>()) {
        const Ref<engine::Transform> text =
            help->curPanelObj ? help->curPanelObj->GetTransform()->FindChild("Text") : nullptr;
        const Ref<engine::Label> label = text ? text->GetSceneObject()->GetComponent<engine::Label>() : nullptr;
        if (label && label->IsActiveAndEnabled()) page = label->Text();
    }
    EXPECT_FALSE(page.empty()) << "the help window shows no page";
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("tower-help"));
}

TEST_P(ScreensTest, AFightItsResultItsReplayTheDuelsWaitTheCampaignMapAndItsStorySpeakTheLanguageAndFit) {
    constexpr int32_t kLanding = 21;
    ASSERT_NO_FATAL_FAILURE(StartTheGame(Language().tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // The moor's first night on auto, in mid-fight and at its result.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand(6000));
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Standing();
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); }, 3000)) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("fight"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleResult"); }, 60000)) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("result"));
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());

    // Its replay, with its way out.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleReplayLeave"));
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); }, 6000)) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("replay"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleReplayLeave", "Leave"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // The wait for an opponent, until the player stops it.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Duel"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelMatching"));
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("duel-wait"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMatching", "Stop"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelMatching"); }));

    // The campaign map that the win opened, the landing's stages, and the story told before its fight, up to its
    // question and the skip's box.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelChapterGame") && NodeOf(kLanding) != nullptr; }));
    ASSERT_TRUE(StepUntilNoOpening());
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("map"));
    Mouse().Click(OnTheMap(NodeOf(kLanding)));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelPVEMapStage"); }, 3000));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("map-stage"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelPVEMapStage", "Fight"));
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Auto") && !DialogueText().empty(); }, 3000));
    StepSeconds(1.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("story-line"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Auto"));
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("SelectGrid/Select2"); }, 1200));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("story-question"));
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 300));
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("story-skip"));
}

class ScreenSizesTest : public ScreensDriver, public testing::WithParamInterface<LanguageAndSize> {
protected:
    ScreenSizesTest() : ScreensDriver(GetParam().language->tag, GetParam().width, GetParam().height) {}
};

TEST_P(ScreenSizesTest, TheHomeScreenAndTheBattleWithItsLongestTextsFitAtTheSize) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame(tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("home"));
    // The menu's buttons are captioned in one type, the longest caption as the shortest: each fits by its button,
    // and the buttons keep apart.
    std::map<std::string, float> sizes;
    std::vector<std::pair<std::string, engine::Rect>> buttons;
    for (const char* key : {"BattleText", "CampaignText", "TowerText", "DuelText", "ReplayText", "CollectionText",
                            "MailText", "GiftCodeText", "LogoutText"}) {
        const Ref<SceneObject> caption = Widget("UIPanelUIMain", key);
        const Ref<engine::Label> label = caption ? caption->GetComponent<engine::Label>() : nullptr;
        if (!label) continue;
        sizes[label->Text()] = label->FittedSize();
        if (const Ref<engine::UiTransform> button = ButtonAround(label)) {
            const auto corners = button->WorldCorners();
            buttons.emplace_back(label->Text(), engine::Rect::FromMinMax(engine::Vec2(corners[0].x, corners[0].y),
                                                                         engine::Vec2(corners[2].x, corners[2].y)));
        }
    }
    ASSERT_EQ(sizes.size(), 9u) << "a caption of the menu is missing";
    for (const auto& [text, size] : sizes) EXPECT_EQ(size, sizes.begin()->second) << "\"" << text << "\" is set apart";
    for (size_t one = 0; one < buttons.size(); ++one) {
        for (size_t other = one + 1; other < buttons.size(); ++other) {
            EXPECT_FALSE(buttons[one].second.Overlaps(buttons[other].second))
                << "the buttons \"" << buttons[one].first << "\" and \"" << buttons[other].first << "\" overlap";
        }
    }
    // Ten mana from the first round, against a side that does nothing: the heroes' panels read "10/10".
    Servers().Order("battle_cards", R"({"cards": [1001, 1001, 1001, 2001, 2001, 1101, 1001, 1001, 1001, 1001]})");
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("deployment"));
    // Faster, the button tells how fast.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen("deployment-faster"));
}

/// A hand of the catalogue's cards in a language, the hero who plays them and so the skill's card that shows beside.
struct HandOfCards {
    const ScreenLanguage* language;
    std::vector<int32_t> cards;  // ten at most, as many as a hand holds
    int32_t hero;
    std::vector<std::pair<int32_t, int32_t>> plays;  // card id and slot: cards played, unaimed, in the first round
};

void PrintTo(const HandOfCards& hand, std::ostream* out) {
    *out << hand.language->tag << " " << hand.cards.front();
}

class CardTextsTest : public ScreensDriver, public testing::WithParamInterface<HandOfCards> {
protected:
    CardTextsTest() : ScreensDriver(GetParam().language->tag, kWidth, kHeight) {}
};

// The catalogue's cards dealt to the hand, and the hero's own skill's card beside it: the name and text of each, as
// the fan shows it and as a card pressed in it shows larger, reads whole in the language, with every number in it and
// within its card; and so do the texts that some of them, played, bring onto the board.
TEST_P(CardTextsTest, EveryCardOfTheCatalogueInTheHandReadsWholeInTheLanguage) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame(tag));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    const std::vector<int32_t>& cards = GetParam().cards;
    engine::Json deck = engine::Json::Array();
    for (const int32_t cid : cards) deck.Append(engine::Json(cid));
    Servers().Order("battle_cards", engine::Format(R"({{"cards": {0}, "draws": {1}, "hero": {2}}})", deck.ToString(),
                                                   static_cast<int32_t>(cards.size()) - 3, GetParam().hero));
    Servers().MakeOpponentPass();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; })) << Standing();
    StepSeconds(1);
    ASSERT_EQ(Fan().size(), cards.size()) << "the hand does not hold the cards dealt";
    ASSERT_NO_FATAL_FAILURE(ExpectTheScreen(engine::Format("hand-{0}", cards.front())));
    for (const Ref<ZR::HandCard>& card : ShownHand()) {
        SCOPED_TRACE(card->GetCard()->CardTypeID);
        PointerDriver mouse = Mouse();
        mouse.Press(card->GetSceneObject());
        StepSeconds(0.5f);
        EXPECT_THAT(FaultsOnTheScreen(), testing::IsEmpty());
        if (card->GetCard()->IsHeroSkillCard())
            Screenshot(engine::Format("screens-{0}-card-{1}", tag, card->GetCard()->CardTypeID));
        mouse.Release();
        StepSeconds(0.5f);
    }
    // Played, what the board, the cards' shows and the tips over the units tell while the fight plays reads so too.
    const engine::Json hand = Servers().BattleState("wren")["sides"]["1"]["hand"];
    for (const auto& [cid, slot] : GetParam().plays) {
        int32_t uid = 0;
        for (const engine::Json& card : hand.Items()) {
            if (card["cid"].AsInt() == cid) uid = card["uid"].AsInt();
        }
        ASSERT_NE(uid, 0) << cid;
        ASSERT_NO_FATAL_FAILURE(DragToTheBoard(uid, slot));
    }
    ASSERT_NO_FATAL_FAILURE(PressStart());
    std::set<std::string> faults;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const std::string& fault : FaultsOnTheScreen()) faults.insert(fault);
            return InDeployment() && Round() == 2;
        },
        6000))
        << Standing();
    EXPECT_THAT(faults, testing::IsEmpty());
}

// The formal cards, ten to a hand, the last with Tamsin's Ebb beside it.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CardTextsTest,
    testing::Values(
        HandOfCards{
            &kChineseScreens, {1001, 1002, 1003, 1004, 1005, 1006, 2001, 2002, 1101, 1102}, 1, {{1001, 0}, {2002, 1}}},
        HandOfCards{
            &kChineseScreens, {1103, 1104, 1105, 1106, 1107, 2101, 2102, 2103, 2104, 1201}, 1, {{1107, 0}, {2104, 1}}},
        HandOfCards{&kChineseScreens, {1202, 1203, 1204, 1205, 1206, 2201, 2202, 2203}, 2, {{1203, 0}, {2202, 1}}},
        HandOfCards{
            &kEnglishScreens, {1001, 1002, 1003, 1004, 1005, 1006, 2001, 2002, 1101, 1102}, 1, {{1001, 0}, {2002, 1}}},
        HandOfCards{
            &kEnglishScreens, {1103, 1104, 1105, 1106, 1107, 2101, 2102, 2103, 2104, 1201}, 1, {{1107, 0}, {2104, 1}}},
        HandOfCards{&kEnglishScreens, {1202, 1203, 1204, 1205, 1206, 2201, 2202, 2203}, 2, {{1203, 0}, {2202, 1}}}),
    [](const testing::TestParamInfo<HandOfCards>& info) {
        return engine::Format("{0}_{1}", std::string(info.param.language->tag) == "en" ? "English" : "Chinese",
                              info.param.cards.front());
    });

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenSizesTest,
    testing::Values(LanguageAndSize{&kEnglishScreens, 1280, 720}, LanguageAndSize{&kEnglishScreens, 1024, 768},
                    LanguageAndSize{&kEnglishScreens, 1600, 900}, LanguageAndSize{&kEnglishScreens, 800, 600},
                    LanguageAndSize{&kEnglishScreens, 480, 360}, LanguageAndSize{&kChineseScreens, 1280, 720},
                    LanguageAndSize{&kChineseScreens, 1024, 768}, LanguageAndSize{&kChineseScreens, 1600, 900},
                    LanguageAndSize{&kChineseScreens, 800, 600}, LanguageAndSize{&kChineseScreens, 480, 360}),
    [](const testing::TestParamInfo<LanguageAndSize>& info) {
        return engine::Format("{0}_{1}x{2}", std::string(info.param.language->tag) == "en" ? "English" : "Chinese",
                              info.param.width, info.param.height);
    });

// Both languages in the default window, and the longer language and the shorter in the smallest window, whose
// narrower shape leaves the least room across, and in the largest.
INSTANTIATE_TEST_SUITE_P(
    Languages, ScreensTest,
    testing::Values(LanguageAndSize{&kChineseScreens, 640, 360}, LanguageAndSize{&kEnglishScreens, 640, 360},
                    LanguageAndSize{&kEnglishScreens, 480, 360}, LanguageAndSize{&kEnglishScreens, 1600, 900},
                    LanguageAndSize{&kChineseScreens, 480, 360}, LanguageAndSize{&kChineseScreens, 1600, 900},
                    LanguageAndSize{&kChineseScreens, 2560, 1080}, LanguageAndSize{&kChineseScreens, 720, 1280},
                    LanguageAndSize{&kChineseScreens, 1000, 1000}),
    [](const testing::TestParamInfo<LanguageAndSize>& info) {
        return engine::Format("{0}_{1}x{2}", std::string(info.param.language->tag) == "en" ? "English" : "Chinese",
                              info.param.width, info.param.height);
    });

}  // namespace
}  // namespace testing_support

// The edges of the window as the home screen and the tower's story screen draw them, at the window sizes that the
// tests use: the outermost line of pixels along the left, the right and the top shows what the line beside it shows,
// and no dark rim of its own; and the warden's story skipped in the smallest window, whose question fits it in either
// language, is not told again; nor after the program is started again, however it ended, while another account on the
// same device still meets it.

#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "engine/render/bitmap.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/wait_until.h"
#include "support/game/driven_player.h"
#include "support/game/stand_in_server.h"
#include "support/game/tower_driver.h"

namespace testing_support {
namespace {

struct WindowSize {
    int32_t width, height;
    const char* name;
};

class TowerStoryEdgesTest : public TowerDriver, public testing::WithParamInterface<WindowSize> {
protected:
    TowerStoryEdgesTest() : TowerDriver(GetParam().width, GetParam().height) {}

    /// The edges of the picture along which the outermost pixels are darker than those two lines in, for most of the
    /// edge's length. The picture's rows run from the bottom.
    static std::string DarkEdges(const engine::Bitmap& shot) {
        const int32_t width = shot.Width(), height = shot.Height();
        struct Edge {
            const char* name;
            int32_t length;
            std::function<std::pair<engine::Color, engine::Color>(int32_t)> outerAndInner;
        };
        const Edge edges[] = {
            {"left", height, [&](int32_t at) { return std::pair{shot.Pixel(0, at), shot.Pixel(kIn, at)}; }},
            {"right", height,
             [&](int32_t at) { return std::pair{shot.Pixel(width - 1, at), shot.Pixel(width - 1 - kIn, at)}; }},
            {"top", width,
             [&](int32_t at) { return std::pair{shot.Pixel(at, height - 1), shot.Pixel(at, height - 1 - kIn)}; }},
        };
        std::string dark;
        for (const Edge& edge : edges) {
            int32_t darker = 0;
            for (int32_t at = 0; at < edge.length; ++at) {
                const auto [outer, inner] = edge.outerAndInner(at);
                if (Brightness(inner) - Brightness(outer) > kDarker) ++darker;
            }
            if (darker * kShare > edge.length)
                dark += engine::Format("{0} ({1} of {2} pixels) ", edge.name, darker, edge.length);
        }
        return dark;
    }

    static float Brightness(engine::Color color) { return color.r + color.g + color.b; }

    /// How far in the pixels that the edge is held against lie.
    static constexpr int32_t kIn = 2;
    /// A pixel darker than its neighbour inside by more than this, of the three channels' 3, is a rim's.
    static constexpr float kDarker = 0.25f;
    /// An edge is a rim when more than one of this many of its pixels is darker.
    static constexpr int32_t kShare = 4;
};

TEST_P(TowerStoryEdgesTest, TheStoryAtTheTowersFootDrawsNoDarkRimAlongTheWindowsEdgesAsTheHomeScreenDrawsNone) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    StepSeconds(1);
    const std::string name = GetParam().name;
    EXPECT_EQ(DarkEdges(Screenshot("tower-edges-home-" + name)), "") << "the home screen";

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 1200)) << "the entry's story does not play";
    ASSERT_TRUE(StepUntil([] { return DialogueText().find("这座塔没有顶") != std::string::npos; }, 600));
    StepSeconds(1.5f);
    EXPECT_EQ(DarkEdges(Screenshot("tower-edges-story-" + name)), "") << "the story screen";
}

/// The warden's story in the smallest window, in each language.
class TowerStorySkipTest : public TowerDriver, public testing::WithParamInterface<const char*> {
protected:
    TowerStorySkipTest() : TowerDriver(480, 360) {}
};

TEST_P(TowerStorySkipTest, TheSkipAsksAboutTheStoryOnALineEachAndTheSkippedStoryIsNotToldAgain) {
    const std::string language = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartTheGame(language));
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Dialogues() > 0; }, 1200)) << "the entry's story does not play";
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Skip"); }, 3000));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(ClickInDialogue("Talk/Top/Skip"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelMessageBox"); }, 60)) << "the first skip asks nothing";
    StepSeconds(0.5f);
    Screenshot("tower-story-skip-box-" + language);
    // The question names the story, and each of its texts stands whole on a line of its own.
    const bool english = language == "en";
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), english ? "Skip this story?" : "跳过这段故事？");
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"),
              english ? "The lines and scenes left go untold." : "故事余下的对话和场景都不再讲述。");
    for (const char* key : {"Title", "Text"}) {
        const Ref<SceneObject> text = Widget("UIPanelMessageBox", key);
        const Ref<engine::Label> label = text ? text->GetComponent<engine::Label>() : nullptr;
        ASSERT_TRUE(label) << key;
        EXPECT_EQ(label->LineCount(), 1) << key << " wraps: " << label->Text();
    }
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_TRUE(StepUntil([] { return Dialogues() == 0; }, 600));
    StepSeconds(5);
    EXPECT_EQ(Dialogues(), 0u) << "the story begins again after its skip";

    // Entered again in the same round, the tower does not tell it again.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelInfiTower", "Back"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Tower"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelInfiEntry") && Settled(); }, 1200));
    StepSeconds(5);
    EXPECT_EQ(Dialogues(), 0u) << "the skipped story is told again";
    EXPECT_NE(Widget("UIPanelInfiEntry", "Confirm"), nullptr) << "the entry does not show";
}

/// The program itself, started again and again on one data folder, as on a player's device.
class TowerStoryRestartTest : public CheckedFixture {
protected:
    static constexpr const char* kEntryStory = "UIRoot/Canvas/S400(Clone)";
    /// How long a player looks at the entry for a story to begin, in questions to the program, each a frame at least.
    static constexpr int kLooks = 150;

    /// A start of the program on the device, logged in as the account, at the tower's entry once the server has
    /// answered the entry.
    std::unique_ptr<DrivenPlayer> AtTheEntry(const std::string& account, const std::string& name) {
        if (package.empty()) {
            package = TempFolder() + "/package";
            InstallPackage(BuiltSample(true), package, servers.WebUrl());
        }
        auto player =
            std::make_unique<DrivenPlayer>(package, TempFolder() + "/data", TempFolder() + "/" + name + ".log");
        EXPECT_TRUE(player->StartAndLogIn(account, "moor")) << player->Errors();
        EXPECT_TRUE(player->Until("UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"))
            << player->Errors();
        EXPECT_TRUE(player->Do("widget UIPanelUIMain Tower", "Clicked Tower of UIPanelUIMain"));
        EXPECT_TRUE(
            player->Until("UI.open.UIPanelInfiEntry ~= nil and not Network.IsWaiting() and "
                          "ZR.InfiProcedureService.Instance.IsPlayEnterAvg"))
            << player->Errors();
        return player;
    }

    /// Whether the warden's story begins over the entry while a player looks at it.
    static bool TheStoryBegins(DrivenPlayer& player) {
        const std::string shown = engine::Format("engine.SceneObject.Find('{0}') ~= nil", kEntryStory);
        for (int look = 0; look < kLooks; ++look) {
            if (player.Ask("return " + shown) == "true") return true;
        }
        return false;
    }

    /// Skips the story by its button, and says yes to the question that the account's first skip asks.
    static void SkipTheStory(DrivenPlayer& player) {
        const std::string skip = engine::Format("{0}/Talk/Top/Skip", kEntryStory);
        ASSERT_TRUE(player.Until(engine::Format(
            "(function() local skip = engine.SceneObject.Find('{0}') return skip ~= nil and skip.IsActiveInHierarchy "
            "end)()",
            skip)))
            << player.Errors();
        ASSERT_TRUE(player.Do("click " + skip, "Clicked")) << player.Errors();
        ASSERT_TRUE(player.Until("UI.open.UIPanelMessageBox ~= nil")) << "the first skip asks nothing";
        ASSERT_TRUE(player.Do("widget UIPanelMessageBox Ok", "Clicked Ok of UIPanelMessageBox")) << player.Errors();
        ASSERT_TRUE(player.Until(engine::Format("engine.SceneObject.Find('{0}') == nil", kEntryStory)))
            << "the skip skips nothing; " << player.Errors();
    }

    StandInServer servers{BuiltSample(true).release};
    std::string package;
};

TEST_F(TowerStoryRestartTest, TheWardensStorySkippedIsNotToldAgainAfterAKillOrAQuitButAnotherAccountMeetsIt) {
    {
        const auto first = AtTheEntry("wren", "first");
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(TheStoryBegins(*first)) << "the entry's story does not play; " << first->Errors();
        ASSERT_NO_FATAL_FAILURE(SkipTheStory(*first));
        first->Process().Kill();
    }
    // Started again after the kill, and again after a quit: the entry shows, and the story stays told.
    for (const char* start : {"after-the-kill", "after-the-quit"}) {
        SCOPED_TRACE(start);
        const auto again = AtTheEntry("wren", start);
        ASSERT_FALSE(HasFailure());
        EXPECT_FALSE(TheStoryBegins(*again)) << "the skipped story is told again";
        EXPECT_EQ(again->Seen("UIPanelInfiEntry Confirm"), "yes");
        EXPECT_EQ(again->Process().Stop(), 0) << again->Errors();
    }
    // Another account of the same device has not met the warden yet.
    servers.Order("web_account", R"({"name": "tamsin", "password": "moor"})");
    const auto other = AtTheEntry("tamsin", "another-account");
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(TheStoryBegins(*other)) << "the story is not told to another account";
    ASSERT_NO_FATAL_FAILURE(SkipTheStory(*other));
    EXPECT_EQ(other->Process().Stop(), 0) << other->Errors();
}

TEST_F(TowerStoryRestartTest, TheWardensStoryCutOffAtItsFirstLineByTheProgramsEndIsToldAtTheNextStart) {
    {
        const auto first = AtTheEntry("wren", "first");
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(TheStoryBegins(*first)) << "the entry's story does not play; " << first->Errors();
        ASSERT_TRUE(first->Until(engine::Format(
            "(function() local line = engine.SceneObject.Find('{0}/TalkUI/TalkFram/Text') "
            "return line ~= nil and line:GetComponent(engine.Label).Text:find('这座塔没有顶') ~= nil end)()",
            kEntryStory)))
            << "the story's first line does not show; " << first->Errors();
        first->Process().Kill();
    }
    const auto again = AtTheEntry("wren", "again");
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(TheStoryBegins(*again)) << "the story cut off is lost";
    ASSERT_NO_FATAL_FAILURE(SkipTheStory(*again));
    EXPECT_EQ(again->Process().Stop(), 0) << again->Errors();
}

INSTANTIATE_TEST_SUITE_P(Languages, TowerStorySkipTest, testing::Values("zh_CN", "en"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "en" ? "English" : "Chinese";
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, TowerStoryEdgesTest,
                         testing::Values(WindowSize{640, 360, "wide"}, WindowSize{800, 450, "small"},
                                         WindowSize{960, 540, "middle"}, WindowSize{1280, 720, "large"}),
                         [](const testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support

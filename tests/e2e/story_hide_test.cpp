// A story hidden and brought back by a player's own mouse: the program in a window on an X server of the test's own,
// and every click sent from outside it, as the window system delivers a player's, at a large and a small window, in
// Chinese and in English.

#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/render/bitmap.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"
#include "support/game/driven_player.h"
#include "support/game/stand_in_server.h"

namespace testing_support {
namespace {

struct Shape {
    int32_t width, height;
    const char* language;
    const char* name;
};

class StoryHideTest : public CheckedFixture, public testing::WithParamInterface<Shape> {
protected:
    /// The landing's story, told by the ferryman with his round portrait beside each line.
    static constexpr const char* kStory = "UIRoot/Canvas/S100(Clone)";
    /// The place of English in the language menu.
    static constexpr int32_t kEnglish = 1;
    /// Questions to the program, each a frame at least, that a look lasts at the least.
    static constexpr int kLooks = 10;
    /// How long the story stays hidden while it goes on, in seconds of the program's clock.
    static constexpr double kHiddenSeconds = 4;

    void SetUp() override {
        CheckedFixture::SetUp();
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"}) {
            if (!engine::File::Exists(tool)) GTEST_SKIP() << tool << " is missing (scripts/setup installs it).";
        }
        const Shape shape = GetParam();
        xServer = std::make_unique<ClientProcess>(
            std::vector<std::string>{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                     engine::Format("{0}x{1}x24", shape.width, shape.height)},
            TempFolder() + "/x-server.log", std::vector<std::string>{"/usr/bin/Xvfb"});
        ASSERT_TRUE(xServer->WaitForLog([](const std::string& log) { return DisplayNumber(log).has_value(); }));
        display = "DISPLAY=:" + *DisplayNumber(xServer->Log());
        const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
        InstallPackage(BuiltSample(true), package, servers.WebUrl());
        player = std::make_unique<DrivenPlayer>(
            package, data, data + ".log", std::vector<std::string>{"/usr/bin/env", "SDL_VIDEODRIVER=x11", display});
    }

    static std::string Part(std::string_view path) { return engine::Format("{0}/{1}", kStory, path); }

    /// Moves the pointer of the X server to the spot of the window and clicks there, as a player's mouse does.
    void ClickFromOutside(int32_t x, int32_t y) {
        std::string output;
        ASSERT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                              "mousemove", "--window", "%1", std::to_string(x), std::to_string(y), "click", "1"},
                             &output),
                  0)
            << output;
    }

    /// Clicks the story's part where the window shows it.
    void ClickPart(std::string_view path) {
        const std::string spot = player->Spot(Part(path));
        const std::vector<std::string> numbers = engine::Strings::Split(spot, " ");
        ASSERT_EQ(numbers.size(), 4u) << path << " cannot be clicked: " << spot;
        ASSERT_NO_FATAL_FAILURE(ClickFromOutside(std::stoi(numbers[0]), std::stoi(numbers[1])));
    }

    /// Whether a player sees the part: it shows, and its rectangle has a size on the screen.
    bool Shows(std::string_view path) {
        const std::string spot = player->Spot(Part(path));
        if (spot.starts_with("unseen")) return false;
        const std::vector<std::string> numbers = engine::Strings::Split(spot, " ");
        return numbers.size() == 4 && std::stoi(numbers[2]) > 1 && std::stoi(numbers[3]) > 1;
    }

    /// The program's own clock, in seconds.
    double Clock() { return std::stod(player->Ask("return engine.Clock.UnscaledTime")); }

    /// Looks at the program until the parts show as asked, for at most a second of its clock; false if they do not.
    bool ShowsWithinASecond(const std::vector<std::string_view>& parts, bool shown) {
        const double until = Clock() + 1;
        for (int look = 0; look < kLooks || Clock() < until; ++look) {
            bool all = true;
            for (std::string_view part : parts) all = all && Shows(part) == shown;
            if (all) return true;
            if (look >= kLooks && Clock() >= until) break;
        }
        return false;
    }

    /// Whether the parts stay hidden at every look for so many seconds of the program's clock; the first part that
    /// shows otherwise.
    std::string StaysHidden(const std::vector<std::string_view>& parts, double seconds) {
        const double until = Clock() + seconds;
        while (Clock() < until) {
            for (std::string_view part : parts) {
                if (Shows(part)) return std::string(part);
            }
        }
        return "";
    }

    /// Hides the story by its button, clicked from outside; its talk stays hidden while the story goes on, and a click
    /// in the middle of the scene brings it back.
    void HideAndBringBack(const std::string& shot) {
        const std::vector<std::string_view> talk = {"TalkUI/TalkFram", "TalkUI/TalkIcon", "Talk/Top/Hide"};
        ASSERT_TRUE(ShowsWithinASecond(talk, true)) << "the line, its portrait and the bar do not show";
        ASSERT_NO_FATAL_FAILURE(ClickPart("Talk/Top/Hide"));
        const std::vector<std::string_view> hidden = {"TalkUI/TalkFram", "TalkUI/TalkIcon", "TalkUI/TalkName",
                                                      "Talk/Top/Hide"};
        EXPECT_TRUE(ShowsWithinASecond(hidden, false))
            << "the hidden story leaves its frame, portrait or bar on the screen";
        EXPECT_EQ(StaysHidden(hidden, kHiddenSeconds), "") << "shows again on the hidden story";
        Shot(shot + "-hidden");
        ASSERT_NO_FATAL_FAILURE(ClickFromOutside(GetParam().width / 2, GetParam().height / 2));
        EXPECT_TRUE(ShowsWithinASecond(talk, true)) << "a click on the scene does not bring the story back";
        Shot(shot + "-back");
    }

    void Shot(const std::string& name) {
        const std::string file =
            engine::Format("{0}/e2e-story-hide-{1}-{2}.png", BuildPath("pictures"), name, GetParam().name);
        EXPECT_EQ(player->Shot(file), "written");
    }

    std::unique_ptr<ClientProcess> xServer;
    std::string display;
    StandInServer servers{BuiltSample(true).release};
    std::unique_ptr<DrivenPlayer> player;
};

TEST_P(StoryHideTest, HiddenByAClickFromOutsideTheStoryLeavesItsSceneAloneAndAClickOnTheSceneBringsItBack) {
    ASSERT_TRUE(player->StartAndLogIn("wren", "moor")) << player->Errors();
    ASSERT_TRUE(player->Until("UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"))
        << player->Errors();
    const bool english = std::string_view(GetParam().language) == "en";
    if (english) ASSERT_EQ(player->Ask(engine::Format("return UI.ChooseLanguage({0})", kEnglish)), "true");
    player->Ask("Eventer.Fire('ChangeProcedure', 'AVG', 100) return true");
    ASSERT_TRUE(
        player->Until(engine::Format("(function() local line = engine.SceneObject.Find('{0}/TalkUI/TalkFram/Text') "
                                     "return line ~= nil and line:GetComponent(engine.Label).Text ~= '' end)()",
                                     kStory)))
        << "the story tells nothing; " << player->Errors();
    Shot("told");
    if (english) {
        EXPECT_EQ(
            player->Ask(engine::Format(
                "return engine.SceneObject.Find('{0}/Talk/Top/Hide/Label'):GetComponent(engine.Label).Text", kStory)),
            "Hide");
    }
    // Hidden while its first line types, and again once the line, told while hidden, waits for its click.
    ASSERT_NO_FATAL_FAILURE(HideAndBringBack("typing"));
    ASSERT_NO_FATAL_FAILURE(HideAndBringBack("told"));
    EXPECT_EQ(player->Process().Stop(), 0) << player->Errors();
}

INSTANTIATE_TEST_SUITE_P(Windows, StoryHideTest,
                         testing::Values(Shape{1920, 1080, "zh_CN", "large-chinese"},
                                         Shape{1920, 1080, "en", "large-english"},
                                         Shape{1280, 720, "zh_CN", "small-chinese"},
                                         Shape{1280, 720, "en", "small-english"}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace testing_support

// The edges of the window as the home screen and the tower's story screen draw them, at the window sizes that the
// tests use: the outermost line of pixels along the left, the right and the top shows what the line beside it shows,
// and no dark rim of its own; and the warden's story skipped in the smallest window, whose question fits it in either
// language, is not told again.

#include <string>

#include <gmock/gmock.h>

#include "engine/render/bitmap.h"
#include "engine/ui/graphics/label.h"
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

// How large the texts are drawn in windows of the shapes that players give them: the update's question, the login
// window, the home screen and a story's line and buttons, each read in the window's pixels, both as the type's size and
// as the height of the glyphs in the picture.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <string>

#include "engine/os/screen.h"
#include "engine/os/window.h"
#include "engine/render/bitmap.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "support/game/tower_driver.h"

namespace testing_support {
namespace {

struct WindowSize {
    int32_t width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class TextSizeTest : public TowerDriver, public testing::WithParamInterface<WindowSize> {
protected:
    TextSizeTest() : TowerDriver(GetParam().width, GetParam().height) {}

    /// The least size of type, in the window's pixels, that a player reads at a desktop's distance.
    static constexpr float kLegible = 11;

    /// How many of the window's pixels one of the picture's covers: above one where the picture is drawn lower than
    /// the window and stretched to it.
    static float WindowPixelsPerPicturePixel() {
        return static_cast<float>(engine::Window::DrawableSize().height) / static_cast<float>(engine::Screen::Height());
    }

    /// The size of the label's type in the window's pixels.
    static float PixelSize(const Ref<engine::Label>& label) {
        const float local = label->GetUiTransform()->GetRect().height;
        const engine::Rect shown = UiOnScreen(label->GetSceneObject());
        if (local <= 0 || shown.height <= 0) return 0;
        return label->FittedSize() * shown.height / local * WindowPixelsPerPicturePixel();
    }

    /// The height in the window's pixels from the top of the label's highest glyph to the foot of its lowest: the
    /// rows of the picture, where its lines are drawn, in which some pixel is nearer the label's colour than the
    /// ground's.
    static float InkHeight(const engine::Bitmap& shot, const Ref<engine::Label>& label) {
        // Only where the lines are drawn, so that a frame around the label's box is not taken for its glyphs.
        const engine::Rect box = UiOnScreen(label->GetSceneObject());
        const engine::Rect local = label->GetUiTransform()->GetRect(), lines = label->TextBounds();
        const float across = box.width / std::max(local.width, 1.f), up = box.height / std::max(local.height, 1.f);
        const engine::Rect place(box.x + (lines.x - local.x) * across, box.y + (lines.y - local.y) * up,
                                 lines.width * across, lines.height * up);
        const auto x0 = std::max(0, static_cast<int32_t>(std::ceil(place.x)));
        const auto x1 = std::min(shot.Width() - 1, static_cast<int32_t>(place.XMax()));
        const auto y0 = std::max(0, static_cast<int32_t>(std::ceil(place.y)));
        const auto y1 = std::min(shot.Height() - 1, static_cast<int32_t>(place.YMax()));
        const auto distance = [](engine::Color a, engine::Color b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        // The ground is the colour that most of the place shows: the text covers less of it than what lies behind.
        std::map<int32_t, int32_t> colours;
        const auto key = [](engine::Color c) {
            return static_cast<int32_t>(c.r * 15) * 256 + static_cast<int32_t>(c.g * 15) * 16 +
                   static_cast<int32_t>(c.b * 15);
        };
        engine::Color ground;
        int32_t most = 0;
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                const engine::Color c = shot.Pixel(x, y);
                if (const int32_t seen = ++colours[key(c)]; seen > most) most = seen, ground = c;
            }
        }
        const engine::Color ink = label->GetColor();
        const float contrast = distance(ink, ground);
        int32_t top = -1, foot = std::numeric_limits<int32_t>::max();
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                const engine::Color c = shot.Pixel(x, y);
                if (distance(c, ink) < contrast / 2) {
                    top = std::max(top, y);
                    foot = std::min(foot, y);
                    break;
                }
            }
        }
        return top < 0 ? 0 : static_cast<float>(top - foot + 1) * WindowPixelsPerPicturePixel();
    }

    /// The smallest type of the labels that show, and whose it is.
    static std::pair<float, std::string> Smallest() {
        std::pair<float, std::string> least{std::numeric_limits<float>::max(), ""};
        for (const Ref<engine::Label>& label : SceneObject::FindComponents<engine::Label>()) {
            if (!label->IsActiveAndEnabled() || label->Text().empty() || ScreenSpot::WhyUnseen(label->GetSceneObject()))
                continue;
            const float size = PixelSize(label);
            if (size > 0 && size < least.first)
                least = {size, label->GetSceneObject()->Name() + " \"" + label->Text() + "\""};
        }
        return least;
    }

    /// The screen's least type is legible; it is written to the test's output, as is the label's, whose glyphs are
    /// read in the picture too.
    void ExpectLegible(std::string_view screen, const engine::Bitmap& shot, const Ref<engine::Label>& label) {
        SCOPED_TRACE(screen);
        const auto [least, whose] = Smallest();
        const float size = PixelSize(label), ink = InkHeight(shot, label);
        std::cout << engine::Format("{0}x{1} {2}: \"{3}\" type {4} px, glyphs {5} px; least type {6} px, {7}\n",
                                    GetParam().width, GetParam().height, screen, label->Text(), size, ink, least,
                                    whose);
        EXPECT_GE(least, kLegible) << whose;
        EXPECT_GE(size, kLegible);
        // The glyphs are drawn as high as their type says: neither lost to a picture too coarse nor left out.
        EXPECT_GE(ink, 0.6f * size);
        EXPECT_LE(ink, 1.4f * size);
    }

    std::string Picture(std::string_view screen) const {
        return engine::Format("text-size-{0}x{1}-{2}", GetParam().width, GetParam().height, screen);
    }
};

// The update's question, the login window, the home screen and a story, in each window at least as large as the
// program lets a player make it: every text reads at a legible size, the question's line and the story's buttons at
// the size of the rest of their screen.
TEST_P(TextSizeTest, EveryScreensLeastTextIsLegibleAndTheQuestionsLineAndTheStorysButtonsReadAsTheirScreensText) {
    const Ref<GameUpdater> updater = StartUpdater();
    ASSERT_TRUE(updater);
    StepStillUntil([&] { return updater->CurStage() >= Stage::PatchConfirming; });
    Step(3);
    ASSERT_NO_FATAL_FAILURE(ExpectLegible("update", Screenshot(Picture("update")), updater->m_ContentText));
    const float question = PixelSize(updater->m_ContentText);
    Mouse().Click(updater->m_OkBtn);
    StepStillUntil([&] { return updater->CurStage() >= Stage::PreloadingResources; });
    ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    Step(3);
    const Ref<engine::Label> caption = Widget("UILogin", "AccountCaption")->GetComponent<engine::Label>();
    ASSERT_NO_FATAL_FAILURE(ExpectLegible("login", Screenshot(Picture("login")), caption));
    // The question is set in the type of the windows that follow it.
    EXPECT_NEAR(question, PixelSize(caption), 0.5f);
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Step(3);
    ASSERT_NO_FATAL_FAILURE(ExpectLegible("home", Screenshot(Picture("home")),
                                          Widget("UIPanelUIMain", "BattleText")->GetComponent<engine::Label>()));

    Lua("Eventer.Fire('ChangeProcedure', 'AVG', 100)");
    ASSERT_TRUE(StepUntil([] { return ShownInDialogue("Talk/Top/Auto") && !DialogueText().empty(); }, 3000));
    StepSeconds(1.5f);
    const Ref<engine::Label> button = InDialogue("Talk/Top/Auto/Label")->GetComponent<engine::Label>();
    const Ref<engine::Label> line = InDialogue("TalkUI/TalkFram/Text")->GetComponent<engine::Label>();
    const engine::Bitmap story = Screenshot(Picture("story"));
    ASSERT_NO_FATAL_FAILURE(ExpectLegible("story", story, button));
    ASSERT_NO_FATAL_FAILURE(ExpectLegible("story's line", story, line));
    EXPECT_NEAR(PixelSize(button), PixelSize(line), 0.5f);
}

// The least window, the settings' least, tall windows, the default window and a wide one.
INSTANTIATE_TEST_SUITE_P(Shapes, TextSizeTest,
                         testing::Values(WindowSize{720, 405}, WindowSize{853, 480}, WindowSize{720, 1280},
                                         WindowSize{1080, 1920}, WindowSize{1280, 720}, WindowSize{2560, 1080}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return engine::Format("{0}x{1}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace testing_support

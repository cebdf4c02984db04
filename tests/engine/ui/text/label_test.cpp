/*
 * Checks that a label measures, wraps and finds links correctly, and that it redraws only when it
 * must. Expected sizes are multiples of kLetter, kLine and kSize, so they follow the test font.
 * The LabelTest cases run with drawing off and on and must give the same answers; LabelPixelsTest
 * always draws, because it reads the screen.
 */
#include "engine/ui/layout/content_fitter.h"
#include "text_widgets.h"

namespace engine {
namespace {

using testing_support::IsColor;

class LabelTest : public TextWidgetTest, public testing::WithParamInterface<bool> {
protected:
    LabelTest() : TextWidgetTest(GetParam() ? Drawing::On : Drawing::Off) {}
};

INSTANTIATE_TEST_SUITE_P(Drawing, LabelTest, testing::Bool());

TEST_P(LabelTest, AnswersAtOnceEvenWhileInactive) {
    const Ref<Label> label = AddLabel("", {0, 0, 5 * kLetter, 100});
    label->GetSceneObject()->SetActive(false);
    // No Step follows, so each answer has to be worked out on request. The line is 11 letters
    // long, and only one word fits into a width of 5. Without rich text the 7 characters of the
    // tags count too: 7 + 11 = 18.
    label->SetText("<b></b>one two six");
    EXPECT_NEAR(label->PreferredWidth(), 11 * kLetter, 0.01);
    EXPECT_NEAR(label->PreferredHeight(), 3 * kLine, 0.01);
    EXPECT_NEAR(label->RenderedWidth(), 3 * kLetter, 0.01);
    EXPECT_EQ(label->LineCount(), 3);
    label->SetWrap(false);
    EXPECT_EQ(label->LineCount(), 1);
    label->SetRichText(false);
    EXPECT_EQ(label->LetterCount(), 18);
}

TEST_P(LabelTest, AFitterFollowsItsTextAndItsFonts) {
    const Ref<Label> label = AddLabel("ab cd", {0, 0, 10, 10});
    const Ref<ContentFitter> fitter = label->GetSceneObject()->AddComponent<ContentFitter>();
    fitter->SetHorizontalFit(FitMode::Preferred);
    fitter->SetVerticalFit(FitMode::Preferred);
    Step();
    EXPECT_NEAR(Vec2::Distance(label->GetUiTransform()->Size(), {5 * kLetter, kLine}), 0, 0.01);

    const Ref<Font> chinese = font->Fallbacks().at(0);
    // The text stays the same from here on except for the one SetText, so the last size can only
    // be right if the label notices that its font's fallbacks changed.
    font->RemoveFallback(chinese);
    label->SetText("卡牌");
    Step();
    EXPECT_FALSE(label->HasGlyphs("卡"));
    EXPECT_LT(label->GetUiTransform()->Size().x, 1.5f * kSize);
    font->InsertFallback(0, chinese);
    Step();
    EXPECT_NEAR(label->GetUiTransform()->Size().x, 2 * kSize, 0.01);
}

TEST_P(LabelTest, FindsTheLinkUnderAScreenPointOnAScaledCanvas) {
    canvas->SetScaleFactor(2);
    const Ref<Label> label = AddLabel("ab<link=rules>cd</link>", {50, 50, 100, kLine});
    Step();
    // Screen points are canvas points times the scale of 2. Column 2.5 is the middle of "c",
    // inside the link with index 0; column 1.5 is the middle of "b", outside it.
    EXPECT_EQ(label->LinkAt(Vec2(50 + 2.5f * kLetter, 60) * 2, nullptr), 0);
    EXPECT_EQ(label->LinkAt(Vec2(50 + 1.5f * kLetter, 60) * 2, nullptr), -1);
    EXPECT_EQ(label->Links().at(0).id, "rules");
}

TEST_P(LabelTest, LabelsOfAnySizeAndFontShareADrawCallAndRestWhenUnchanged) {
    const Ref<Label> first = AddLabel("卡牌", {0, 0, 100, 30});
    AddLabel("<size=40>big", {0, 100, 100, 50})->SetEffects({.outlineColor = Color::Red()});
    AddLabel("default", {0, 200, 100, 30})->SetFont(nullptr);
    Step();
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);

    const int64_t meshes = Canvas::Statistics().graphicMeshes;
    // The same text again must not rebuild the mesh, while a different one rebuilds this label's
    // mesh and no other.
    first->SetText("卡牌");
    Step(2);
    EXPECT_EQ(Canvas::Statistics().graphicMeshes, meshes);
    first->SetText("card");
    Step();
    EXPECT_EQ(Canvas::Statistics().graphicMeshes, meshes + 1);
}

class LabelPixelsTest : public TextWidgetTest {
protected:
    LabelPixelsTest() : TextWidgetTest(Drawing::On) {}
};

TEST_F(LabelPixelsTest, StandsOnAWholePixelAtAnyScale) {
    const Ref<Label> label = AddLabel("L", {20.3f, 20.4f, 40, 31.1f});
    // A material that is not made for glyphs would show their distance fields as a haze.
    label->SetMaterial(Material::DefaultSprite()->Copy());
    for (const float scale : {1.f, 1.37f, 2.f}) {
        SCOPED_TRACE(scale);
        canvas->SetScaleFactor(scale);
        Step();
        const Bitmap pixels = ScreenPixels();
        // This column crosses the foot of the "L". The loop climbs from the bottom to the first
        // lit pixel, which must be almost fully white at once; a foot between two pixel rows would
        // give a grey one first.
        const auto x = static_cast<int32_t>((20.3f + 0.6f * kLetter) * scale);
        int32_t y = 0;
        while (y < pixels.Height() && pixels.Pixel(x, y).r < 0.1f) ++y;
        EXPECT_TRUE(IsColor(pixels.Pixel(x, y), Color::White(), 0.1f));
    }
}

}  // namespace
}  // namespace engine

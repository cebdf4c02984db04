/*
 * Draws text in the world and judges it by the pixels on the screen. The fixture spawns a sign and
 * can reduce the middle row of the screen to a short string of colour letters, so that a test
 * states the expected order of letters, outlines, shadows and sprites rather than exact positions.
 * A changed sign has to be followed by Step before the pixels are read. The last test saves
 * pictures of many styles and checks how few draw calls they take.
 */
#include "engine/os/screen.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "support/engine/render_fixture.h"

namespace engine {
namespace {

using namespace testing_support;

class TextDrawingTest : public RenderFixture {
protected:
    // The default place lies on the row that Stretches reads. Effects are cleared so that a test
    // sees plain letters unless it asks for more.
    Ref<WorldText> Write(std::string text, float size, Vec2 place = {64, 48}) {
        Ref<WorldText> sign = Spawn<WorldText>();
        sign->text = std::move(text);
        sign->style.size = size;
        sign->effects = {};
        sign->GetTransform()->SetPosition(Vec3(place));
        return sign;
    }

    /// The colours along the screen's middle row, a letter for each stretch: black, white, red, green or blue. Pixels
    /// of any other colour are counted.
    std::string Stretches() {
        const Bitmap pixels = ScreenPixels();
        std::string found;
        blended = 0;
        for (int32_t x = 0; x < pixels.Width(); ++x) {
            char name = 0;
            for (const auto& [letter, color] : {std::pair{'.', Color::Black()},
                                                {'W', Color::White()},
                                                {'R', Color::Red()},
                                                {'G', Color::Green()},
                                                {'B', Color::Blue()}}) {
                if (IsColor(pixels.Pixel(x, pixels.Height() / 2), color, 0.05f)) name = letter;
            }
            blended += name == 0;
            // A colour is added only when it differs from the last one found, so ten black pixels,
            // a blended one and three white ones give ".W". Blended pixels add no letter and do
            // not end a stretch.
            if (name != 0 && !found.ends_with(name)) found += name;
        }
        return found;
    }

    // Set anew by each call of Stretches, so it must be read after the call it belongs to.
    int blended = 0;
};

TEST_F(TextDrawingTest, EdgesAreOnePixelWideAtEveryScale) {
    MakePixelCamera();
    // The size stays 1 and the transform does the scaling, so edges must be sharpened for the size
    // on screen. Two letters have four edges, which allows four blended pixels at every scale.
    const Ref<WorldText> sign = Write("II", 1);
    for (const float scale : {24.f, 48.f, 200.f}) {
        SCOPED_TRACE(scale);
        sign->GetTransform()->SetLocalScale(Vec3::One() * scale);
        Step();
        EXPECT_EQ(Stretches(), ".W.W.");
        EXPECT_LE(blended, 4);
    }
}

TEST_F(TextDrawingTest, DrawsColoursOutlineShadowAndSprites) {
    MakePixelCamera();
    const Ref<WorldText> sign = Write("I<color=red>I</color>", 60);
    Step();
    EXPECT_EQ(Stretches(), ".W.R.");
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);

    sign->text = "I";
    // The outline shows on both sides of the letter, the shadow just on the right, where its
    // offset carries it past the outline.
    sign->effects = {Color::Green(), 4, Color::Blue(), {5, 0}};
    Step();
    EXPECT_EQ(Stretches(), ".GWGB.");

    // The shadow is removed so that only the outline could tint the letter. White at half alpha
    // over black is gray.
    sign->effects.shadowColor = Color::Clear();
    sign->color.a = 0.5f;
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::Gray())) << "no outline shows through a fading letter";

    const Ref<PixelTexture> picture = Make<PixelTexture>(4, 8);
    picture->Fill(Color::Blue());
    sign->style.sprites = Make<InlineSprites>();
    sign->style.sprites->sprites = {picture->AsSprite()};
    sign->text = "I<sprite=0>I";
    // The sprite must stay blue although the sign is red: the text colour does not tint it.
    sign->color = Color::Red();
    sign->effects = {};
    Step();
    EXPECT_EQ(Stretches(), ".R.B.R.");
}

TEST_F(TextDrawingTest, BoldAddsInkItalicLeansAndAMissingCharacterIsABox) {
    MakePixelCamera();
    const Ref<WorldText> sign = Write("", 60);
    // Returns the amount of ink in one row and the mean x of that ink. The row must cross the
    // letter, since no ink means 0 / 0, and the NaN would fail the comparisons.
    const auto ink = [&](const char* text, int32_t y) {
        sign->text = text;
        Step();
        const Bitmap pixels = ScreenPixels();
        Vec2 amountAndMoment;
        for (int32_t x = 0; x < pixels.Width(); ++x) amountAndMoment += Vec2(1, x) * pixels.Pixel(x, y).r;
        return Vec2(amountAndMoment.x, amountAndMoment.y / amountAndMoment.x);
    };
    EXPECT_GT(ink("<b>I", 48).x, ink("I", 48).x + 2);
    // Between rows 60 and 35 the letter leans 5 pixels to the right, a slope of 1 in 5.
    EXPECT_NEAR(ink("<i>I", 60).y - ink("<i>I", 35).y, 5, 0.5);
    // Called just to draw the text. The middle row crosses the two side walls of a hollow box,
    // hence two white stretches.
    ink("\U00013000", 48);
    EXPECT_EQ(Stretches(), ".W.W.");
}

TEST_F(TextDrawingTest, PaintsASpecimenAtBothResolutions) {
    const Ref<PixelTexture> gem = Make<PixelTexture>(8, 8);
    gem->Fill({0.3f, 0.8f, 1});
    const Ref<InlineSprites> sprites = Make<InlineSprites>();
    sprites->sprites = {gem->AsSprite()};
    Screen::SetResolution(1136, 640, false);
    MakePixelCamera({0.16f, 0.2f, 0.28f});

    float top = 630;
    // Places paragraphs from the top down. The style and the box width are set before the bounds
    // are read, because the height depends on where the lines wrap.
    const auto paragraph = [&](const char* text, float size, TextEffects effects = {}) {
        const Ref<WorldText> sign = Write(text, size, {20, top});
        sign->style = {.size = size, .sprites = sprites};
        sign->box = {0, 0, 700, 0};
        sign->effects = effects;
        top -= sign->TextBounds().height + 8;
        return sign;
    };
    for (const float size : {12.f, 16.f, 22.f}) {
        paragraph("The quick brown fox jumps over the lazy dog. 回合开始时，对敌方所有随从造成3点伤害，并获得“护盾”。",
                  size);
    }
    paragraph(
        "<b>Bold 粗体</b> <i>italic 斜体</i> <color=#FFC040>gold</color> <size=150%>large</size> <sprite=0> é ñ "
        "\U00013000 <nope>",
        28);
    paragraph("Outline 描边", 48, {.outlineColor = {0.7f, 0.1f, 0.1f}, .outlineWidth = 3});
    paragraph("Shadow 阴影", 48, {.shadowColor = Color::Black(), .shadowOffset = {4, -4}, .shadowSoftness = 3});
    paragraph("Victory 胜利", 110);
    // Stands to the right of the column, which ends at 20 + 700, and does not move the next
    // paragraph.
    Write("Turned 旋转", 50, {920, 300})->GetTransform()->SetRotation(Quat::FromEuler({0, 0, 40}));

    for (const int32_t scale : {1, 2}) {
        Screen::SetResolution(1136 * scale, 640 * scale, false);
        Step();
        // Eight texts and a sprite: the texts, which nothing drawn between them lies over, share a draw.
        EXPECT_EQ(Graphics::Statistics().drawCalls, 2);
        SavePicture(Format("text_{0}x", scale));
    }
}

}  // namespace
}  // namespace engine

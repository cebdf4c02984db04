/*
 * Runs the blur frame by frame on a pixel camera and reads back what it publishes to the graphics
 * globals: the numbered level textures and the two quality keywords. The quality is written to the
 * root's setting before the component is enabled, since enabling picks the number of levels, the
 * keyword and the interval from it. Later changes arrive as tier events or typed commands. The
 * interval is measured by giving successive frames different background colours and looking for
 * them in level 0.
 */
#include "ui/widgets/effects/frosted_glass_blur.h"

#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "effects_fixture.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/layers.h"
#include "engine/ui/graphics/raw_image.h"
#include "events/game_event_service.h"

namespace ZR {
namespace {

using namespace engine;
using QVClient::Scope::GameEventService;
using testing_support::IsColor;

class FrostedGlassBlurTest : public testing_support::EffectsFixture {
protected:
    // AddBlur and the tests write the quality through the root, so a setting must exist before the
    // first of them runs.
    FrostedGlassBlurTest() { ZRRoot::Instance()->setting = Make<ZRSetting>(); }

    // The quality has to be stored first: adding the component enables it, and it is then that the
    // quality is read.
    Ref<FrostedGlassBlur> AddBlur(QualitySetting::QualityLevelType quality) {
        ZRRoot::Instance()->setting->qualityModel = quality;
        return camera->GetSceneObject()->AddComponent<FrostedGlassBlur>();
    }

    /// Of the frames stepped, those on which the blur ran: each frame the screen has another colour.
    std::vector<int> BlurredFrames(int frames) {
        std::vector<int> blurred;
        for (int frame = 0; frame < frames; ++frame) {
            // With nine frames the reds run from 0.1 to 0.9, so neighbours differ by ten times the
            // tolerance of 0.01 and none equals the black or full red at the ends.
            const float red = static_cast<float>(frame + 1) / static_cast<float>(frames + 1);
            camera->backgroundColor = {red, 0, 0};
            Step();
            // On a frame without a blur, level 0 still holds the red of an earlier frame and the
            // comparison fails.
            if (IsColor(TexturePixel(Level(0), 0.5f, 0.5f), {red, 0, 0}, 0.01f)) blurred.push_back(frame);
        }
        return blurred;
    }

    // Looked up afresh by name on each call, as a rebuild may publish other textures. The result
    // is empty for a level that has not been published.
    static Ref<Texture> Level(int level) { return Graphics::Globals()->GetTexture(Format("_gUIBlurTex_{0}", level)); }

    static std::pair<bool, bool> MidAndHigh() {
        return {Graphics::Globals()->IsKeywordEnabled("UIBLUR_MID"),
                Graphics::Globals()->IsKeywordEnabled("UIBLUR_HIGH")};
    }

    Ref<Camera> camera = MakePixelCamera();
};

TEST_F(FrostedGlassBlurTest, QualityOnEnablingSetsLevelsKeywordsAndInterval) {
    const Ref<FrostedGlassBlur> blur = AddBlur(QualitySetting::QualityLevelType::Custom);
    EXPECT_TRUE(blur->Initialized());
    EXPECT_EQ(MidAndHigh(), std::pair(false, false));
    // The lowest quality blurs the first frame and then one in four, with two levels and neither
    // keyword.
    EXPECT_EQ(BlurredFrames(9), (std::vector{0, 4, 8}));
    EXPECT_TRUE(Level(1));
    EXPECT_FALSE(Level(2));
    blur->SetEnabled(false);
    EXPECT_FALSE(blur->Initialized());

    // The quality is changed while the blur is off, so that enabling it has to read the new one:
    // three levels and one frame in three.
    ZRRoot::Instance()->setting->qualityModel = QualitySetting::QualityLevelType::AllOpen;
    blur->SetEnabled(true);
    EXPECT_EQ(MidAndHigh(), std::pair(true, false));
    EXPECT_EQ(BlurredFrames(7), (std::vector{0, 3, 6}));
    EXPECT_TRUE(Level(2));
    EXPECT_FALSE(Level(3));
}

TEST_F(FrostedGlassBlurTest, TierEventRebuildsOnlyWhileTheCommandsExist) {
    const Ref<FrostedGlassBlur> blur = AddBlur(QualitySetting::QualityLevelType::Custom);
    blur->SetEnabled(false);
    // Nothing is built at this point, so the tier is dropped rather than remembered. Enabling
    // afterwards still gives the interval of four that the quality asks for.
    GameEventService::Fire(EventSwicthFrostedGlassBlur{.Tier = 2});
    EXPECT_EQ(MidAndHigh(), std::pair(false, false));
    blur->SetEnabled(true);
    EXPECT_EQ(BlurredFrames(5), (std::vector{0, 4}));

    GameEventService::Fire(EventSwicthFrostedGlassBlur{.Tier = 2});
    EXPECT_EQ(MidAndHigh(), std::pair(false, true));
    // The run before ended on a blurred frame, yet frame 0 is blurred here too, so a rebuild
    // starts the interval count anew.
    EXPECT_EQ(BlurredFrames(5), (std::vector{0, 2, 4}));
    EXPECT_TRUE(Level(3));
    // Each level halves the one before: 128 by 96, 64 by 48, 32 by 24, then 16 by 12 for level 3.
    EXPECT_EQ(Level(3)->Width(), 128 / 8);
    EXPECT_EQ(Level(3)->Height(), 96 / 8);

    GameEventService::Fire(EventSwicthFrostedGlassBlur{.Tier = -1});
    EXPECT_EQ(MidAndHigh(), std::pair(false, false));
    EXPECT_EQ(BlurredFrames(5), (std::vector{0, 4}));
}

TEST_F(FrostedGlassBlurTest, TypedCommandsChangeLevelIntervalAndIntensity) {
    const Ref<FrostedGlassBlur> blur = AddBlur(QualitySetting::QualityLevelType::Custom);
    Step();
    // A number beyond the highest level still selects the high keyword.
    blur->SetRenderLevel("9");
    EXPECT_EQ(MidAndHigh(), std::pair(false, true));
    blur->SetRenderInterval("two");
    blur->SetRenderLevel("");
    // The single step above was a blurred frame. With the interval still at four, the next one
    // comes four frames later, which is index 3 here; the word that is no number has changed
    // nothing.
    EXPECT_EQ(BlurredFrames(5), (std::vector{3}));
    // The commands keep their two levels until they are next recorded.
    EXPECT_FALSE(Level(2));
    blur->SetRenderLevel("1");
    EXPECT_EQ(MidAndHigh(), std::pair(false, false));
    blur->SetRenderInterval("1");
    EXPECT_EQ(BlurredFrames(3), (std::vector{0, 1, 2}));

    blur->DebugCurrentMat();
    EXPECT_TRUE(TakeError("Shader is Hidden/FrostedGlassGaussian"));

    const Ref<SceneObject> root = SceneObject::Create("UIRoot");
    // The blur is given no reference to this image, so it has to find it through the scene.
    const Ref<RawImage> image = SceneObject::Create("ForegroundCanvas", root)->AddComponent<RawImage>();
    image->SetMaterial(Make<Material>(Shader::Find("Unlit/Texture")));
    blur->SetIntesity("0.25");
    // Text that is no number must leave the 0.25 set just before.
    blur->SetIntesity("much");
    EXPECT_EQ(image->GetMaterial()->GetFloat("_FrostIntensity"), 0.25f);
}

TEST_F(FrostedGlassBlurTest, LevelsAreBlurredCopiesOfTheScreenAndKeepTheirFirstSizes) {
    // White covers the left half, so the edge lies at x = 64, or 0.5 across the texture.
    Panel({0, 0, 64, 96}, Color::White());
    AddBlur(QualitySetting::QualityLevelType::Custom);
    Step();
    const Ref<Texture> sharp = Level(0);
    const Ref<Texture> soft = Level(1);
    EXPECT_TRUE(IsColor(TexturePixel(sharp, 0.25f, 0.5f), Color::White()));
    EXPECT_TRUE(IsColor(TexturePixel(sharp, 0.75f, 0.5f), Color::Black()));
    // Across the edge the light fades out over a few texels.
    const float inside = TexturePixel(soft, 0.48f, 0.5f).r;
    // The two samples lie about 2.5 screen pixels to either side of the edge, at 61.4 and 66.6 of
    // 128.
    const float outside = TexturePixel(soft, 0.52f, 0.5f).r;
    EXPECT_GT(inside, outside);
    EXPECT_GT(outside, 0.05f);
    EXPECT_LT(inside, 0.95f);
    Graphics::Blit(soft, nullptr);
    Keep("frosted_glass_level_1");

    Screen::SetResolution(64, 48, false);
    // The first step was blurred and the interval is four, so the fourth of these frames blurs
    // again, now at the new resolution.
    Step(4);
    EXPECT_EQ(Level(0)->Width(), 128);
    EXPECT_EQ(Level(1)->Height(), 48);
}

TEST_F(FrostedGlassBlurTest, ForegroundGlassShowsTheBlurredScreenBehindIt) {
    Panel({0, 0, 64, 96}, Color::White());
    // The stripes are 8 wide and 16 apart, so the gap from 88 to 96 has its middle at x = 92,
    // where the green is sampled below.
    for (int x = 0; x < 128; x += 16) Panel({static_cast<float>(x), 60, 8, 30}, Color::Green());
    // The glass is put on the UI layer further down. Were this camera to draw it, the glass would
    // end up in the very picture that it blurs.
    camera->cullingMask = ~(1 << Layers::kUi);
    AddBlur(QualitySetting::QualityLevelType::AllOpen);
    Step();
    Keep("frosted_glass_none");

    const Ref<Camera> foreground = MakePixelCamera();
    foreground->depth = 1;
    // Clearing depth alone keeps the first camera's picture, over which this one draws the glass.
    foreground->clearMode = ClearMode::Depth;
    foreground->cullingMask = 1 << Layers::kUi;
    const Ref<MeshRenderer> glass = Panel({0, 0, 128, 96}, Color::White());
    glass->SetSharedMaterial(Make<Material>(Shader::Find("UI/FrostedGlass")));
    glass->GetSceneObject()->SetLayer(Layers::kUi);
    // Three frames reach the next blur at this quality's interval of three.
    Step(3);
    Keep("frosted_glass");
    // The stripes and the edge of the white half are smeared; far from them the colours stay.
    EXPECT_TRUE(IsColor(ScreenPixel(20, 30), Color::White(), 0.05f));
    EXPECT_TRUE(IsColor(ScreenPixel(100, 30), Color::Black(), 0.05f));
    // Two pixels right of the white half, where a sharp picture would be black.
    const Color edge = ScreenPixel(66, 30);
    EXPECT_GT(edge.r, 0.05f);
    EXPECT_LT(edge.r, 0.95f);
    const Color gap = ScreenPixel(92, 75);
    EXPECT_GT(gap.g, 0.05f);

    // Without frost the glass shows the least blurred copy alone.
    glass->SharedMaterial()->SetFloat("_FrostIntensity", 0);
    Step(3);
    EXPECT_LT(ScreenPixel(92, 75).g, gap.g - 0.05f);
}

TEST_F(FrostedGlassBlurTest, WithoutACameraNothingIsBuilt) {
    ZRRoot::Instance()->setting->qualityModel = QualitySetting::QualityLevelType::Custom;
    const Ref<FrostedGlassBlur> blur = SceneObject::Create("NoCamera")->AddComponent<FrostedGlassBlur>();
    EXPECT_FALSE(blur->Initialized());
    // The event must be harmless to a component that never built its commands.
    GameEventService::Fire(EventSwicthFrostedGlassBlur{.Tier = 2});
    EXPECT_EQ(MidAndHigh(), std::pair(false, false));
}

}  // namespace
}  // namespace ZR

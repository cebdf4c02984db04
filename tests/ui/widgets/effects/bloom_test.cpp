/*
 * Renders small scenes with the two bloom effects and judges them by single pixels, material
 * values and the enabled state. Most scenes are a white square on black: a pixel just outside the
 * square is black without bloom and lit with it, while one far away has to stay black. The fast
 * bloom also has a mask, vignetting, and a companion component that switches it by the game's
 * setting and an event. Effects show only after a `Step`, so each change is followed by one before
 * pixels are read.
 */
#include "ui/widgets/effects/bloom.h"

#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "effects_fixture.h"
#include "engine/render/graphics.h"
#include "events/game_event_service.h"
#include "ui/widgets/effects/fast_bloom_enable.h"
#include "ui/widgets/effects/lab_fast_bloom.h"

namespace ZR {
namespace {

using namespace engine;
using QVClient::Scope::GameEventService;
using testing_support::IsColor;

class BloomTest : public testing_support::EffectsFixture {
protected:
    // The companion looks at this setting, so it is in place, with bloom allowed, before a test
    // adds an effect.
    BloomTest() {
        ZRRoot::Instance()->setting = Make<ZRSetting>();
        ZRRoot::Instance()->setting->enableBloom = true;
    }

    /// A white square in the middle of the screen.
    Ref<MeshRenderer> Square() { return Panel({56, 40, 16, 16}, Color::White()); }

    // Adds the effect while its object is inactive, so that `useMask` has its value before the
    // component first becomes active. Set afterwards, it would come too late for anything the
    // effect prepares on being enabled.
    Ref<Lab_FastBloom> AddFastBloom(bool useMask, const Ref<Camera>& on) {
        const Ref<SceneObject> holder = on->GetSceneObject();
        holder->SetActive(false);
        const Ref<Lab_FastBloom> bloom = holder->AddComponent<Lab_FastBloom>();
        bloom->useMask = useMask;
        holder->SetActive(true);
        return bloom;
    }

    Ref<Camera> camera = MakePixelCamera();
};

TEST_F(BloomTest, FastBloomGlowsAroundWhatIsBright) {
    Square();
    Step();
    Keep("fast_bloom_none");
    // The square covers x from 56 to 72, so this pixel lies 4 to its left. Black here means that
    // any light found later comes from the bloom.
    EXPECT_TRUE(IsColor(ScreenPixel(52, 48), Color::Black()));

    AddFastBloom(false, camera);
    Step();
    Keep("fast_bloom");
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::White()));
    EXPECT_GT(ScreenPixel(52, 48).r, 0.03f);
    // The glow fades with distance: 4 pixels from the edge is brighter than 8.
    EXPECT_GT(ScreenPixel(52, 48).r, ScreenPixel(48, 48).r);
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Black()));
    // Without a mask the global texture is plain white, which holds nothing back, and no mask
    // camera is made.
    EXPECT_EQ(Graphics::Globals()->GetTexture("_BloomMaskRT"), Texture::White());
    EXPECT_FALSE(camera->GetSceneObject()->FindChild("_BloomMaskCam"));
}

TEST_F(BloomTest, FastBloomParametersFollowResolutionAndIterations) {
    const Ref<Lab_FastBloom> bloom = AddFastBloom(false, camera);
    struct Case {
        Lab_FastBloom::Resolution resolution;
        int32_t iterations;
        bool downSampleOnly;
        float spread;
    };
    // The expected spread is 0.005 for low or 0.01 for high resolution, plus 1 for every iteration
    // after the first. High with three iterations gives 0.01 + 2 = 2.01. Showing only the
    // down-sampled picture does not change it.
    for (auto [resolution, iterations, downSampleOnly, spread] :
         {Case{Lab_FastBloom::Resolution::Low, 1, true, 0.005f}, Case{Lab_FastBloom::Resolution::Low, 1, false, 0.005f},
          Case{Lab_FastBloom::Resolution::Low, 2, false, 1.005f}, Case{Lab_FastBloom::Resolution::High, 1, true, 0.01f},
          Case{Lab_FastBloom::Resolution::High, 3, false, 2.01f}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(resolution) << " " << iterations << " " << downSampleOnly);
        bloom->resolution = resolution;
        bloom->blurIterations = iterations;
        bloom->showDownSample = downSampleOnly;
        Step();
        const Vec4 parameter = bloom->PostEffectMat()->GetVector("_Parameter");
        EXPECT_NEAR(parameter.x, spread, 1e-6f);
        // x was compared with a tolerance above and is left out here; the other three must match
        // exactly.
        EXPECT_EQ(Vec4(0, parameter.y, parameter.z, parameter.w), Vec4(0, 0, 0.8f, 1.5f));
    }
    EXPECT_TRUE(bloom->PostEffectMat()->IsKeywordEnabled("VIGNETTING_OFF"));
    bloom->enableVignetting = true;
    bloom->vignettingIntensity = 0.5f;
    Step();
    // The two keywords exclude each other, so switching one on has to switch the other off.
    EXPECT_TRUE(bloom->PostEffectMat()->IsKeywordEnabled("VIGNETTING_ON"));
    EXPECT_FALSE(bloom->PostEffectMat()->IsKeywordEnabled("VIGNETTING_OFF"));
    EXPECT_EQ(bloom->PostEffectMat()->GetFloat("_VignettingIntensity"), 0.5f);
}

TEST_F(BloomTest, VignettingDarkensTheCornersAndLeavesTheMiddle) {
    Panel({0, 0, 128, 96}, Color(0.5f, 0.5f, 0.5f, 1));
    const Ref<Lab_FastBloom> bloom = AddFastBloom(false, camera);
    Step();
    const Color plainCorner = ScreenPixel(2, 2);
    // The corner is still the panel's grey before vignetting, so the darkness found there later is
    // due to it.
    EXPECT_NEAR(plainCorner.r, 0.5f, 0.03f);

    bloom->enableVignetting = true;
    bloom->vignettingIntensity = 1;
    Step();
    Keep("fast_bloom_vignetted");
    EXPECT_NEAR(ScreenPixel(64, 48).r, ScreenPixel(64, 48).g, 0.01f);
    EXPECT_NEAR(ScreenPixel(64, 48).r, 0.5f, 0.03f);
    EXPECT_LT(ScreenPixel(2, 2).r, 0.1f);
    EXPECT_LT(ScreenPixel(125, 93).r, 0.1f);
    // It darkens gradually: halfway to the left edge is brighter than close to it.
    EXPECT_GT(ScreenPixel(32, 48).r, ScreenPixel(8, 48).r);
}

TEST_F(BloomTest, MaskLimitsTheBloomToWhatItsCameraDrawsBright) {
    const Ref<MeshRenderer> bright = Square();
    const Ref<MeshRenderer> dull = Panel({8, 8, 16, 16}, Color::White());
    // As white as the square, so only this mask value of 0 can keep it from glowing.
    dull->SharedMaterial()->SetFloat("_BloomMask", 0);
    const Ref<Lab_FastBloom> bloom = AddFastBloom(true, camera);
    Step(2);
    Keep("fast_bloom_masked");
    const Ref<SceneObject> maskHolder = camera->GetSceneObject()->FindChild("_BloomMaskCam");
    ASSERT_TRUE(maskHolder);
    const Ref<Texture> mask = Graphics::Globals()->GetTexture("_BloomMaskRT");
    ASSERT_TRUE(mask);
    // The mask is drawn at half the size of the 128 by 96 picture.
    EXPECT_EQ(mask->Width(), 64);
    EXPECT_EQ(mask->Height(), 48);
    EXPECT_GT(ScreenPixel(52, 48).r, 0.03f);
    // Two pixels right of the dull panel, where a glow would show if the mask let it through.
    EXPECT_TRUE(IsColor(ScreenPixel(26, 16), Color::Black()));

    camera->GetSceneObject()->Destroy();
    Step();
    // The mask camera is a child of the camera's object, so it goes with it and the reference
    // turns empty.
    EXPECT_FALSE(maskHolder);
}

TEST_F(BloomTest, CompanionFollowsTheSettingAndTheSwitchEvent) {
    const Ref<Lab_FastBloom> bloom = AddFastBloom(false, camera);
    Step();
    // The test never added this component; it comes with the fast bloom.
    ASSERT_TRUE(camera->GetSceneObject()->GetComponent<FastBloomEnable>());
    EXPECT_TRUE(bloom->Enabled());
    struct Case {
        bool setting, isOn, enabled;
    };
    // Bloom is on only when both the setting and the event say so. The event makes the effect look
    // at the setting, so each round changes the setting first and fires afterwards.
    for (auto [setting, isOn, enabled] :
         {Case{true, false, false}, Case{true, true, true}, Case{false, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << setting << " " << isOn);
        ZRRoot::Instance()->setting->enableBloom = setting;
        GameEventService::Fire(EventFastBloomEnable{.isOn = isOn});
        EXPECT_EQ(bloom->Enabled(), enabled);
    }
}

TEST_F(BloomTest, DestroyingOneOfTwoNamesakesLeavesTheOtherFollowing) {
    const Ref<Camera> other = MakePixelCamera();
    // Same name on purpose: if listeners were told apart by name, destroying one object would also
    // silence the other.
    other->GetSceneObject()->SetName(camera->GetSceneObject()->Name());
    AddFastBloom(false, camera);
    const Ref<Lab_FastBloom> staying = AddFastBloom(false, other);
    Step();
    camera->GetSceneObject()->Destroy();
    Step();
    // Off comes first, since the effect starts enabled and an event for on would prove nothing.
    GameEventService::Fire(EventFastBloomEnable{.isOn = false});
    EXPECT_FALSE(staying->Enabled());
    GameEventService::Fire(EventFastBloomEnable{.isOn = true});
    EXPECT_TRUE(staying->Enabled());
}

TEST_F(BloomTest, GaussianBloomGlowsAndCopesWithoutDownSampling) {
    Square();
    const Ref<Bloom> bloom = camera->GetSceneObject()->AddComponent<Bloom>();
    bloom->downSample = 4;
    Step();
    Keep("bloom");
    const Ref<Material> mat = bloom->PostEffectMat();
    EXPECT_NEAR(mat->GetFloat("_BloomIntensity"), 1.0751f, 1e-4f);
    EXPECT_NEAR(mat->GetFloat("_LuminanceThreshold"), 0.8f, 1e-6f);
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::White()));
    EXPECT_GT(ScreenPixel(52, 48).r, 0.03f);
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Black()));

    // Shows the glow without the picture under it, so the middle of the square drops from full
    // white to something in between.
    bloom->Visual = true;
    Step();
    Keep("bloom_alone");
    EXPECT_LT(ScreenPixel(64, 48).r, 0.9f);
    EXPECT_GT(ScreenPixel(64, 48).r, 0.1f);
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Black()));

    bloom->Visual = false;
    // With nothing to scale down by, the picture comes through without bloom: the square stays
    // white and the pixel beside it is black again.
    bloom->downSample = 0;
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::White()));
    EXPECT_TRUE(IsColor(ScreenPixel(52, 48), Color::Black()));
}

}  // namespace
}  // namespace ZR

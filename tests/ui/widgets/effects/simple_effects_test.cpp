/*
 * Puts the simple camera effects through real frames and checks their material values and the
 * pixels on the screen. The first tests use a small effect of their own to show what the base
 * class does on enabling and disabling: it holds an event scope if there is a path, and makes its
 * material when first asked. The others draw flat panels, add an effect to the camera and step.
 * Settings are changed between steps, and the next frame has to show them.
 */
#include "ui/widgets/effects/simple_effects.h"

#include "effects_fixture.h"
#include "events/qv_scope.h"
#include "support/engine/near.h"
#include "ui/widgets/effects/camera_copy.h"

namespace ZR {
namespace {

using namespace engine;
using testing_support::IsColor;

struct EventProbe : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Setting_SwitchBlur> {};

/// An effect that listens in a scope of the path it is given.
class ScopedEffect : public PostEffectsBase {
public:
    std::string path;
    int heard = 0;
    int registered = 0;

protected:
    std::string ScopePath() const override { return path; }
    void registerEvents() override {
        // Counts how often the base class asks for listeners, which tells a fresh registration
        // from one that was kept.
        ++registered;
        mEvtScope->Listen<EventProbe>([this](EventProbe&) { ++heard; });
    }
};

class EffectsTest : public testing_support::EffectsFixture {
protected:
    Ref<Camera> camera = MakePixelCamera();

    template <class T>
    Ref<T> AddEffect() {
        return camera->GetSceneObject()->AddComponent<T>();
    }
};

TEST_F(EffectsTest, ScopeIsHeldOnlyWithAPathAndListensAgainAfterReEnabling) {
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    // While the holder is inactive its components are not enabled, which leaves time to set the
    // path. Otherwise the second effect would be enabled without one.
    holder->SetActive(false);
    const Ref<ScopedEffect> silent = holder->AddComponent<ScopedEffect>();
    const Ref<ScopedEffect> listening = holder->AddComponent<ScopedEffect>();
    listening->path = "globe.effects.Probe";
    holder->SetActive(true);
    EXPECT_EQ(silent->registered, 0);
    EXPECT_EQ(listening->registered, 1);

    listening->SetEnabled(false);
    // Disabling gives up the scope, so this event reaches nobody. After re-enabling, a count of 1
    // rather than 2 also shows that the old listener is not still there beside the new one.
    QVClient::Scope::GameEventService::Fire(EventProbe{});
    EXPECT_EQ(listening->heard, 0);
    listening->SetEnabled(true);
    QVClient::Scope::GameEventService::Fire(EventProbe{});
    EXPECT_EQ(listening->registered, 2);
    EXPECT_EQ(listening->heard, 1);
}

TEST_F(EffectsTest, MaterialIsMadeOnDemandAndAMissingShaderIsLoggedOnEveryRead) {
    // This effect names no shader, so no material can be made. The failure is not remembered: two
    // reads log two errors.
    const Ref<ScopedEffect> nameless = AddEffect<ScopedEffect>();
    EXPECT_FALSE(nameless->PostEffectMat());
    EXPECT_FALSE(nameless->PostEffectMat());
    EXPECT_EQ(TimesLogged("CheckShaderAndCreateMaterial Failed!! Shader is NullShader"), 2);
    TakeErrors();

    const Ref<RadialBlur> blur = AddEffect<RadialBlur>();
    const Ref<Material> made = blur->PostEffectMat();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetShader()->Name(), "Hidden/RadialBlur");
    // A second read returns the same material instead of making another.
    EXPECT_EQ(blur->PostEffectMat(), made);
    // Disabling destroys it; the next enabling makes a fresh one.
    blur->SetEnabled(false);
    // A reference to a destroyed object tests as false, so the old handle shows that the material
    // itself is gone and not merely let go.
    EXPECT_FALSE(made);
    blur->SetEnabled(true);
    EXPECT_TRUE(blur->PostEffectMat());
}

TEST_F(EffectsTest, RadialBlurSmearsTowardsTheCentreByItsStrength) {
    // The bar spans x = 96 to 108, right of the centre at 64. Its light is smeared onto x = 92,
    // four pixels nearer the centre, while x = 102 inside it loses some brightness to the black
    // around.
    Panel({96, 0, 12, 96}, Color::White());
    const Ref<RadialBlur> blur = AddEffect<RadialBlur>();
    Step();
    EXPECT_EQ(blur->PostEffectMat()->GetFloat("_SampleDist"), 1);
    EXPECT_NEAR(blur->PostEffectMat()->GetFloat("_SampleStrength"), 2.2f, 1e-6f);
    Keep("radial_blur");
    EXPECT_GT(ScreenPixel(92, 48).r, 0.1f);
    EXPECT_LT(ScreenPixel(102, 48).r, 0.95f);
    // Nothing is smeared at the centre itself, nor anywhere without strength.
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::Black()));
    blur->SampleStrength = 0;
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(92, 48), Color::Black()));
    EXPECT_TRUE(IsColor(ScreenPixel(102, 48), Color::White()));
    Keep("radial_blur_none");
}

TEST_F(EffectsTest, ColorFadeCoversThePictureByItsValue) {
    Panel({0, 0, 64, 96}, Color::Red());
    const Ref<ColorFadeInOut> fade = AddEffect<ColorFadeInOut>();
    fade->TransitionColor = Color::Blue();
    struct Case {
        float value;
        Color left, right;
    };
    // The colour is mixed in by the value: at 0.5, red and blue give (0.5, 0, 0.5), and black and
    // blue give (0, 0, 0.5). The half case comes last so that the picture kept after the loop
    // shows it.
    for (auto [value, left, right] : {Case{0, Color::Red(), Color::Black()}, Case{1, Color::Blue(), Color::Blue()},
                                      Case{0.5f, {0.5f, 0, 0.5f}, {0, 0, 0.5f}}}) {
        SCOPED_TRACE(value);
        fade->Value = value;
        Step();
        EXPECT_TRUE(IsColor(ScreenPixel(30, 48), left));
        EXPECT_TRUE(IsColor(ScreenPixel(100, 48), right));
    }
    Keep("color_fade_half");
}

TEST_F(EffectsTest, CardMaskIsPickedByCostAndCutsThePicture) {
    Panel({0, 0, 128, 96}, Color::White());
    const Ref<CardOfflineGenMod> card = AddEffect<CardOfflineGenMod>();
    // Two texels across: the left half of the picture gets the given alpha and the right half
    // stays opaque.
    const auto mask = [](float alpha) {
        Ref<PixelTexture> texture = Make<PixelTexture>(2, 1);
        // Without nearest filtering the two alphas would blend across the picture and the sampled
        // pixels would not hold the exact values.
        texture->filter = TextureFilter::Nearest;
        texture->SetPixel(0, 0, {1, 1, 1, alpha});
        texture->SetPixel(1, 0, {1, 1, 1, 1});
        return texture;
    };
    // The masks with cost get alphas 0, 0.25 and 0.5, those without cost 0.5, 0.75 and 1, so the
    // sampled grey tells which array and index were used.
    for (int i = 0; i < 3; ++i) {
        card->alphaMaskArray.push_back(mask(0.25f * static_cast<float>(i)));
        card->alphaMaskNoCostArray.push_back(mask(0.5f + 0.25f * static_cast<float>(i)));
    }
    // A frame drawn before a mask has been picked must pass without trouble.
    Step();
    struct Case {
        int32_t frameType, showCost;
        float alpha;
    };
    // A showCost of 1 takes the array with cost; 0 and 5 both take the other. So {1, 5} reads 0.5
    // + 0.25 = 0.75, and {2, 1} reads 0.25 * 2 = 0.5.
    for (auto [frameType, showCost, alpha] : {Case{2, 0, 1}, Case{2, 1, 0.5f}, Case{1, 5, 0.75f}, Case{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << frameType << " " << showCost);
        card->SetAlphaMask(frameType, showCost);
        Step();
        EXPECT_TRUE(IsColor(ScreenPixel(30, 48), {alpha, alpha, alpha}));
        EXPECT_TRUE(IsColor(ScreenPixel(100, 48), Color::White()));
    }
    Keep("card_mask");

    // There are three masks, so index 3 is one past the end. It is logged, and the left half stays
    // black as in the last case.
    card->SetAlphaMask(3, 1);
    EXPECT_TRUE(TakeError("There is no card mask 3"));
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(30, 48), Color::Black()));
}

TEST_F(EffectsTest, EdgeDetectOutlinesWhereDepthChanges) {
    Panel({0, 0, 128, 96}, Color::Blue(), 50);
    // The green panel stands 50 in front of the blue one and both face the same way, so the
    // outline has to come from depth and not from normals.
    Panel({32, 24, 64, 48}, Color::Green(), 0);
    const Ref<EdgeDetect> edges = AddEffect<EdgeDetect>();
    edges->edgeColor = Color::Red();
    edges->width = 3;
    edges->sensitivityNormals = 2;
    Step();
    EXPECT_TRUE(camera->makesDepthNormals);
    const Ref<Material> mat = edges->PostEffectMat();
    // The sample distance is half the width: 3 / 2 = 1.5. In the sensitivity vector the normals
    // come first, then depth with its default of 1.
    EXPECT_EQ(mat->GetFloat("_SampleDistance"), 1.5f);
    EXPECT_EQ(mat->GetVector("_Sensitivity"), Vec4(2, 1, 0, 0));
    Keep("edge_detect");
    // The first two points lie on the left and a horizontal side of the green panel, which spans
    // 32 to 96 and 24 to 72. The other two are well away from its outline.
    EXPECT_TRUE(IsColor(ScreenPixel(32, 48), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(64, 72), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Blue()));

    // At 1 the picture is replaced by white except for the outline.
    edges->edgesOnly = 1;
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(32, 48), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::White()));
    Keep("edge_detect_only");
}

TEST_F(EffectsTest, CameraCopyFollowsItsTargetBeforeEachRender) {
    const Ref<Camera> followed = SceneObject::Create("Followed")->AddComponent<Camera>();
    followed->GetTransform()->SetPosition({1, 2, 3});
    followed->fieldOfView = 40;
    const Ref<SceneObject> holder = SceneObject::Create("Copy");
    // A scale other than 1 shows whether the copy leaves the transform alone without a target, and
    // takes the target's scale of 1 once it has one.
    holder->GetTransform()->SetLocalScale({2, 2, 2});
    const Ref<Camera> copying = holder->AddComponent<Camera>();
    const Ref<CameraCopy> copy = holder->AddComponent<CameraCopy>();
    Step();
    EXPECT_EQ(copying->fieldOfView, 60);
    EXPECT_EQ(holder->GetTransform()->LocalScale(), Vec3(2, 2, 2));

    copy->FollowTarget = followed;
    Step();
    EXPECT_EQ(copying->fieldOfView, 40);
    EXPECT_EQ(holder->GetTransform()->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(holder->GetTransform()->LocalScale(), Vec3(1, 1, 1));
    // Changed after the first copy, so a copy made once, when the target was set, would not be
    // enough.
    followed->fieldOfView = 70;
    followed->nearPlane = 1;
    Step();
    EXPECT_EQ(copying->fieldOfView, 70);
    EXPECT_EQ(copying->nearPlane, 1);
    EXPECT_EQ(copying->Projection(), followed->Projection());
}

}  // namespace
}  // namespace ZR

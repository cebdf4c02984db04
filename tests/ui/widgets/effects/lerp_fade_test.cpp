/*
 * Follows the _Cutoff that the fade writes to the property blocks of the renderers below its
 * object, where 1 is fully shown and 0 fully cut away. Two panels hang under one role, so a fade
 * has to reach both. The tests start fades and step frames, checking the fixed rate, the exact end
 * value and the turn from one direction to the other.
 */
#include "ui/widgets/effects/lerp_fade.h"

#include "effects_fixture.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/time/clock.h"

namespace ZR {
namespace {

using namespace engine;

class LerpFadeTest : public testing_support::EffectsFixture {
protected:
    // The role and both panels are member initialisers, so they exist before this body runs.
    LerpFadeTest() {
        MakePixelCamera();
        for (const Ref<MeshRenderer>& part : {body, head}) {
            part->SetSharedMaterial(Make<Material>(Shader::Find("Character/Battle")));
            part->GetTransform()->SetParent(role->GetTransform());
        }
        fade = role->AddComponent<LerpFade>();
    }

    static float Cutoff(const Ref<MeshRenderer>& renderer) {
        const Ref<PropertyBlock> block = Make<PropertyBlock>();
        renderer->GetPropertyBlock(block);
        return block->GetFloat("_Cutoff");
    }

    // Hides the fixture's own Step, which is why the tests call EngineFixture::Step to advance
    // frames.
    static float Step() { return static_cast<float>(Clock::FixedDeltaTime()); }

    Ref<SceneObject> role = SceneObject::Create("Role");
    Ref<MeshRenderer> body = Panel({0, 0, 64, 96}, Color::White());
    Ref<MeshRenderer> head = Panel({64, 0, 64, 96}, Color::White());
    Ref<LerpFade> fade;
};

TEST_F(LerpFadeTest, FadeOutFallsOneFixedStepAFrameAndEndsExactlyOnItsTarget) {
    EngineFixture::Step();
    EXPECT_EQ(Cutoff(body), 1);
    fade->SetAlpha(1);
    fade->FadeOut(0, 1);
    EXPECT_TRUE(fade->isFadeOut);
    EngineFixture::Step();
    EXPECT_NEAR(Cutoff(body), 1 - Step(), 1e-5f);
    EngineFixture::Step(9);
    EXPECT_NEAR(Cutoff(head), 1 - 10 * Step(), 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return Cutoff(body) < 1e-3f; }, 200));
    // Repeated subtraction can stop just short of 0; one more frame has to land on it exactly.
    EngineFixture::Step();
    EXPECT_EQ(Cutoff(body), 0);
    EXPECT_EQ(Cutoff(head), 0);
}

TEST_F(LerpFadeTest, EveryFadeInEndsFullyShown) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fade->SetAlpha(1);
        fade->FadeOut(0, 0.1f);
        // A fade of 0.1 seconds takes about five frames, so ten leave it finished.
        EngineFixture::Step(10);
        EXPECT_EQ(Cutoff(body), 0);
        fade->SetAlpha(0);
        fade->FadeIn(0, 0.1f);
        EXPECT_FALSE(fade->isFadeOut);
        EngineFixture::Step(10);
        EXPECT_EQ(Cutoff(body), 1);
    }
}

TEST_F(LerpFadeTest, FadeInDuringAFadeOutTurnsBackFromWhereItIs) {
    fade->FadeOut(0, 1);
    EngineFixture::Step(25);
    const float halfway = Cutoff(body);
    EXPECT_NEAR(halfway, 0.5f, 0.02f);
    fade->FadeIn(0, 1);
    EngineFixture::Step();
    EXPECT_NEAR(Cutoff(body), halfway + Step(), 1e-4f);
    // Asking again while already fading in neither restarts the fade nor doubles its speed.
    fade->FadeIn(0, 1);
    EngineFixture::Step();
    EXPECT_NEAR(Cutoff(body), halfway + 2 * Step(), 1e-4f);
}

TEST_F(LerpFadeTest, DestroyedRenderersAreSkippedAndTheRestAreCut) {
    // The fade was added while the head still existed, so it must cope with a renderer that has
    // since gone.
    head->DestroyNow();
    fade->SetAlpha(0.5f);
    EXPECT_EQ(Cutoff(body), 0.5f);
    fade->FadeOut(0.5f, 0.1f);
    EngineFixture::Step(10);
    Keep("lerp_fade_half");
    EXPECT_EQ(Cutoff(body), 0.5f);
}

}  // namespace
}  // namespace ZR

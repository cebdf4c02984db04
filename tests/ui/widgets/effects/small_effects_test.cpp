/*
 * Covers the battle shadow, the particle scaler, the character shader, the scale pulse and the
 * curved flight of an effect across a canvas. The shadow publishes its values as graphics globals,
 * which the character shader then reads, so those tests step frames and look at globals or pixels.
 * The pulse and the flight are timed, and their tests step set numbers of seconds and compare
 * transforms. The flight tests share a fixture whose camera maps canvas units to screen pixels one
 * to one.
 */
#include "core/app/battle_game_phase.h"
#include "effects_fixture.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "support/engine/near.h"
#include "ui/widgets/effects/effect_scale.h"
#include "ui/widgets/effects/efx_curve.h"
#include "ui/widgets/effects/particle_scaler.h"
#include "ui/widgets/effects/shadow_component.h"

namespace ZR {
namespace {

using namespace engine;

class SmallEffectsTest : public testing_support::EffectsFixture {
protected:
    static Vec4 Global(std::string_view name) { return Graphics::Globals()->GetVector(name); }
};

TEST_F(SmallEffectsTest, ShadowPublishesWhileEnabledAndOnlyTheFirstIsKept) {
    const Ref<ShadowComponent> shadow = Spawn<ShadowComponent>();
    // A quarter turn about y takes the forward direction (0, 0, 1) to (1, 0, 0). It is told apart
    // from its second turn below, which an unrotated light could not show.
    shadow->GetTransform()->SetEulerAngles({0, 90, 0});
    Step();
    EXPECT_EQ(Graphics::Globals()->GetColor("_G_Battle_Shadow_Color"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Global("_G_Battle_Shadow_FadeParam"), Vec4(0, 4, 0, 0));
    // The forward direction goes through the object's rotation once more: (1, 0, 0) turns to (0, 0, -1).
    const Vec4 lit = Global("_G_Battle_Shadow_LitDir");
    EXPECT_TRUE(testing_support::Near(Vec3(lit.x, lit.y, lit.z), Vec3(0, 0, -1)));
    EXPECT_EQ(lit.w, 0);

    const Ref<ShadowComponent> second = Spawn<ShadowComponent>();
    second->shadowColor = Color::Red();
    // Fetched before the step, because the second component is gone after it and can no longer be
    // asked for its object. The whole object goes, not just the component.
    const Ref<SceneObject> secondObject = second->GetSceneObject();
    Step();
    EXPECT_FALSE(secondObject);
    // The first shadow must still be the one that publishes after the second has been turned away.
    shadow->FadeStart = 2;
    Step();
    EXPECT_EQ(Global("_G_Battle_Shadow_FadeParam"), Vec4(2, 4, 0, 0));

    shadow->SetEnabled(false);
    // A value set while disabled must not come through; the globals keep what was last published.
    shadow->FadeExp = 9;
    Step();
    EXPECT_EQ(Global("_G_Battle_Shadow_FadeParam"), Vec4(2, 4, 0, 0));

    // Once the first is gone, another may take its place.
    shadow->GetSceneObject()->Destroy();
    // Destroy takes effect with the frame, so the step has to come before the third shadow is
    // spawned, or that one would find the first still in place.
    Step();
    const Ref<ShadowComponent> third = Spawn<ShadowComponent>();
    third->FadeExp = 6;
    Step();
    EXPECT_EQ(Global("_G_Battle_Shadow_FadeParam"), Vec4(0, 6, 0, 0));
}

TEST_F(SmallEffectsTest, BattleSwitchesTheLightsShadowWithTheSetting) {
    const Ref<BattleGamePhase> battle = Make<BattleGamePhase>("Battle");
    // There is no light in the scene yet, and the call has to get by without one.
    battle->_setCharEffect(true);
    // The battle gets no reference to the light, so it must look it up, and it must find it again
    // after having switched it off.
    const Ref<ShadowComponent> shadow = SceneObject::Create("RealTimeShadowLight")->AddComponent<ShadowComponent>();
    battle->_setCharEffect(false);
    EXPECT_FALSE(shadow->Enabled());
    battle->_setCharEffect(true);
    EXPECT_TRUE(shadow->Enabled());
}

TEST_F(SmallEffectsTest, ParticleScalerScalesRecordedLifetimesAndActiveTrails) {
    const Ref<SceneObject> effect = SceneObject::Create("Effect");
    const auto system = [&](float lifetime, bool active) {
        const Ref<SceneObject> child = SceneObject::Create("System", effect);
        const Ref<ParticleSystem> made = child->AddComponent<ParticleSystem>();
        made->SetStartLifetime(lifetime);
        child->SetActive(active);
        return made;
    };
    const Ref<ParticleSystem> shown = system(1.5f, true);
    // A system on an inactive object is scaled like the rest, unlike an inactive trail.
    const Ref<ParticleSystem> hidden = system(0.5f, false);
    const Ref<TrailRenderer> trail = SceneObject::Create("Trail", effect)->AddComponent<TrailRenderer>();
    const Ref<SceneObject> hiddenTrailObject = SceneObject::Create("HiddenTrail", effect);
    const Ref<TrailRenderer> hiddenTrail = hiddenTrailObject->AddComponent<TrailRenderer>();
    hiddenTrailObject->SetActive(false);
    const Ref<ParticleScaler> scaler = effect->AddComponent<ParticleScaler>();

    scaler->StartLifeSystems(2);
    // 1.5 * 2 = 3 and 0.5 * 2 = 1.
    EXPECT_EQ(shown->StartLifetime(), 3);
    EXPECT_EQ(hidden->StartLifetime(), 1);
    scaler->StartLifeSystems(0.5f);
    // The factor applies to the recorded 1.5 and not to the current 3, which would give 1.5. Calls
    // therefore do not build up on one another.
    EXPECT_EQ(shown->StartLifetime(), 0.75f);
    // One added since keeps its own.
    const Ref<ParticleSystem> later = system(4, true);
    scaler->StartLifeSystems(2);
    EXPECT_EQ(later->StartLifetime(), 4);

    scaler->ScaleTrailRenderers(3);
    // Trails start at a width of 0.1, so a factor of 3 gives 0.3. The trail on the inactive object
    // keeps 0.1.
    EXPECT_NEAR(trail->startWidth, 0.3f, 1e-6f);
    EXPECT_NEAR(trail->endWidth, 0.3f, 1e-6f);
    EXPECT_EQ(hiddenTrail->startWidth, 0.1f);
    scaler->ScaleShurikenSystems(5);
    scaler->ScaleLegacySystems(5);
    // Neither of the last two calls touches the lifetime: it is still 1.5 * 2 from the latest
    // StartLifeSystems.
    EXPECT_EQ(shown->StartLifetime(), 3);
}

TEST_F(SmallEffectsTest, CharacterShaderCutsAwayByItsCutoffAndShadesAwayFromTheLight) {
    MakePixelCamera(Color::Black());
    const Ref<MeshRenderer> role = Panel({0, 0, 128, 96}, Color::White());
    role->SetSharedMaterial(Make<Material>(Shader::Find("Character/Battle")));
    // Gives the share of screen pixels where the panel shows, counting those whose green is above
    // 0.1. The background is black and adds nothing.
    const auto shown = [] {
        const Bitmap pixels = ScreenPixels();
        int white = 0;
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) white += pixels.Pixel(x, y).g > 0.1f;
        }
        return static_cast<float>(white) / static_cast<float>(pixels.Width() * pixels.Height());
    };
    struct Case {
        float cutoff, least, most;
    };
    // A cutoff of 1 must show the whole panel and 0 none of it. At 0.5 roughly half the pixels may
    // remain, as the pattern need not split evenly. That case runs last so the picture kept below
    // shows it.
    for (auto [cutoff, least, most] : {Case{1, 1, 1}, Case{0, 0, 0}, Case{0.5f, 0.4f, 0.6f}}) {
        SCOPED_TRACE(cutoff);
        role->SharedMaterial()->SetFloat("_Cutoff", cutoff);
        Step();
        EXPECT_GE(shown(), least);
        EXPECT_LE(shown(), most);
    }
    Keep("character_half_cut");

    // The quad faces the camera, -z. The light's direction is turned twice by its rotation, so a quarter turn makes it
    // shine along -z, onto the quad's back, which leaves the front wholly in shadow.
    role->SharedMaterial()->SetFloat("_Cutoff", 1);
    const Ref<ShadowComponent> shadow = Spawn<ShadowComponent>();
    // With a red shadow on a white panel, shade shows as red that stays while green all but
    // vanishes.
    shadow->shadowColor = Color::Red();
    shadow->GetTransform()->SetEulerAngles({0, 90, 0});
    Step(2);
    Keep("character_shaded");
    const Color shaded = ScreenPixel(64, 48);
    EXPECT_GT(shaded.r, 0.1f);
    EXPECT_LT(shaded.g, 0.02f);
}

TEST_F(SmallEffectsTest, ScalePulseGrowsRestsAndShrinksBackToItsStartScale) {
    const Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
    target->SetLocalScale({2, 2, 2});
    const Ref<EffectScale> pulse = Spawn<EffectScale>();
    // Playing without a target must do no harm; the target is set right after.
    pulse->Play();
    pulse->target = target;
    pulse->timeStart = 0.5f;
    pulse->timeStop = 0.25f;
    pulse->timeEnd = 0.5f;
    pulse->toScale = 3;
    // The pulse has to see the target at scale 2 before the next line changes it.
    Step();
    // This change must not count: the pulse ends at 2, the scale seen earlier, not at the 1 found
    // when Play is called again.
    target->SetLocalScale({1, 1, 1});
    pulse->Play();
    // The pulse grows until 0.5 seconds, rests until 0.75 and shrinks until 1.25. The checks fall
    // at 0.5, 0.7, 1.0 and 1.5, so they meet the peak, the rest, the middle of the shrinking and
    // the time after the end.
    StepSeconds(0.5);
    EXPECT_TRUE(testing_support::Near(target->LocalScale(), {3, 3, 3}));
    StepSeconds(0.2);
    EXPECT_TRUE(testing_support::Near(target->LocalScale(), {3, 3, 3}));
    StepSeconds(0.3);
    const float shrinking = target->LocalScale().x;
    EXPECT_LT(shrinking, 3);
    EXPECT_GT(shrinking, 2);
    StepSeconds(0.5);
    // Back to the scale that it had when the pulse started.
    EXPECT_TRUE(testing_support::Near(target->LocalScale(), {2, 2, 2}));
}

class EfxCurveTest : public testing_support::EffectsFixture {
protected:
    EfxCurveTest() {
        // Half the screen's height of 96. With the camera over (64, 48), a canvas point (x, y, 0)
        // lies on pixel (x, y) once a test makes the camera orthographic.
        uiCamera->orthographicSize = 48;
        uiCamera->GetTransform()->SetPosition({64, 48, -10});
        // The effect waits inactive, so a test can see that starting a flight activates it.
        curve->GetSceneObject()->SetActive(false);
    }

    /// A flight on the canvas, from a point of the screen.
    void Fly(Vec2 from, Vec2 to, float speed, bool destroy = false) {
        // Equal bounds leave nothing to chance in the drawn speed.
        curve->MinSpeed = curve->MaxSpeed = speed;
        curve->StartTask({Vec3(from, 0), nullptr}, {Vec3(to, 0), uiCamera, canvas}, [this] { ++finished; }, destroy);
    }

    Vec3 Where() const { return curve->GetTransform()->Position(); }

    /// The canvas lies in the plane z = 0, and its camera sees it pixel for pixel.
    Ref<Camera> uiCamera = SceneObject::Create("UICamera")->AddComponent<Camera>();
    Ref<Transform> canvas = SceneObject::Create("Canvas")->GetTransform();
    Ref<EfxCurve> curve = Spawn<EfxCurve>();
    int finished = 0;
};

TEST_F(EfxCurveTest, FlightEndsWithItsLifetimeWhetherItHasArrivedOrNot) {
    uiCamera->orthographic = true;
    curve->DurationTime = 1;
    // The way is 300 long and would take 3 seconds at this speed, but the lifetime is 1.
    Fly({10, 10}, {310, 10}, 100);
    EXPECT_TRUE(curve->GetSceneObject()->IsActive());
    EXPECT_TRUE(testing_support::Near(Where(), Vec3(10, 10, 0)));
    StepSeconds(0.5);
    // The movement lags one frame behind the clock, hence the subtracted frame time.
    EXPECT_NEAR(Where().x, 10 + 100 * (0.5f - static_cast<float>(kFrameTime)), 1e-3f);
    EXPECT_EQ(finished, 0);
    StepSeconds(0.5);
    // The lifetime is measured before each frame's time is added.
    EXPECT_EQ(finished, 0);
    Step();
    EXPECT_EQ(finished, 1);
    // Without the destroy flag the object is merely deactivated and can fly again, as it does
    // next.
    EXPECT_FALSE(curve->GetSceneObject()->IsActive());
    EXPECT_LT(Where().x, 310);

    // One that arrives early waits at the target, with its follow-up shown, until its time is up.
    curve->postEfx = SceneObject::Create("Burst");
    // The way is 50 long, from sides of 30 and 40, so at speed 200 it is covered in a quarter of a
    // second, well before the check at half a second.
    Fly({10, 10}, {40, 50}, 200, true);
    EXPECT_FALSE(curve->postEfx->IsActive());
    StepSeconds(0.5);
    EXPECT_TRUE(testing_support::Near(Where(), Vec3(40, 50, 0)));
    EXPECT_TRUE(curve->postEfx->IsActive());
    // Arriving does not call back; that waits for the lifetime.
    EXPECT_EQ(finished, 1);
    // Held apart from the curve, so it can still be tested once the flight has destroyed its
    // object.
    const Ref<SceneObject> flown = curve->GetSceneObject();
    StepSeconds(0.5);
    Step();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(flown);
}

TEST_F(EfxCurveTest, OffsetCurvesBendThePathSideways) {
    uiCamera->orthographic = true;
    curve->minOffset.AddKey({0, 0});
    curve->minOffset.AddKey({1, 20});
    // Equal curves make the offset drawn between them certain.
    curve->maxOffset = curve->minOffset;
    Fly({0, 10}, {100, 10}, 50);
    // One second at speed 50 covers half of the 100. The offset of 10 then points along -y and
    // takes the path from y = 10 to 0.
    StepSeconds(1);
    // Halfway the offset is 10, along the cross product of the heading (1, 0, 0) and the canvas's forward (0, 0, 1).
    EXPECT_TRUE(testing_support::Near(Where(), Vec3(50 - 50 * static_cast<float>(kFrameTime), 0, 0), 0.3f));
}

TEST_F(EfxCurveTest, RestartDropsTheEarlierCallbackAndDisablingStopsTheFlight) {
    uiCamera->orthographic = true;
    Fly({10, 10}, {110, 10}, 50);
    Step(2);
    int replaced = 0;
    // Starts over in mid-flight: the position jumps at once to the new start. The way of 70 would
    // take 1.4 seconds at speed 50, so it is the lifetime that ends the flight within the 1.1
    // seconds stepped.
    curve->StartTask({{60, 80, 0}, nullptr}, {{60, 10, 0}, uiCamera, canvas}, [&] { ++replaced; }, false);
    EXPECT_TRUE(testing_support::Near(Where(), Vec3(60, 80, 0)));
    StepSeconds(1.1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(replaced, 1);

    Fly({10, 10}, {110, 10}, 50);
    Step(2);
    curve->SetEnabled(false);
    // Enabling again must not resume the flight: the position holds and the callback stays silent
    // for two seconds.
    curve->SetEnabled(true);
    const Vec3 stopped = Where();
    StepSeconds(2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Where(), stopped);
}

TEST_F(EfxCurveTest, StartIsProjectedOntoTheCanvasThroughBothCameras) {
    const Ref<Camera> world = SceneObject::Create("World")->AddComponent<Camera>();
    world->orthographic = true;
    world->orthographicSize = 1;
    // The world origin lies straight ahead of this camera and so in the middle of its view.
    world->GetTransform()->SetPosition({0, 0, -5});
    uiCamera->orthographic = true;
    // Moving the canvas off z = 0 shows that the start is placed in the canvas's plane and does
    // not keep the z of the world point.
    canvas->SetPosition({0, 0, 3});
    // The centre of the world camera's view is the centre of the screen, which the canvas camera sees at (64, 48).
    curve->StartTask({{0, 0, 0}, world}, {{64, 90, 3}, uiCamera, canvas}, nullptr, false);
    EXPECT_TRUE(testing_support::Near(Where(), Vec3(64, 48, 3), 0.01f));

    // A view that runs along the canvas meets it nowhere, so the flight starts at the origin, in the target's plane.
    uiCamera->GetTransform()->SetEulerAngles({0, 90, 0});
    curve->StartTask({{0, 0, 0}, world}, {{64, 90, 3}, uiCamera, canvas}, nullptr, false);
    EXPECT_TRUE(testing_support::Near(Where(), Vec3(0, 0, 3)));

    // Without a canvas there is no plane to project onto, so the call reports an error.
    curve->StartTask({{0, 0, 0}, world}, {{64, 90, 3}, uiCamera, nullptr}, nullptr, false);
    EXPECT_TRUE(TakeError("has no canvas to fly to"));
}

TEST_F(EfxCurveTest, SpeedIsDrawnFromItsRangeAndAFlightOntoItsTargetArrivesAtOnce) {
    uiCamera->orthographic = true;
    curve->MinSpeed = 100;
    curve->MaxSpeed = 155;
    curve->StartTask({{10, 10, 0}, nullptr}, {{410, 10, 0}, uiCamera, canvas}, nullptr, false);
    // Uses up the first frame, which brings no movement, so that the second that follows is one of
    // full flight.
    Step();
    StepSeconds(1);
    // The target is 400 away, more than the 155 that the top speed covers in a second, so arriving
    // cannot cut the measurement short.
    const float speed = (Where().x - 10) / static_cast<float>(1 + 0.0);
    // The slack of 2 allows for movement that falls a frame short.
    EXPECT_GE(speed, 100 - 2);
    EXPECT_LE(speed, 155);

    curve->postEfx = SceneObject::Create("Burst");
    // Start and target coincide, so there is no direction or distance to work with. The flight
    // must still give a usable position and show its follow-up after one frame.
    Fly({20, 20}, {20, 20}, 100);
    EXPECT_TRUE(curve->GetSceneObject()->IsActive());
    EXPECT_TRUE(curve->IsActiveAndEnabled());
    Step();
    EXPECT_TRUE(testing_support::Near(Where(), Vec3(20, 20, 0)));
    EXPECT_TRUE(curve->postEfx->IsActive());
}

}  // namespace
}  // namespace ZR

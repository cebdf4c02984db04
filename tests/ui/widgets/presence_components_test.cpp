/*
 * Checks small components that fade, tilt, aim, face the camera or remove their object over time.
 * Each test builds bare scene objects, sets public fields to reach a chosen state, advances frames
 * and compares the result with a value worked out by hand. Where a frame's own update would blur
 * the numbers, the component is disabled and its update method is called directly. Simulated input
 * has to be set before the step that makes it readable, and destroyed objects are looked at only
 * after a further step.
 */
#include <gmock/gmock.h>

#include "engine/input/input_feed.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "support/engine/math_checks.h"
#include "support/game/game_fixture.h"
#include "ui/widgets/acceleration_2d.h"
#include "ui/widgets/auto_destroy.h"
#include "ui/widgets/face_to_camera.h"
#include "ui/widgets/fade_lerper.h"
#include "ui/widgets/look_at.h"

namespace ZR::Framework {
namespace {

using testing::ElementsAre;
using testing_support::IsNear;

class PresenceComponentsTest : public testing_support::GameFixture {
protected:
    /// The event lines of a lerper: "start:0", "end:1".
    std::shared_ptr<std::vector<std::string>> Watch(const Ref<FadeLerper>& lerper) {
        // Both handlers hold a share of the list, so it stays valid for as long as the lerper can
        // fire, even if the caller lets go of it.
        auto lines = std::make_shared<std::vector<std::string>>();
        lerper->onFadeStart += [lines](bool in) { lines->push_back(std::string("start:") + (in ? "1" : "0")); };
        lerper->onFadeFinished += [lines](bool in) { lines->push_back(std::string("end:") + (in ? "1" : "0")); };
        return lines;
    }

    Ref<engine::Camera> MainCamera(Vec3 position) {
        const Ref<SceneObject> object = SceneObject::Create("Main Camera");
        // Components that look for the main camera go by this tag, not by the object's name.
        object->SetTag(engine::Camera::kMainTag);
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<engine::Camera>();
    }
};

TEST_F(PresenceComponentsTest, AFadeStepsToItsEndValueAndReversesFromWhereItIs) {
    const Ref<FadeLerper> lerper = SceneObject::Create("Role")->AddComponent<FadeLerper>();
    const auto lines = Watch(lerper);
    EXPECT_FALSE(lerper->IsFading());
    lerper->UpdateFade(0.25f);  // idle: nothing
    EXPECT_TRUE(lines->empty());
    // Fading out runs from 1 down to 0.3 in one second, so each quarter takes off 0.7 * 0.25 =
    // 0.175.
    lerper->FadeOut();
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        lerper->UpdateFade(0.25f);
        seen.push_back(lerper->fade);
    }
    EXPECT_THAT(seen, testing::Pointwise(testing::FloatNear(1e-5f), {0.825f, 0.65f, 0.475f, 0.3f}));
    EXPECT_THAT(*lines, ElementsAre("start:0", "end:0"));
    EXPECT_FALSE(lerper->IsFading());

    // Turned round a quarter into a fade-out: three quarters of the way in already.
    lines->clear();
    lerper->FadeOut();
    lerper->UpdateFade(0.25f);
    // Reversing mirrors the elapsed time, 1 - 0.25 = 0.75, so one more quarter completes it. No
    // second start is reported, and the end carries the new direction.
    lerper->FadeIn();
    EXPECT_FLOAT_EQ(lerper->fadeElapsedTime, 0.75f);
    lerper->UpdateFade(0.25f);
    EXPECT_FLOAT_EQ(lerper->fade, 1);
    EXPECT_THAT(*lines, ElementsAre("start:0", "end:1"));

    // A faster blend overshoots until the time is up.
    lerper->lerpScale = 2;
    lerper->FadeOut();
    // The blend is not clamped: 0.75 * 2 = 1.5, and 1 - 0.7 * 1.5 = -0.05. When the second is up
    // the value is set to exactly 0.3.
    lerper->UpdateFade(0.75f);
    EXPECT_NEAR(lerper->fade, -0.05f, 1e-5f);
    lerper->UpdateFade(0.25f);
    EXPECT_FLOAT_EQ(lerper->fade, 0.3f);

    // Sets the state directly, without starting a fade.
    lerper->SetFadeIn(true);
    EXPECT_FALSE(lerper->IsFading());
    EXPECT_FLOAT_EQ(FadeLerper::Lerp(1, 3, 1.5f), 4);
}

TEST_F(PresenceComponentsTest, AFadeTicksByItselfOnlyWhenAsked) {
    const Ref<FadeLerper> lerper = SceneObject::Create("Role")->AddComponent<FadeLerper>();
    lerper->FadeOut();
    // EnableTick is off by default, so a fade that has been started still waits for someone to
    // call UpdateFade.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(lerper->fade, 1);
    lerper->EnableTick = true;
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(lerper->fade, 0.3f);
    EXPECT_FALSE(lerper->IsFading());
}

TEST_F(PresenceComponentsTest, TiltMovesTheTargetOnlyBeyondTheTremor) {
    engine::InputFeed::SetAcceleration({0, 0, -1});
    Step();
    const Ref<Acceleration2D> tilt = SceneObject::Create("Picture")->AddComponent<Acceleration2D>();
    // Stepped by hand, one fixed step for each reading.
    tilt->SetEnabled(false);
    // Following, so that the target is not pulled back to the resting position within the step.
    tilt->started = true;
    const float dt = engine::Clock::FixedDeltaTime();
    const auto stepWith = [&](Vec3 reading) {
        engine::InputFeed::SetAcceleration(reading);
        // The frame takes in the new reading first; the update called after it then sees exactly
        // that reading.
        Step();
        tilt->OnFixedUpdate();
    };
    stepWith({0.05f, 0.05f, -1});
    EXPECT_EQ(tilt->delta, Vec3{});
    // The target moves by speed times the fixed step, here exactly dt, and not in proportion to
    // the 0.2 of tilt. The reading that caused the move becomes the new reference.
    stepWith({0.2f, 0.05f, -1});
    EXPECT_FLOAT_EQ(tilt->delta.x, dt);
    EXPECT_FLOAT_EQ(tilt->lastAcc.x, 0.2f);
    const float afterOne = tilt->delta.x;
    stepWith({0.25f, 0.05f, -1});  // a new reference: 0.05 more is tremor again
    EXPECT_FLOAT_EQ(tilt->delta.x, afterOne);

    // Both axes at once: an input of length 1.
    const Vec3 before = tilt->delta;
    // The reading's y drives the target's z. The direction is normalized, so a diagonal tilt is no
    // faster than a straight one: each axis gets dt / sqrt(2).
    stepWith({0.5f, 0.3f, -1});
    EXPECT_NEAR(tilt->delta.x - before.x, dt * 0.70710678f, 1e-5f);
    EXPECT_NEAR(tilt->delta.z - before.z, dt * 0.70710678f, 1e-5f);

    // At this speed a single step would carry the target far past the edge, which shows that delta
    // is held at 1.
    tilt->speed = 1000;
    stepWith({0.8f, 0.3f, -1});
    EXPECT_FLOAT_EQ(tilt->delta.x, 1);
}

TEST_F(PresenceComponentsTest, TiltSettlesAfterASecondOfFollowingAndThenDriftsBack) {
    const Ref<Acceleration2D> tilt = SceneObject::Create("Picture")->AddComponent<Acceleration2D>();
    tilt->SetEnabled(false);
    Step();
    tilt->started = true;
    // Already beyond the second of following, so the next update has to end it and start the
    // settling motion.
    tilt->startedElapsed = 2;
    tilt->delta = {0.05f, 0, 0};
    tilt->OnFixedUpdate();
    EXPECT_FALSE(tilt->started);
    EXPECT_TRUE(tilt->handler.IsRunning());
    // The settling runs on although the component is disabled, and brings the shown position
    // exactly onto the target.
    StepSeconds(0.35);
    EXPECT_FALSE(tilt->handler.IsRunning());
    EXPECT_EQ(tilt->lerpVec, tilt->delta);

    // At rest both positions shrink by a fifth of themselves each second.
    tilt->lerpVec = tilt->delta = {0.05f, 0, -0.05f};
    // One step keeps 1 - 0.2 * dt of each position. Both start equal and must stay exactly equal.
    tilt->OnFixedUpdate();
    const float kept = 1 - 0.2f * engine::Clock::FixedDeltaTime();
    EXPECT_TRUE(IsNear(tilt->lerpVec, Vec3{0.05f, 0, -0.05f} * kept));
    EXPECT_EQ(tilt->delta, tilt->lerpVec);
}

TEST_F(PresenceComponentsTest, LookingAtThePointer) {
    const Ref<engine::Camera> camera = MainCamera({0, 0, 0});
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    const Ref<LookAt> look = eye->AddComponent<LookAt>();
    look->testFromMouse = true;
    engine::InputFeed::MoveMouse({200, 100});
    Step();
    // Each frame closes 0.0751 of the gap that is left. From zero, two frames leave 0.9249 *
    // 0.9249 of it, so about 0.145 of the way is covered.
    const Vec3 pointer = camera->ScreenToWorld({200, 100, 0});
    EXPECT_TRUE(IsNear(look->_pos, pointer * 0.0751f, 1e-3f));
    Step();
    EXPECT_TRUE(IsNear(look->_pos, pointer * (1 - 0.9249f * 0.9249f), 1e-3f));

    // Seen from above, towards the target.
    look->testFromMouse = false;
    // Without this the authored correction angles would be added to the result.
    look->fixDir = {};
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({5, 0, 0});
    look->target = target->GetTransform();
    look->RotateToMouse();
    EXPECT_TRUE(IsNear(eye->GetTransform()->LocalRotation(), Quat::FromEuler(180, 0, 0)));
}

TEST_F(PresenceComponentsTest, AnEffectIsDestroyedWhenItsTimeIsUpOrItsParticlesAreGone) {
    std::vector<std::string> gone;
    const auto note = [&gone](Ref<SceneObject> object) { gone.push_back(object->Name()); };

    const Ref<SceneObject> timed = SceneObject::Create("Timed");
    timed->AddComponent<AutoDestroy>()->Set(0.5f, note);
    // 0.4 seconds is short of the 0.5 limit; the next 0.2 passes it.
    StepSeconds(0.4);
    EXPECT_TRUE(timed);
    StepSeconds(0.2);
    EXPECT_FALSE(timed);

    const Ref<SceneObject> empty = SceneObject::Create("Empty");
    SceneObject::Create("Sparks", empty)->AddComponent<engine::ParticleSystem>()->Stop();
    const Ref<AutoDestroy> waiting = empty->AddComponent<AutoDestroy>();
    // The limit of 10 seconds is far off, so only the stopped particle system, found on the child,
    // can end this object within two frames.
    waiting->shutDown = true;
    waiting->Set(10, note);
    EXPECT_EQ(waiting->particleSystems.size(), 1u);
    Step(2);
    EXPECT_FALSE(empty);

    const Ref<SceneObject> cut = SceneObject::Create("Cut");
    const Ref<AutoDestroy> now = cut->AddComponent<AutoDestroy>();
    now->Set(10);
    // Clears the countdown at once, while the object itself goes with the next step. No callback
    // was given, so "Cut" is missing from the notes.
    now->DoDestroy();
    EXPECT_FALSE(now->startDestory);
    Step();
    EXPECT_FALSE(cut);
    EXPECT_THAT(gone, ElementsAre("Timed", "Empty"));
}

TEST_F(PresenceComponentsTest, FacingTheCamera) {
    const Ref<engine::Camera> camera = MainCamera({0, 10, -10});
    camera->GetTransform()->SetRotation(Quat::FromEuler(45, 30, 0));
    const Ref<SceneObject> card = SceneObject::Create("Card");
    card->AddComponent<FaceToCamera>();
    Step();
    EXPECT_TRUE(IsNear(card->GetTransform()->Rotation(), camera->GetTransform()->Rotation()));

    // Beside the camera's height, turning only about the vertical.
    const Ref<SceneObject> flag = SceneObject::Create("Flag");
    const Ref<FaceToCameraBySide> side = flag->AddComponent<FaceToCameraBySide>();
    Step();
    EXPECT_TRUE(IsNear(flag->GetTransform()->Rotation(), Quat::Identity()));  // no camera yet
    // Only the camera's position matters here. From (0, 10, -10) the height is ignored, leaving a
    // card that stands upright and faces along -z, untouched by the camera's own pitch and yaw.
    side->SetCamera(true);
    Step();
    EXPECT_TRUE(IsNear(flag->GetTransform()->Up(), Vec3::Up()));
    EXPECT_TRUE(IsNear(flag->GetTransform()->Forward(), Vec3::Back()));

    // Looking at a target, then corrected by the authored angles.
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    const Ref<LookAt> look = eye->AddComponent<LookAt>();
    look->fixDir = {};
    // A frame without a target must pass without trouble.
    Step();
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({5, 0, 0});
    look->target = target->GetTransform();
    Step();
    EXPECT_TRUE(IsNear(eye->GetTransform()->Forward(), Vec3::Right()));
    // The correction is in radians: a quarter turn about the vertical takes the forward direction
    // from +x to -z.
    look->fixDir = {0, engine::Math::Pi / 2, 0};
    Step();
    EXPECT_TRUE(IsNear(eye->GetTransform()->Forward(), Vec3::Back(), 1e-3f));
}

}  // namespace
}  // namespace ZR::Framework

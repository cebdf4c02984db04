/*
 * Checks tweens that move, turn and scale a transform, or change any property given by a getter
 * and a setter. A call on TransformTweens starts a tween, and stepping frames, Complete or Seek
 * then carries it on. Many expected numbers use the default ease, which has covered 0.75 of the
 * way at half time. Tweens with By in their names add to the current value and can overlap, while
 * the others head for a fixed end.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>

#include "engine/tween/tween_sequence.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/near.h"

namespace engine {
namespace {

using testing_support::Near;

class TransformTweensTest : public testing_support::EngineFixture {
protected:
    // The target hangs below a parent, so that world and local values can differ. The parent has
    // to be declared first because the target is created from it.
    Ref<SceneObject> parent = SceneObject::Create();
    Ref<Transform> target = SceneObject::Create("", parent)->GetTransform();
};

TEST_F(TransformTweensTest, MovesInTheWorldOrLocallyAndByAxis) {
    parent->GetTransform()->SetPosition({10, 0, 0});
    TransformTweens::Move(target, {0, 2, 0}, 1)->Complete();
    // The world x of 0 is -10 seen from a parent at 10.
    EXPECT_TRUE(Near(target->LocalPosition(), {-10, 2, 0}));

    // The last argument snaps to whole units: at half time x would be 3 * 0.75 = 2.25 and shows as
    // 2. The local y goes unsnapped from 2 to 2.75, and the scale reaches 1 + 4 * 0.75 = 4.
    TransformTweens::MoveAxis(target, Axis::X, 3, 1, true);
    TransformTweens::MoveLocalAxis(target, Axis::Y, 3, 1);
    TransformTweens::ScaleAxis(target, Axis::Z, 5, 1);
    StepSeconds(0.5);
    EXPECT_TRUE(Near(target->Position(), {2, 2.75f, 0}));
    EXPECT_TRUE(Near(target->LocalScale(), {1, 1, 4}));
    EXPECT_EQ(Tweens::Of(target).size(), 3);
    // Destroying the parent takes the target with it, and its unfinished tweens must not outlive
    // it.
    parent->DestroyNow();
    EXPECT_TRUE(Tweens::All().empty());
}

TEST_F(TransformTweensTest, BlendedTweensAddUp) {
    TransformTweens::MoveBy(target, {3, 0, 0}, 1, true);
    TransformTweens::MoveLocalBy(target, {0, 0, 2}, 0.5f);
    TransformTweens::ScaleBy(target, {1, 0, 0}, 1);
    TransformTweens::ScaleBy(target, {1, 1, 0}, 1);
    TransformTweens::RotateBy(target, {0, 30, 0}, 1);
    TransformTweens::RotateLocalBy(target, {0, 60, 0}, 0.5f);
    TransformTweens::PunchRotationBy(target, {{0, 20, 0}}, 0.75f);
    StepSeconds(0.25);
    // A change made by hand halfway through survives, because the running tweens add their own
    // share and do not write a fixed position.
    target->Translate({0, 5, 0}, Axes::World);
    StepSeconds(1);
    // After 1.25 seconds all of them are done. The turns of 30 and 60 degrees make 90, which faces
    // right, and the punch has swung back to nothing.
    EXPECT_TRUE(Near(target->Position(), {3, 5, 2}));
    EXPECT_TRUE(Near(target->LocalScale(), {3, 2, 1}));
    EXPECT_TRUE(Near(target->Forward(), Vec3::Right()));
}

TEST_F(TransformTweensTest, RotateModesTakeDifferentWays) {
    struct Case {
        RotateMode mode;
        Vec3 start;
        Vec3 angles;
        Vec3 forwardHalfway;
    };
    // From 10 to 350 degrees the short way passes 0 halfway and faces forward, while the unwrapped
    // way passes 180 and faces back. In the last two cases the target starts facing right: a
    // quarter turn about the world's x axis leaves that direction alone, but about its own x axis
    // it tips the view down.
    for (auto [mode, start, angles, forwardHalfway] : {
             Case{RotateMode::Shortest, {0, 10, 0}, {0, 350, 0}, Vec3::Forward()},
             Case{RotateMode::Unwrapped, {0, 10, 0}, {0, 350, 0}, Vec3::Back()},
             Case{RotateMode::AddInWorld, {0, 90, 0}, {180, 0, 0}, Vec3::Right()},
             Case{RotateMode::AddInOwnAxes, {0, 90, 0}, {180, 0, 0}, Vec3::Down()},
         }) {
        target->SetEulerAngles(start);
        Ref<Tween> tween = TransformTweens::Rotate(target, angles, 1, mode);
        // With an even pace, Seek to half the time is also half the angle. No frame is stepped, so
        // the tweens of earlier cases do not move the target.
        tween->SetEase(Ease::Linear);
        tween->Seek(0.5f);
        EXPECT_TRUE(Near(target->Forward(), forwardHalfway)) << static_cast<int>(mode);
    }
}

TEST_F(TransformTweensTest, LookAtCanBeHeldToOneAxis) {
    // Held to the y axis, the turn ignores that the point lies higher, and the view stays level.
    TransformTweens::LookAt(target, {5, 5, 0}, 1, TurnLimit::Y)->Complete();
    EXPECT_TRUE(Near(target->Forward(), Vec3::Right()));
    // The target sits at this very point, so there is no direction to look in and the rotation
    // stays as it was.
    TransformTweens::LookAt(target, {}, 1)->Complete();
    EXPECT_TRUE(Near(target->Forward(), Vec3::Right()));
    TransformTweens::LookAt(target, {0, 3, 4}, 1)->Complete();
    EXPECT_TRUE(Near(target->Forward(), {0, 0.6f, 0.8f}));
}

TEST_F(TransformTweensTest, PunchAndShakeStayWithinReachAndComeHome) {
    target->SetPosition({1, 1, 1});
    TransformTweens::PunchScale(target, {.reach = {2, 0, 0}, .vibrato = 4, .elasticity = 0.5f}, 1);
    TransformTweens::ShakePosition(target, {.strength = {3, 1, 0}}, 1);
    TransformTweens::ShakeRotation(target, {.strength = {20, 20, 20}}, 1);
    Vec3 farthest;
    // These are the ends of four swings, 16 frames apart. The reach of 2 fades by a quarter with
    // each swing, and swings to the other side are halved by the elasticity: 1 + 2, 1 - 1.5 * 0.5,
    // 1 + 1, and then home.
    for (float scale : {3.f, 0.25f, 2.f, 1.f}) {
        for (int frame = 0; frame < 16; ++frame) {
            Step();
            farthest = Vec3::Max(farthest, (target->Position() - Vec3::One()).Abs());
        }
        EXPECT_NEAR(target->LocalScale().x, scale, 1e-4);
    }
    // The lower bound proves that the shake moved at all, and the strength limits each axis, so z
    // with a strength of 0 never leaves its place.
    EXPECT_TRUE(farthest.x > 0.5f && farthest.x <= 3 && farthest.y <= 1 && farthest.z == 0) << farthest.ToString();
    EXPECT_EQ(target->Position(), Vec3::One());
    EXPECT_TRUE(Near(target->Forward(), Vec3::Forward()));
}

// One getter returns a copy and the other a reference, so both forms are tried with Tweened.
struct Picture : Component {
    Color Tint() const { return tint; }
    void SetTint(Color color) { tint = color; }
    const Rect& Area() const { return area; }
    void SetArea(const Rect& rect) { area = rect; }

    Color tint = Color::White();
    Rect area;
};

TEST_F(TransformTweensTest, AnyPropertyCanBeTweened) {
    Ref<Picture> picture = Spawn<Picture>();
    const Tweened tint(picture, &Picture::Tint, &Picture::SetTint);
    // Two tweens share one property: the fade touches only alpha and the other only red, so
    // neither undoes the other. At half time both stand at 1 - 0.75 = 0.25.
    Tweens::Fade(tint, 0, 1);
    Tweens::By(tint, Color(-1, 0, 0, 0), 1);
    Tweens::To(Tweened(picture, &Picture::Area, &Picture::SetArea), {4, 0, 0, 8}, 1);
    StepSeconds(0.5);
    EXPECT_EQ(picture->tint, Color(0.25f, 1, 1, 0.25f));
    EXPECT_EQ(picture->area, Rect(3, 0, 0, 6));
}

TEST_F(TransformTweensTest, AKeptLiftStartsPausedAndIsSettledBeforeItTurnsBack) {
    SetFrameTime(0.05);
    target->SetEulerAngles({0, 0, 30});
    const Ref<TweenSequence> lift = Make<TweenSequence>();
    // It has to be paused before the first frame, or it would play at once. Without auto kill it
    // lives on after its end and can be played again.
    lift->Pause();
    lift->SetAutoKill(false);
    lift->Append(TransformTweens::MoveLocalAxis(target, Axis::Y, 67, 0.2f));
    // Join runs the turn beside the lift and not after it, so 0.2 seconds cover both.
    lift->Join(TransformTweens::Rotate(target, {0, 0, 0}, 0.2f));
    std::string shown;
    lift->onComplete = [&] { shown += "full "; };
    lift->onRewind = [&] { shown += "compact "; };
    StepSeconds(1);
    EXPECT_EQ(target->LocalPosition().y, 0) << "it waits to be played";

    lift->Rewind();
    lift->PlayForward();
    // Two frames of 0.05 are half of the 0.2 seconds.
    StepSeconds(0.1);
    EXPECT_NEAR(target->LocalPosition().y, 67 * Eased(Ease::Default, 0.5f), 0.01f);
    // Turning back while it rises: settle it at its end, then sink from there.
    lift->Complete();
    // Turning back moves nothing by itself; the height is still 67 until the next frame.
    lift->PlayBackwards();
    EXPECT_EQ(target->LocalPosition().y, 67);
    EXPECT_NEAR(target->EulerAngles().z, 0, 0.01f);
    StepSeconds(0.3);
    EXPECT_EQ(target->LocalPosition().y, 0);
    EXPECT_NEAR(target->EulerAngles().z, 30, 0.01f);
    // Complete reports "full" and the way back to the start reports "compact". The earlier Rewind
    // at the start added nothing.
    EXPECT_EQ(shown, "full compact ") << "a rewind where it stands tells nobody";
    EXPECT_TRUE(lift->IsActive() && !lift->IsPlaying());

    lift->Rewind();
    lift->PlayForward();
    StepSeconds(0.3);
    EXPECT_EQ(target->LocalPosition().y, 67);
    EXPECT_TRUE(lift->IsActive()) << "it is kept for the next selection";
    lift->Kill();
    EXPECT_EQ(target->LocalPosition().y, 67) << "killing leaves it where it is";
}

}  // namespace
}  // namespace engine

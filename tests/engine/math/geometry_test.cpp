/*
 * Pins down the conventions of the math types with small cases that can be worked out by hand: x
 * is right, y up and z forward, angles are in degrees, and rotations about y take forward to
 * right. Many cases sit where a formula would divide by zero or has no single answer, such as zero
 * vectors, opposite directions and flat matrices. Results that pass through rounding are compared
 * with IsNear, the others exactly.
 */
#include "engine/math/bounds.h"
#include "engine/math/mat4.h"
#include "engine/math/random.h"
#include "engine/math/rect.h"
#include "support/engine/math_checks.h"

namespace engine {
namespace {

using testing_support::IsNear;

// Takes the generator by reference, so that successive calls give different rotations.
Quat AnyRotation(Random& random) {
    Vec3 axis = random.OnUnitSphere();
    return Quat::FromAxisAngle(axis, random.Float(0, 360));
}

TEST(VecTest, VectorsWithoutADirectionGiveZeroNotNaN) {
    EXPECT_EQ(Vec3::Zero().Normalized(), Vec3::Zero());
    // A length this small counts as zero, since dividing by it would blow up rounding errors into
    // a direction.
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2::Zero());
    EXPECT_EQ(Vec3::Project(Vec3::One(), Vec3::Zero()), Vec3::Zero());
    EXPECT_EQ(Vec3::Angle(-Vec3::One(), Vec3::Zero()), 0);
    EXPECT_EQ(Vec3::MoveTowards(Vec3::One(), Vec3::One(), -1), Vec3::One());
    EXPECT_EQ(Quat::Looking(Vec3::Zero()), Quat::Identity());
    EXPECT_EQ(Quat::FromTo(Vec3::Zero(), Vec3::Up()), Quat::Identity());
}

TEST(VecTest, AnglesProjectionsAndBlends) {
    EXPECT_FLOAT_EQ(Vec2::SignedAngle(Vec2::Right(), {1, 1}), 45);
    EXPECT_FLOAT_EQ(Vec2::SignedAngle(Vec2::Right(), Vec2::Down()), -90);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90);
    EXPECT_EQ(Vec3::Project({3, 4, 5}, {0, 2, 0}), Vec3(0, 4, 0));
    EXPECT_EQ(Vec3::Lerp(Vec3::Zero(), Vec3::One(), 2), Vec3::One());
    // Direction and length are blended separately: halfway between lengths 1 and 3 is 2, and at 45
    // degrees both parts are 2 * 0.70711 = 1.41421.
    EXPECT_TRUE(IsNear(Vec3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f), {1.41421f, 1.41421f, 0}));
    EXPECT_EQ(Vec3::MoveTowards(Vec3::Zero(), {0, 0, 4}, 1), Vec3::Forward());
}

TEST(VecTest, NearForgivesRoundingAndKnowsTheMarker) {
    EXPECT_TRUE(Vec3::Near({0, 0, 9e-6f}, Vec3::Zero()));
    EXPECT_FALSE(Vec3::Near({0, 0, 2e-5f}, Vec3::Zero()));
    // Infinity minus infinity is NaN, so a check of the difference alone would call the marker
    // unequal to itself.
    EXPECT_TRUE(Vec3::Near(Vec3::NegativeInfinity(), Vec3::NegativeInfinity()));
    EXPECT_FALSE(Vec3::Near(Vec3::NegativeInfinity(), Vec3::Zero()));
}

TEST(QuatTest, EulerAnglesTurnAboutZThenXThenY) {
    EXPECT_TRUE(IsNear(Quat::FromEuler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(IsNear(Quat::FromEuler(90, 0, 0) * Vec3::Forward(), Vec3::Down()));
    EXPECT_TRUE(IsNear(Quat::FromEuler(0, 0, 90) * Vec3::Right(), Vec3::Up()));
    // Z takes right to up, then X takes up to forward. With X first, right would stay as it is and
    // end as up.
    EXPECT_TRUE(IsNear(Quat::FromEuler(90, 0, 90) * Vec3::Right(), Vec3::Forward()));
    EXPECT_TRUE(IsNear(Quat::FromEuler(90, 90, 0) * Vec3::Up(), Vec3::Right()));
}

TEST(QuatTest, EulerAnglesAreReportedFrom0To360) {
    // X is reported within 90 degrees of level, so 120 becomes 60 with the other two turned by
    // 180. At X = 90 the Y and Z turns share an axis and just their difference counts, 40 - 10 =
    // 30; at -90 it is their sum, 50. Z is then reported as 0.
    const std::pair<Vec3, Vec3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{-10, -20, -30}, {350, 340, 330}}, {{0, 180, 0}, {0, 180, 0}},
        {{0, 360, 0}, {0, 0, 0}},      {{120, 0, 0}, {60, 180, 180}},      {{90, 40, 10}, {90, 30, 0}},
        {{-90, 40, 10}, {270, 50, 0}}, {{0, 75, 0}, {0, 75, 0}},
    };
    for (auto [given, reported] : cases) EXPECT_TRUE(IsNear(Quat::FromEuler(given).ToEuler(), reported, 1e-3f));
}

TEST(QuatTest, AnyRotationSurvivesEveryConversion) {
    Random random;
    for (int round = 0; round < 500; ++round) {
        Quat rotation = AnyRotation(random);
        Vec3 forward = rotation * Vec3::Forward();
        // Compares rotations, not angles, because different angles can describe the same rotation.
        ASSERT_TRUE(IsNear(Quat::FromEuler(rotation.ToEuler()), rotation));
        ASSERT_TRUE(IsNear(Quat::Looking(forward * 3, rotation * Vec3::Up()), rotation));
        ASSERT_TRUE(IsNear(Quat::FromTo(Vec3::Up(), forward) * Vec3::Up(), forward));
        ASSERT_TRUE(IsNear(Mat4::FromRotation(rotation).TransformVector({1, 2, 3}), rotation * Vec3(1, 2, 3)));
    }
}

TEST(QuatTest, OppositeAndParallelDirectionsStillGiveARotation) {
    // A half turn has no single axis, and an up parallel to the view gives no sideways direction;
    // both need a substitute axis that works for whatever direction is given.
    for (Vec3 direction : {Vec3::Forward(), Vec3::Up(), Vec3::Right(), Vec3::One().Normalized()}) {
        EXPECT_TRUE(IsNear(Quat::FromTo(direction, -direction) * direction, -direction));
        EXPECT_TRUE(IsNear(Quat::Looking(direction, direction) * Vec3::Forward(), direction));
    }
    // The half turn goes about the up axis, so what looks back does not end upside down.
    EXPECT_TRUE(IsNear(Quat::FromTo(Vec3::Forward(), Vec3::Back()) * Vec3::Up(), Vec3::Up()));
}

TEST(QuatTest, BlendsGoTheShortWayRound) {
    Quat from = Quat::FromEuler(0, 300, 0), to = Quat::FromEuler(0, 60, 0);
    // From 300 to 60 the short way is 120 degrees through 0, so a quarter of it ends at 330; the
    // long way would give 240.
    EXPECT_TRUE(IsNear(Quat::Slerp(from, to, 0.25f), Quat::FromEuler(0, 330, 0)));
    EXPECT_TRUE(IsNear(Quat::Lerp(from, to, 0.5f), Quat::Identity()));
    EXPECT_TRUE(IsNear(Quat::Slerp(from, to, 7), to));
    EXPECT_TRUE(IsNear(Quat::Slerp(from, from, 0.5f), from));
}

TEST(Mat4Test, ComposesInvertsAndComesApartAgain) {
    Quat rotation = Quat::FromEuler(0, 90, 0);
    Mat4 matrix = Mat4::Compose({1, 2, 3}, rotation, {-2, 3, 4});
    // Scale comes first, then rotation, then translation: (1, 1, 1) becomes (-2, 3, 4), then (4,
    // 3, 2), then (5, 5, 5).
    EXPECT_TRUE(IsNear(matrix.TransformPoint(Vec3::One()), {5, 5, 5}));
    EXPECT_TRUE(IsNear(matrix.Inverse().TransformPoint({5, 5, 5}), Vec3::One()));
    EXPECT_TRUE(IsNear((Mat4::FromScale(Vec3::One() * 2) * matrix).TransformPoint(Vec3::One()), {10, 10, 10}));
    EXPECT_TRUE(IsNear(matrix.Rotation(), rotation));
    // A mirrored matrix does not tell which axis was flipped; the sign is reported on x, which
    // leaves a proper rotation for Rotation.
    EXPECT_TRUE(IsNear(matrix.Scale(), {-2, 3, 4}));
    // Flattened in y, this matrix has no inverse; the result sends the point to zero instead of
    // giving infinities.
    EXPECT_EQ(Mat4::FromScale({1, 0, 1}).Inverse().TransformPoint(Vec3::One()), Vec3::Zero());
}

TEST(Mat4Test, ProjectionsMapTheViewToTheUnitCube) {
    // With 90 degrees and an aspect of 2, the view at depth 1 reaches 1 up and 2 sideways, and at
    // depth 10 it reaches 20 sideways. Near maps to -1 and far to 1.
    Mat4 perspective = Mat4::Perspective(90, 2, 1, 10);
    EXPECT_TRUE(IsNear(perspective.ProjectPoint({2, 1, 1}), {1, 1, -1}));
    EXPECT_TRUE(IsNear(perspective.ProjectPoint({-20, 0, 10}), {-1, 0, 1}));
    Mat4 orthographic = Mat4::Orthographic(0, 4, 0, 2, 1, 3);
    EXPECT_TRUE(IsNear(orthographic.ProjectPoint({0, 2, 3}), {-1, 1, 1}));
}

TEST(RectTest, NeighboursShareNoPoint) {
    Rect left(0, 0, 2, 2), right(2, 0, 2, 2);
    // The right edge is not part of a rectangle but the left edge is, so a point on a shared
    // border belongs to one neighbour.
    EXPECT_FALSE(left.Contains({2, 1}));
    EXPECT_TRUE(right.Contains({2, 1}));
    EXPECT_FALSE(left.Overlaps(right));
    EXPECT_EQ(Rect::Union(left, right), Rect(0, 0, 4, 2));
    EXPECT_EQ(Rect::Intersection(left, {1, 1, 5, 5}), Rect(1, 1, 1, 1));
    EXPECT_TRUE(Rect::Intersection(left, {5, 5, 1, 1}).IsEmpty());
}

TEST(BoundsTest, RaysHitBoxesAndPlanes) {
    // Centre and size, so the box spans 4 to 6 in z and -1 to 1 in x. A ray along the face at x =
    // 1 still hits, and one that starts inside hits at distance 0.
    Bounds box({0, 0, 5}, {2, 2, 2});
    EXPECT_EQ(box.Hit({Vec3::Zero(), Vec3::Forward()}), 4);
    EXPECT_EQ(box.Hit({{1, 0, 0}, Vec3::Forward()}), 4);
    EXPECT_EQ(box.Hit({box.center, Vec3::Up()}), 0);
    EXPECT_FALSE(box.Hit({Vec3::Zero(), Vec3::Back()}));
    EXPECT_FALSE(box.Hit({{2, 0, 0}, Vec3::Forward()}));
    EXPECT_FALSE(box.Hit({Vec3::Zero(), {1, 0, 1}}));

    Ray down({0, 3, 0}, Vec3::Down());
    EXPECT_EQ(down.HitPlane(Vec3::Zero(), Vec3::Up()), 3);
    // This plane lies behind the start of the ray; the next one is parallel to it.
    EXPECT_FALSE(down.HitPlane({0, 4, 0}, Vec3::Up()));
    EXPECT_FALSE(down.HitPlane(Vec3::Zero(), Vec3::Right()));
}

TEST(BoundsTest, GrowsAndFollowsATransformation) {
    Bounds box;
    // A new box is the single point at the origin, which stays included: the result spans 0 to 2,
    // -4 to 0 and 0 to 6.
    box.Include(Vec3(2, -4, 6));
    EXPECT_EQ(box, Bounds({1, -2, 3}, {2, 4, 6}));
    EXPECT_TRUE(box.Contains({2, -4, 6}));
    Bounds turned = box.Transformed(Mat4::FromRotation(Quat::FromEuler(0, 90, 0)));
    // The turn maps (x, y, z) to (z, y, -x). The centre follows with its sign, while the sizes in
    // x and z swap and stay positive.
    EXPECT_TRUE(IsNear(turned.center, {3, -2, -1}));
    EXPECT_TRUE(IsNear(turned.size, {6, 4, 2}));
}

}  // namespace
}  // namespace engine

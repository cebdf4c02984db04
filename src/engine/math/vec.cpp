/*
 * Implements the vector operations that need roots, trigonometry, rotations or text. Normalizing,
 * comparing, angles and stepping in Vec2 widen to Vec3 with z = 0 and drop z again, so both types
 * share the same thresholds and edge cases. Nothing here keeps state.
 */
#include "engine/math/vec.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/object/format.h"

namespace engine {
namespace {

constexpr float Negligible = 1e-5f;
// Must stay the square of `Negligible`, since `Near` compares squared distances to spare the root.
constexpr float NegligibleSquared = 1e-10f;

}  // namespace

float Vec2::Length() const {
    return std::sqrt(SquaredLength());
}

Vec2 Vec2::Normalized() const {
    return Vec3(*this).Normalized().XY();
}

float Vec2::Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

bool Vec2::Near(Vec2 a, Vec2 b) {
    return Vec3::Near(Vec3(a), Vec3(b));
}

float Vec2::Angle(Vec2 from, Vec2 to) {
    return Vec3::Angle(Vec3(from), Vec3(to));
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    // `Math::Sign` gives 1 for 0, so opposite vectors yield 180 and not 0. From (1, 0) to (0, -1)
    // the cross product is -1, which gives -90.
    return Angle(from, to) * Math::Sign(Cross(from, to));
}

Vec2 Vec2::MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    return Vec3::MoveTowards(Vec3(from), Vec3(to), maxStep).XY();
}

Vec2 Vec2::Min(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vec2 Vec2::Max(Vec2 a, Vec2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::string Vec2::ToString() const {
    return Format("({0}, {1})", x, y);
}

float Vec3::Length() const {
    return std::sqrt(SquaredLength());
}

Vec3 Vec3::Normalized() const {
    float length = Length();
    return length > Negligible ? *this / length : Zero();
}

Vec3 Vec3::Abs() const {
    return {std::abs(x), std::abs(y), std::abs(z)};
}

float Vec3::Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

bool Vec3::Near(Vec3 a, Vec3 b) {
    // The exact test comes first because equal infinities differ by NaN, which would fail the
    // second test.
    return a == b || (a - b).SquaredLength() < NegligibleSquared;
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    if (from == Zero() || to == Zero()) return 0;
    // Unlike the arc cosine of the dot product, this keeps its precision for nearly parallel vectors.
    return std::atan2(Cross(from, to).Length(), Dot(from, to)) * Math::DegreesPerRadian;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vec3 Vec3::Project(Vec3 vector, Vec3 onto) {
    float squaredLength = onto.SquaredLength();
    // Dividing by the squared length makes up for `onto` not being a unit vector: (3, 4, 0) onto
    // (2, 0, 0) is 6 / 4 = 1.5 times `onto`, so (3, 0, 0).
    return squaredLength > 0 ? onto * (Dot(vector, onto) / squaredLength) : Zero();
}

Vec3 Vec3::ProjectOnPlane(Vec3 vector, Vec3 normal) {
    return vector - Project(vector, normal);
}

Vec3 Vec3::Slerp(Vec3 from, Vec3 to, float t) {
    // Such a short vector normalizes to zero, which leaves no direction to turn, so the blend is a
    // straight one.
    if (from.Length() <= Negligible || to.Length() <= Negligible) return Lerp(from, to, t);
    Quat turn = Quat::Slerp(Quat::Identity(), Quat::FromTo(from, to), t);
    return turn * from.Normalized() * Math::Lerp(from.Length(), to.Length(), t);
}

Vec3 Vec3::MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    float distance = Distance(from, to);
    // Testing for zero distance keeps a negative step from dividing by zero. A negative step
    // otherwise moves away from the target.
    return distance == 0 || distance <= maxStep ? to : from + (to - from) * (maxStep / distance);
}

Vec3 Vec3::Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 Vec3::Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

std::string Vec3::ToString() const {
    return Format("({0}, {1}, {2})", x, y, z);
}

std::string Vec4::ToString() const {
    return Format("({0}, {1}, {2}, {3})", x, y, z, w);
}

}  // namespace engine

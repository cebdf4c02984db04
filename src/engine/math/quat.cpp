/*
 * Builds, blends and takes apart rotations held as quaternions. FromAxisAngle underlies the Euler
 * and direction builders, while Looking makes three perpendicular axes and passes them to
 * FromAxes. A quaternion and its negative are the same rotation, so Angle and the blends discard
 * or flip a sign to take the short way. Inverse merely negates x, y and z, so it undoes a rotation
 * only at unit length.
 */
#include "engine/math/quat.h"

#include <cmath>

#include "engine/object/format.h"

namespace engine {
namespace {

Quat Weighted(Quat a, float weightA, Quat b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

/// In 0..360, where a hair below zero is taken for the rounding error that it is.
float PositiveDegrees(double radians) {
    constexpr float Noise = 1e-4f;
    auto degrees = static_cast<float>(radians * Math::DegreesPerRadian);
    if (std::abs(degrees) < Noise) return 0;
    // -90 becomes 270, while -0.00005 would have landed next to 360 had it not already become 0.
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

Quat Quat::FromEuler(Vec3 degrees) {
    return FromAxisAngle(Vec3::Up(), degrees.y) * FromAxisAngle(Vec3::Right(), degrees.x) *
           FromAxisAngle(Vec3::Forward(), degrees.z);
}

Quat Quat::FromEuler(float x, float y, float z) {
    return FromEuler({x, y, z});
}

Quat Quat::FromAxisAngle(Vec3 axis, float degrees) {
    Vec3 unit = axis.Normalized();
    if (unit == Vec3::Zero()) return Identity();
    // Quaternions hold half the angle: 90 about y gives (0, 0.7071, 0, 0.7071).
    float half = degrees * Math::RadiansPerDegree / 2;
    Vec3 scaled = unit * std::sin(half);
    return {scaled.x, scaled.y, scaled.z, std::cos(half)};
}

Quat Quat::FromTo(Vec3 from, Vec3 to) {
    from = from.Normalized();
    to = to.Normalized();
    Vec3 axis = Vec3::Cross(from, to).Normalized();
    // Parallel and opposite directions have no cross product to turn about, so they fall through
    // to the cases below.
    if (axis != Vec3::Zero()) return FromAxisAngle(axis, Vec3::Angle(from, to));
    if (Vec3::Dot(from, to) >= 0) return Identity();

    // Any perpendicular axis turns a direction into its opposite; the most upright one keeps a figure on its feet.
    axis = Vec3::ProjectOnPlane(Vec3::Up(), from).Normalized();
    // The projection vanishes when `from` is itself vertical.
    return FromAxisAngle(axis == Vec3::Zero() ? Vec3::Right() : axis, 180);
}

Quat Quat::Looking(Vec3 forward, Vec3 up) {
    forward = forward.Normalized();
    Vec3 right = Vec3::Cross(up.Normalized(), forward).Normalized();
    // With `up` along `forward`, or zero, there is no sideways axis to build on, so the roll is
    // left to FromTo.
    if (right == Vec3::Zero()) return FromTo(Vec3::Forward(), forward);
    return FromAxes(right, Vec3::Cross(forward, right), forward);
}

Quat Quat::FromAxes(Vec3 right, Vec3 up, Vec3 forward) {
    // Each form is the result times one of its own components; the one with the largest factor is the most exact.
    float trace = right.x + up.y + forward.z;
    Quat scaled;
    if (trace > 0) {
        scaled = {up.z - forward.y, forward.x - right.z, right.y - up.x, 1 + trace};
    } else if (right.x >= up.y && right.x >= forward.z) {
        // The first component is 1 + right.x - up.y - forward.z, or four times x squared. A half
        // turn about x has a trace of -1 and gives (4, 0, 0, 0) here, where the form above would
        // give all zeros.
        scaled = {1 + 2 * right.x - trace, right.y + up.x, right.z + forward.x, up.z - forward.y};
    } else if (up.y >= forward.z) {
        scaled = {right.y + up.x, 1 + 2 * up.y - trace, up.z + forward.y, forward.x - right.z};
    } else {
        scaled = {right.z + forward.x, up.z + forward.y, 1 + 2 * forward.z - trace, right.y - up.x};
    }
    return scaled.Normalized();
}

Vec3 Quat::ToEuler() const {
    // Half the sum and half the difference of yaw and roll can be read off directly, which stays exact near the poles,
    // where one of the two has no meaning.
    constexpr double Pole = 1e-6;
    double sumSin = double{y} + z, sumCos = double{w} - x;
    double differenceSin = double{y} - z, differenceCos = double{w} + x;
    double sumWeight = std::hypot(sumSin, sumCos);
    double differenceWeight = std::hypot(differenceSin, differenceCos);
    if (sumWeight == 0 && differenceWeight == 0) return {};

    double halfSum = std::atan2(sumSin, sumCos);
    double halfDifference = std::atan2(differenceSin, differenceCos);
    // At a pitch of 90 the sum vanishes, and at -90 the difference does. Copying the other half
    // makes roll 0 and puts the whole turn into yaw.
    if (sumWeight < Pole) halfSum = halfDifference;
    if (differenceWeight < Pole) halfDifference = halfSum;

    // For a unit quaternion the two weights are cos + sin and cos - sin of half the pitch, so
    // their arctangent is half the pitch plus 45 degrees. With no rotation both are 1, and 2 * 45
    // - 90 gives 0.
    double pitch = 2 * std::atan2(differenceWeight, sumWeight) - M_PI / 2;
    return {PositiveDegrees(pitch), PositiveDegrees(std::remainder(halfSum + halfDifference, 2 * M_PI)),
            PositiveDegrees(std::remainder(halfSum - halfDifference, 2 * M_PI))};
}

Quat Quat::Normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    return length > 0 ? Quat(x / length, y / length, z / length, w / length) : Identity();
}

float Quat::Angle(Quat a, Quat b) {
    Quat turn = a.Inverse() * b;
    // The arctangent stays accurate for tiny turns, where an arccosine of w would lose most
    // digits.
    return 2 * std::atan2(Vec3(turn.x, turn.y, turn.z).Length(), std::abs(turn.w)) * Math::DegreesPerRadian;
}

bool Quat::Near(Quat a, Quat b) {
    constexpr float NegligibleDegrees = 0.01f;
    return Angle(a, b) < NegligibleDegrees;
}

Quat Quat::Lerp(Quat from, Quat to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}

Quat Quat::LerpUnclamped(Quat from, Quat to, float t) {
    return Weighted(from, 1 - t, to, t * Math::Sign(Dot(from, to))).Normalized();
}

Quat Quat::Slerp(Quat from, Quat to, float t) {
    return SlerpUnclamped(from, to, Math::Clamp01(t));
}

Quat Quat::SlerpUnclamped(Quat from, Quat to, float t) {
    constexpr float NearlyParallel = 0.9995f;
    float cosine = Dot(from, to);
    // Close to parallel both sines near 0 and normalising would magnify their rounding, while the
    // straight blend hardly differs.
    if (std::abs(cosine) > NearlyParallel) return LerpUnclamped(from, to, t);
    float arc = std::acos(std::abs(cosine));
    // The usual division by the sine of the arc is left out, since normalising removes a common
    // factor. A turn of 90 has an arc of 45, so t = 1/3 weighs the ends by sin 30 = 0.5 and sin 15
    // = 0.259.
    return Weighted(from, std::sin((1 - t) * arc), to, std::sin(t * arc) * Math::Sign(cosine)).Normalized();
}

std::string Quat::ToString() const {
    return Format("({0}, {1}, {2}, {3})", x, y, z, w);
}

}  // namespace engine

// Rotations. A positive angle turns clockwise as seen from the tip of the axis: 90 about y takes forward to right.
//
//   Quat facing = Quat::FromEuler(0, 90, 0) * tilt;   // first the tilt, then the turn
//   Vec3 ahead = facing * Vec3::Forward();
//
// Euler angles are degrees, and always mean: about z, then about x, then about y, all three axes fixed.

#pragma once

#include <string>

#include "engine/math/vec.h"

namespace engine {

struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quat Identity() { return {}; }
    static Quat FromEuler(Vec3 degrees);
    static Quat FromEuler(float x, float y, float z);
    /// No rotation for a zero axis.
    static Quat FromAxisAngle(Vec3 axis, float degrees);
    /// The shortest turn from one direction to another; no rotation if either is zero.
    static Quat FromTo(Vec3 from, Vec3 to);
    /// Points z along `forward`, with y as near to `up` as it can be; no rotation for a zero `forward`.
    static Quat Looking(Vec3 forward, Vec3 up = Vec3::Up());
    /// From three perpendicular unit axes.
    static Quat FromAxes(Vec3 right, Vec3 up, Vec3 forward);

    /// The right-hand rotation is applied first.
    constexpr Quat operator*(Quat other) const {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y + y * other.w + z * other.x - x * other.z,
                w * other.z + z * other.w + x * other.y - y * other.x,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }
    constexpr Vec3 operator*(Vec3 vector) const {
        Vec3 axis{x, y, z};
        Vec3 twist = Vec3::Cross(axis, vector) * 2;
        return vector + twist * w + Vec3::Cross(axis, twist);
    }
    constexpr Quat& operator*=(Quat other) { return *this = *this * other; }
    constexpr bool operator==(const Quat& other) const = default;

    /// Each angle is at least 0 and below 360. Looking straight up or down, z is 0.
    Vec3 ToEuler() const;
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    /// No rotation for an all-zero value.
    Quat Normalized() const;

    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The turn between two rotations, in 0..180.
    static float Angle(Quat a, Quat b);
    /// Whether they are the same rotation but for rounding.
    static bool Near(Quat a, Quat b);
    /// The normalised linear blend, the short way round: cheaper than `Slerp`, but faster in the middle.
    static Quat Lerp(Quat from, Quat to, float t);
    static Quat LerpUnclamped(Quat from, Quat to, float t);
    /// Turns the short way round at an even pace.
    static Quat Slerp(Quat from, Quat to, float t);
    static Quat SlerpUnclamped(Quat from, Quat to, float t);

    std::string ToString() const;
};

}  // namespace engine

// Vectors. Space is left-handed: x right, y up, z forward. Angles are in degrees.
//
//   Vec3 heading = (target - position).Normalized();
//   if (Vec3::Dot(heading, Vec3::Forward()) > 0) ...
//
// `==` is exact; `Near` forgives rounding.

#pragma once

#include <string>

#include "engine/math/scalar.h"

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    static constexpr Vec2 Zero() { return {}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    /// Component by component.
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr Vec2 operator*(float factor, Vec2 vector) { return vector * factor; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vec2& operator/=(float divisor) { return *this = *this / divisor; }
    constexpr bool operator==(const Vec2& other) const = default;

    /// Axis 0 is x; any other is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    constexpr float SquaredLength() const { return x * x + y * y; }
    float Length() const;
    /// Zero for a vector too short to have a direction.
    Vec2 Normalized() const;

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    /// Positive when `b` lies counter-clockwise of `a`.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b);
    /// Whether the squared distance is below 1e-10.
    static bool Near(Vec2 a, Vec2 b);
    /// In 0..180; 0 if either is zero.
    static float Angle(Vec2 from, Vec2 to);
    /// In -180..180, counter-clockwise positive.
    static float SignedAngle(Vec2 from, Vec2 to);
    static constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static constexpr Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);
    static Vec2 Min(Vec2 a, Vec2 b);
    static Vec2 Max(Vec2 a, Vec2 b);

    std::string ToString() const;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr explicit Vec3(Vec2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    static constexpr Vec3 Zero() { return {}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    /// A marker for "no position"; test for it with `==`.
    static constexpr Vec3 NegativeInfinity() { return One() * -Math::Infinity; }

    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    /// Component by component.
    constexpr Vec3 operator*(Vec3 other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend constexpr Vec3 operator*(float factor, Vec3 vector) { return vector * factor; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vec3& operator/=(float divisor) { return *this = *this / divisor; }
    constexpr bool operator==(const Vec3& other) const = default;

    /// Axis 0 is x and 1 is y; any other is z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const;
    /// Zero for a vector too short to have a direction.
    Vec3 Normalized() const;
    Vec3 Abs() const;

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b);
    /// Whether the squared distance is below 1e-10.
    static bool Near(Vec3 a, Vec3 b);
    /// In 0..180; 0 if either is zero.
    static float Angle(Vec3 from, Vec3 to);
    /// Positive when the turn is a positive one about the axis.
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
    /// The part of the vector along a direction of any length; zero if that is zero.
    static Vec3 Project(Vec3 vector, Vec3 onto);
    static Vec3 ProjectOnPlane(Vec3 vector, Vec3 normal);
    static constexpr Vec3 Lerp(Vec3 from, Vec3 to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static constexpr Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
    /// Turns the direction at an even pace while the length blends linearly.
    static Vec3 Slerp(Vec3 from, Vec3 to, float t);
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
    static Vec3 Min(Vec3 a, Vec3 b);
    static Vec3 Max(Vec3 a, Vec3 b);

    std::string ToString() const;
};

struct Vec4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vec4(Vec3 xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    static constexpr Vec4 Zero() { return {}; }
    static constexpr Vec4 One() { return {1, 1, 1, 1}; }

    constexpr Vec4 operator+(Vec4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vec4 operator-(Vec4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vec4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    constexpr Vec4& operator+=(Vec4 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec4& other) const = default;

    /// Axes 0 to 2 are x, y and z; any other is w.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }

    constexpr Vec3 XYZ() const { return {x, y, z}; }

    static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vec4 Lerp(Vec4 from, Vec4 to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static constexpr Vec4 LerpUnclamped(Vec4 from, Vec4 to, float t) { return from + (to - from) * t; }

    std::string ToString() const;
};

}  // namespace engine

// Arithmetic on single numbers, including the checked forms of what C++ leaves undefined.

#pragma once

#include <cstdint>

namespace engine::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float RadiansPerDegree = Pi / 180;
inline constexpr float DegreesPerRadian = 180 / Pi;
inline constexpr float Infinity = __builtin_huge_valf();

/// Unlike `std::clamp`, defined for any bounds: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to 0..1, as in every blend that does not say otherwise.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where the value lies between the two, in 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// 1 for zero too.
constexpr float Sign(float value) {
    return value < 0 ? -1.f : 1.f;
}

/// Equal but for rounding, relative to their size.
bool Near(float a, float b);
float MoveTowards(float from, float to, float maxStep);

/// Wraps into 0..length; 0 for a length that is not positive.
float Wrap(float value, float length);
/// Runs from 0 to the length and back, over and over.
float PingPong(float value, float length);
/// The shortest turn between two angles, in -180..180 degrees.
float AngleBetween(float fromDegrees, float toDegrees);

/// Approaches the target like a critically damped spring, in about `smoothTime`. The caller keeps `velocity`.
float SmoothTowards(float from, float to, float& velocity, float smoothTime, float deltaTime);

/// Halves go to the even neighbour.
float Round(float value);

// Conversions to whole numbers. What does not fit becomes the nearest number that does, and NaN becomes 0.

/// Toward zero.
int32_t ToInt(double value);
int64_t ToInt64(double value);
/// Halves go to the even neighbour.
int32_t RoundToInt(double value);
int32_t FloorToInt(double value);
int32_t CeilToInt(double value);

namespace detail {
[[noreturn]] void ThrowDivisionByZero();
}

/// Truncates toward zero, and wraps around where the quotient does not fit. Throws `Error` for a divisor of zero.
template <class Integer>
constexpr Integer Divide(Integer dividend, Integer divisor) {
    if (divisor == 0) detail::ThrowDivisionByZero();
    return divisor < 0 && divisor + 1 == 0 ? 0 - dividend : dividend / divisor;
}

/// Has the sign of the dividend. Throws `Error` for a divisor of zero.
template <class Integer>
constexpr Integer Remainder(Integer dividend, Integer divisor) {
    return dividend - Divide(dividend, divisor) * divisor;
}

/// The least power of two that is not below the value, within 1..2^30.
int32_t NextPowerOfTwo(int32_t value);

}  // namespace engine::Math

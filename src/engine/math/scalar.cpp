/*
 * Wraps, compares, smooths and rounds numbers. PingPong and AngleBetween are built on Wrap, and
 * the integer conversions end in Saturated, which pins what does not fit to the nearest limit.
 * SmoothTowards keeps its state in the caller's velocity, which must be passed back in on the next
 * step.
 */
#include "engine/math/scalar.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/object/error.h"

namespace engine::Math {
namespace {

template <class Integer>
Integer Saturated(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    // The largest int64_t becomes 2^63 as a double, one too many to cast, so equality must be
    // caught as well.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

}  // namespace

bool Near(float a, float b) {
    constexpr float RelativeError = 1e-6f;
    return a == b || std::abs(a - b) < RelativeError * std::max(std::abs(a), std::abs(b));
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float Wrap(float value, float length) {
    // Floor also lifts negative values: -1 with a length of 5 gives 4. The clamp catches rounding
    // at the ends.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.f, length) : 0;
}

float PingPong(float value, float length) {
    return length > 0 ? length - std::abs(Wrap(value, 2 * length) - length) : 0;
}

float AngleBetween(float fromDegrees, float toDegrees) {
    float turn = Wrap(toDegrees - fromDegrees, 360);
    // From 350 to 10 is 20, while from 10 to 350 wraps to 340 and becomes -20.
    return turn > 180 ? turn - 360 : turn;
}

float SmoothTowards(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    constexpr float ShortestTime = 1e-4f;
    float stiffness = 2 / std::max(smoothTime, ShortestTime);
    // The closed-form motion of a critically damped spring, which does not blow up on long steps.
    float decay = std::exp(-stiffness * deltaTime);
    float offset = from - to;
    float drift = (velocity + stiffness * offset) * deltaTime;
    float newOffset = (offset + drift) * decay;
    if (offset * newOffset < 0) {  // it would overshoot
        velocity = 0;
        return to;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return to + newOffset;
}

float Round(float value) {
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

int32_t ToInt(double value) {
    return Saturated<int32_t>(value);
}

int64_t ToInt64(double value) {
    return Saturated<int64_t>(value);
}

int32_t RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

int32_t FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int32_t CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

void detail::ThrowDivisionByZero() {
    throw Error("Integer division by zero");
}

int32_t NextPowerOfTwo(int32_t value) {
    // 2^30 is the largest power of two that an int32_t holds. 5 gives 8, and anything below 1
    // gives 1.
    return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(Clamp(value, 1, 1 << 30))));
}

}  // namespace engine::Math

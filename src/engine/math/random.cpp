/*
 * Steps a 64-bit linear congruential state and scrambles it into 32-bit draws, from which the
 * other results are shaped. The number and order of draws are part of what a seed reproduces, so
 * changing either alters what follows.
 */
#include "engine/math/random.h"

#include <bit>
#include <cmath>

#include "engine/object/reset.h"

namespace engine {
namespace {

constexpr uint64_t Multiplier = 6364136223846793005u;
constexpr uint64_t Increment = 1442695040888963407u;

Resettable<Random> shared{ResetStage::Engine};

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

Random& Random::Shared() {
    return *shared;
}

void Random::Seed(uint64_t seed) {
    state = (seed + Increment) * Multiplier + Increment;
}

uint32_t Random::Bits() {
    uint64_t old = state;
    state = old * Multiplier + Increment;
    return std::rotr(static_cast<uint32_t>((old >> 18 ^ old) >> 27), static_cast<int>(old >> 59));
}

int32_t Random::Int(int32_t min, int32_t max) {
    // No draw is used up here, and the remainder below never sees a count of 0.
    if (min == max) return min;
    auto count = static_cast<uint32_t>(std::abs(int64_t{max} - min));
    // The lowest draws would favour some results over others.
    uint32_t unfair = (0 - count) % count;
    // The limit is 2^32 modulo count, because the subtraction wraps: for a count of 10 it is 6, so
    // draws 0..5 are repeated.
    uint32_t bits = Bits();
    while (bits < unfair) bits = Bits();
    int64_t offset = bits % count;
    return static_cast<int32_t>(min < max ? min + offset : min - offset);
}

float Random::Float(float min, float max) {
    return std::lerp(min, max, Fraction());
}

float Random::Fraction() {
    constexpr uint32_t LargestExact = (1 << 24) - 1;
    return static_cast<float>(Bits() & LargestExact) / LargestExact;
}

Vec2 Random::InsideUnitCircle() {
    float angle = Float(0, 2 * Math::Pi);
    // The square root evens out the area: a quarter of the points fall within half the radius.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Fraction());
}

Vec3 Random::InsideUnitSphere() {
    Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Fraction());
}

Vec3 Random::OnUnitSphere() {
    float angle = Float(0, 2 * Math::Pi);
    float z = Float(-1, 1);
    // Slices of equal height cut equal areas from a sphere, so an even z spreads the points
    // evenly.
    return Vec3(Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(1 - z * z), z);
}

}  // namespace engine

/*
 * Draws the random values that a particle starts with: numbers from a range, and a position and
 * direction from the emitter's shape. Each draw advances the caller's generator, so the order and
 * number of draws decide what a seed gives.
 */
#include "engine/particles/particle_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// A share of the radius, such that the points fill the shell evenly in so many dimensions.
float PickReach(float thickness, float dimensions, Random& random) {
    // Area grows with the square of the radius, so an even draw is made of the power and its root
    // taken. Thickness 0.5 in two dimensions draws from 0.25 to 1, which gives reaches from 0.5 to
    // 1.
    return std::pow(random.Float(std::pow(1 - Math::Clamp01(thickness), dimensions), 1), 1 / dimensions);
}

Vec3 PickOnArc(float degrees, Random& random) {
    const float angle = random.Fraction() * degrees * Math::RadiansPerDegree;
    return {std::cos(angle), std::sin(angle), 0};
}

}  // namespace

float ValueRange::Largest() const {
    return std::max(from, to.value_or(from));
}

float ValueRange::Pick(Random& random) const {
    return to ? Math::Lerp(from, *to, random.Fraction()) : from;
}

ParticleLaunch EmitterShape::Pick(Random& random) const {
    switch (kind) {
        case EmitterKind::Sphere:
        case EmitterKind::Hemisphere: {
            Vec3 outwards = random.OnUnitSphere();
            if (kind == EmitterKind::Hemisphere) outwards.z = std::abs(outwards.z);
            return {outwards * (radius * PickReach(thickness, 3, random)), outwards};
        }
        case EmitterKind::Circle: {
            const Vec3 outwards = PickOnArc(arc, random);
            return {outwards * (radius * PickReach(thickness, 2, random)), outwards};
        }
        case EmitterKind::Box: {
            const Vec3 share{random.Fraction(), random.Fraction(), random.Fraction()};
            return {(share - Vec3::One() / 2) * size, Vec3::Forward()};
        }
        case EmitterKind::Cone: break;
    }
    const Vec3 outwards = PickOnArc(arc, random);
    // One reach sets both place and tilt: at half the radius, an angle of 25 tilts by 12.5
    // degrees.
    const float reach = PickReach(thickness, 2, random);
    const float tilt = angle * reach * Math::RadiansPerDegree;
    return {outwards * (radius * reach), outwards * std::sin(tilt) + Vec3::Forward() * std::cos(tilt)};
}

}  // namespace engine

// What content says about a particle system (docs/formats.md). Times are in seconds and angles in degrees.

#pragma once

#include <optional>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/random.h"

namespace engine {

/// One number, or any between two.
struct ValueRange {
    AUTHORED float from = 0;
    AUTHORED std::optional<float> to;

    float Largest() const;
    NO_SCRIPT float Pick(Random& random) const;
};

/// Many particles at once, in each round of the system.
struct ParticleBurst {
    AUTHORED float time = 0;
    AUTHORED int32_t count = 10;
    /// How often it comes, as far as the round lasts.
    AUTHORED int32_t cycles = 1;
    AUTHORED float interval = 0.1f;
};

struct ParticleEmission {
    AUTHORED float perSecond = 10;
    /// For each unit that the object moves in the world.
    AUTHORED float perDistance = 0;
    AUTHORED std::vector<ParticleBurst> bursts;
};

enum class EmitterKind {
    Cone,        ///< from a circle, along z, and tilted outwards by up to the angle
    Sphere,      ///< outwards
    Hemisphere,  ///< outwards, on the side of +z
    Circle,      ///< outwards, in the plane of x and y
    Box,         ///< along z
};

/// Where a particle starts and which way it flies, in the object's space.
struct NO_SCRIPT ParticleLaunch {
    Vec3 position;
    Vec3 direction;
};

struct EmitterShape {
    AUTHORED EmitterKind kind = EmitterKind::Cone;
    AUTHORED float radius = 0;
    /// How much of the radius is filled, from the rim inwards: from 0 to 1.
    AUTHORED float thickness = 1;
    /// Of a cone.
    AUTHORED float angle = 25;
    /// How much of the circle a circle or a cone uses, from +x towards +y.
    AUTHORED float arc = 360;
    /// Of a box.
    AUTHORED Vec3 size{1, 1, 1};

    NO_SCRIPT ParticleLaunch Pick(Random& random) const;
};

/// What each particle draws at its birth.
struct ParticleStart {
    AUTHORED ValueRange lifetime{1};
    AUTHORED ValueRange speed{1};
    AUTHORED ValueRange size{1};
    AUTHORED ValueRange rotation;
    /// Degrees in a second.
    AUTHORED ValueRange spin;
    AUTHORED Color color = Color::White();
    /// With it, any colour between the two.
    AUTHORED std::optional<Color> otherColor;
};

struct ParticleForces {
    /// An acceleration, in the world.
    AUTHORED Vec3 gravity;
    /// A velocity on top of each particle's own, along the object's axes.
    AUTHORED Vec3 drift;
    /// How quickly the own velocity dies away: to about a third in `1 / drag` seconds.
    AUTHORED float drag = 0;
};

/// Factors by a particle's age, from 0 at its birth to 1 at its death. One without keys changes nothing.
struct ParticleAging {
    AUTHORED Curve speed;
    AUTHORED Curve size;
    AUTHORED Gradient color;
};

/// A texture that holds several pictures, from the top left, row by row.
struct ParticleSheet {
    AUTHORED int32_t columns = 1;
    AUTHORED int32_t rows = 1;
    /// How often a particle runs through them in its life.
    AUTHORED float cycles = 1;
    AUTHORED bool randomStart = false;
};

}  // namespace engine

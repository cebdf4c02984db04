// Repeatable randomness: the same seed gives the same numbers on every machine. Not for secrets (see os/entropy.h).
//
//   int slot = Random::Shared().Int(0, slotCount);

#pragma once

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

/// A PCG32 generator. A copy goes on independently from the same point.
struct Random {
    explicit Random(uint64_t seed = 0);

    /// The main thread's source. It starts from seed 0, after every reset too; the program seeds it at start-up.
    static Random& Shared();

    void Seed(uint64_t seed);

    uint32_t Bits();
    /// `max` is excluded; `min` if they are equal. With the bounds reversed it is still `max` that never comes up.
    int32_t Int(int32_t min, int32_t max);
    /// Both bounds are included.
    float Float(float min, float max);
    /// In 0..1, both included.
    float Fraction();

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    uint64_t state = 0;
};

}  // namespace engine

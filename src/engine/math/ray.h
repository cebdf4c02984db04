#pragma once

#include <optional>
#include <string>

#include "engine/math/vec.h"

namespace engine {

/// A half-line. Distances along it count in lengths of `direction`, which is taken as given: pass a unit vector for
/// real distances. A ray carried into another space, direction and all, then still gives the same ones.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    constexpr Ray() = default;
    constexpr Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(direction) {}

    constexpr bool operator==(const Ray& other) const = default;

    constexpr Vec3 PointAt(float distance) const { return origin + direction * distance; }

    /// The distance to a plane, from either side; none if the ray runs along it or away from it.
    std::optional<float> HitPlane(Vec3 pointOnPlane, Vec3 normal) const;

    std::string ToString() const;
};

}  // namespace engine

/*
 * Intersects a ray with a plane and formats it as text.
 */
#include "engine/math/ray.h"

#include <cmath>

#include "engine/object/format.h"

namespace engine {

std::optional<float> Ray::HitPlane(Vec3 pointOnPlane, Vec3 normal) const {
    float distance = Vec3::Dot(pointOnPlane - origin, normal) / Vec3::Dot(direction, normal);
    // A parallel ray divides by zero; the infinity or NaN that results is turned away here.
    if (!std::isfinite(distance) || distance < 0) return std::nullopt;
    return distance;
}

std::string Ray::ToString() const {
    return Format("(origin:{0}, direction:{1})", origin, direction);
}

}  // namespace engine

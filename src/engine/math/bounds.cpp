/*
 * Answers overlap, distance and ray queries on boxes along the axes, and grows or transforms them.
 * A point is treated as a box of size zero, so `Contains` and the point form of `Include` reuse
 * the box versions.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mat4.h"
#include "engine/object/format.h"

namespace engine {

bool Bounds::Contains(Vec3 point) const {
    return Overlaps({point, Vec3::Zero()});
}

bool Bounds::Overlaps(const Bounds& other) const {
    // On each axis, the distance of the centers less both half sizes. Centers 3 apart with sizes 2
    // and 4 give 3 - 1 - 2 = 0: they touch, which counts.
    Vec3 gap = (center - other.center).Abs() - HalfSize() - other.HalfSize();
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    // Clamps each axis on its own; a point inside comes back unchanged.
    return Vec3::Max(Min(), Vec3::Min(Max(), point));
}

std::optional<float> Bounds::Hit(const Ray& ray) const {
    Vec3 toMin = Min() - ray.origin;
    Vec3 toMax = Max() - ray.origin;
    // Starting at 0 rules out a box behind the ray, whose `leave` is negative.
    float enter = 0;
    float leave = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float speed = ray.direction[axis];
        if (speed == 0) {
            // Parallel to these faces, the ray must start between them. The negated test makes NaN
            // a miss.
            if (!(toMin[axis] <= 0 && toMax[axis] >= 0)) return std::nullopt;
            continue;
        }
        float first = toMin[axis] / speed;
        float second = toMax[axis] / speed;
        if (std::isnan(first) || std::isnan(second)) return std::nullopt;
        // A negative direction meets the far face first, hence the min and max. If x is crossed
        // from 2 to 4 and y from 5 to 6, `enter` is 5 and `leave` 4: a miss.
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    if (enter > leave) return std::nullopt;
    return enter;
}

void Bounds::Include(Vec3 point) {
    Include(Bounds(point, Vec3::Zero()));
}

void Bounds::Include(const Bounds& other) {
    *this = FromMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Vec3 newSize;
    // Adds up how far each edge reaches along the new axes. A quarter turn about z makes size (4,
    // 2, 0) into (0, 4, 0) + (2, 0, 0) = (2, 4, 0).
    for (int axis = 0; axis < 3; ++axis) newSize += (matrix.columns[axis].XYZ() * size[axis]).Abs();
    return {matrix.TransformPoint(center), newSize};
}

std::string Bounds::ToString() const {
    return Format("(center:{0}, size:{1})", center, size);
}

}  // namespace engine

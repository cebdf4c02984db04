#pragma once

#include <optional>
#include <string>

#include "engine/math/ray.h"
#include "engine/math/vec.h"

namespace engine {

struct Mat4;

/// A box along the axes. Its faces count as inside.
struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center, Vec3 size) : center(center), size(size) {}

    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) / 2, max - min}; }

    constexpr bool operator==(const Bounds& other) const = default;

    constexpr Vec3 HalfSize() const { return size / 2; }
    constexpr Vec3 Min() const { return center - HalfSize(); }
    constexpr Vec3 Max() const { return center + HalfSize(); }

    bool Contains(Vec3 point) const;
    bool Overlaps(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const;
    /// How far along the ray it enters: 0 if it starts inside, none if it misses.
    std::optional<float> Hit(const Ray& ray) const;

    /// Grows just enough to hold it.
    void Include(Vec3 point);
    void Include(const Bounds& other);

    /// The smallest box along the new axes that holds this one.
    Bounds Transformed(const Mat4& matrix) const;

    std::string ToString() const;
};

}  // namespace engine

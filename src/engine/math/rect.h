#pragma once

#include <string>

#include "engine/math/vec.h"

namespace engine {

/// An upright rectangle. `x` and `y` are its lowest corner, which on the screen is the bottom left.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 corner, Vec2 size) : x(corner.x), y(corner.y), width(size.x), height(size.y) {}

    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) { return {min, max - min}; }

    constexpr bool operator==(const Rect& other) const = default;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {XMax(), YMax()}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return PointAt({0.5f, 0.5f}); }
    /// (0, 0) is the lowest corner and (1, 1) the highest.
    constexpr Vec2 PointAt(Vec2 fraction) const { return Min() + Size() * fraction; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// The low edges are inside and the high ones are not, so that neighbours never share a point.
    constexpr bool Contains(Vec2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
    /// Touching is not overlapping.
    constexpr bool Overlaps(Rect other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    /// Empty if they do not overlap.
    static Rect Intersection(Rect a, Rect b);
    /// The smallest rectangle around both.
    static Rect Union(Rect a, Rect b);

    std::string ToString() const;
};

}  // namespace engine

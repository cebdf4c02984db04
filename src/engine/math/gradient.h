#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/object/annotations.h"

namespace engine {

struct GradientStop {
    AUTHORED float time = 0;
    AUTHORED Color color = Color::White();

    bool operator==(const GradientStop& other) const = default;
};

/// A colour that changes over time: linear between its stops, and constant before the first and after the last.
struct Gradient {
    /// In the order of their times.
    AUTHORED std::vector<GradientStop> stops;

    /// From time 0 to time 1.
    static Gradient Between(Color from, Color to);

    bool operator==(const Gradient& other) const = default;

    /// White for a gradient without stops, so that it tints nothing.
    Color Evaluate(float time) const;
};

}  // namespace engine

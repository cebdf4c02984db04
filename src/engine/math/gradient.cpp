/*
 * Samples a gradient by binary search among its stops, which must therefore be in ascending time,
 * and blends the two neighbours.
 */
#include "engine/math/gradient.h"

#include <algorithm>

namespace engine {

Gradient Gradient::Between(Color from, Color to) {
    return {{{0, from}, {1, to}}};
}

Color Gradient::Evaluate(float time) const {
    if (stops.empty()) return Color::White();
    auto next = std::ranges::upper_bound(stops, time, {}, &GradientStop::time);
    if (next == stops.begin()) return stops.front().color;
    if (next == stops.end()) return stops.back().color;
    const GradientStop& last = next[-1];
    // The search leaves last.time <= time < next->time, so the interval is never zero.
    return Color::Lerp(last.color, next->color, Math::InverseLerp(last.time, next->time, time));
}

}  // namespace engine

/*
 * Combines rectangles through their corners.
 */
#include "engine/math/rect.h"

#include "engine/object/format.h"

namespace engine {

Rect Rect::Intersection(Rect a, Rect b) {
    Vec2 min = Vec2::Max(a.Min(), b.Min());
    // Holding the high corner at or above the low one avoids a negative size: 0..2 and 5..6 give 5
    // with width 0.
    return FromMinMax(min, Vec2::Max(min, Vec2::Min(a.Max(), b.Max())));
}

Rect Rect::Union(Rect a, Rect b) {
    return FromMinMax(Vec2::Min(a.Min(), b.Min()), Vec2::Max(a.Max(), b.Max()));
}

std::string Rect::ToString() const {
    return Format("(x:{0}, y:{1}, width:{2}, height:{3})", x, y, width, height);
}

}  // namespace engine

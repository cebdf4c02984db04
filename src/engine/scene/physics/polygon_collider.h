#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// A flat outline in its object's xy plane, for hit tests of odd shapes. Rays do not see it.
class PolygonCollider : public Component {
public:
    /// In either direction; the last joins the first. The outline need not be convex.
    AUTHORED std::vector<Vec2> points;
    AUTHORED Vec2 offset;

    /// Whether the outline, seen along the world's z axis, covers the point. Never while it is disabled or inactive.
    bool Covers(Vec2 worldPoint) const;

    NO_SCRIPT static const std::vector<Ref<PolygonCollider>>& AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

#include "engine/scene/physics/polygon_collider.h"

#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

Resettable<std::vector<Ref<PolygonCollider>>> enabledPolygons{ResetStage::Engine};

}  // namespace

const std::vector<Ref<PolygonCollider>>& PolygonCollider::AllEnabled() {
    return *enabledPolygons;
}

void PolygonCollider::OnEnable() {
    enabledPolygons->emplace_back(this);
}

void PolygonCollider::OnDisable() {
    RemoveFirst(*enabledPolygons, this);
}

// A line from the point to the right crosses the outline an odd number of times if the point is inside.
bool PolygonCollider::Covers(Vec2 worldPoint) const {
    if (!IsActiveAndEnabled() || points.empty()) return false;
    const Mat4 toWorld = GetTransform()->LocalToWorld();
    const auto fromPoint = [&](Vec2 corner) { return toWorld.TransformPoint(Vec3(corner + offset)).XY() - worldPoint; };

    bool inside = false;
    Vec2 previous = fromPoint(points.back());
    for (Vec2 corner : points) {
        const Vec2 next = fromPoint(corner);
        const bool rises = next.y > 0;
        if (rises != (previous.y > 0) && (Vec2::Cross(previous, next) > 0) == rises) inside = !inside;
        previous = next;
    }
    return inside;
}

}  // namespace engine

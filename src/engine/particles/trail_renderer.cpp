/*
 * Records where the object has been as a list of ageing points, oldest first, and draws them as
 * one ribbon in world space. Each late update ages the points, then extends the list to the
 * object's position, then drops what has outlived `time`. AddItems only reads the points and
 * rebuilds the ribbon from the newest back.
 */
#include "engine/particles/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

/// Bounds a trail that never ages, as while the game stands still.
constexpr size_t kMostPoints = 4096;

}  // namespace

void TrailRenderer::Clear() {
    points.clear();
}

void TrailRenderer::Advance(float seconds) {
    if (!(seconds >= 0)) return;
    for (Point& point : points) point.age += seconds;
    Extend(GetTransform()->Position());
    DropExpired();
}

void TrailRenderer::Extend(Vec3 position) {
    // A resting object sets off from where it is now, not from when it arrived.
    if (!points.empty() && points.back().position == position) {
        if (points.size() == 1) points.back().age = 0;
        return;
    }
    const size_t count = points.size();
    // The newest point is provisional until it is `spacing` away from the one before. With a
    // spacing of 1 and points at 0 and 0.4, an object at 0.9 replaces the 0.4.
    if (count >= 2 && Vec3::Distance(points[count - 2].position, points.back().position) < spacing) points.pop_back();
    if (points.size() == kMostPoints) points.erase(points.begin());
    points.push_back({position});
}

void TrailRenderer::DropExpired() {
    const auto living = std::ranges::find_if(points, [&](const Point& point) { return point.age < time; });
    // Also catches an empty list, and ensures that a point exists before `living` for the step
    // below.
    if (living == points.begin()) return;
    if (living == points.end()) return Clear();
    // The end slides along its segment, so that the trail shrinks smoothly.
    Point& end = living[-1];
    // With a `time` of 1 and ages of 0.8 and 1.2, the end moves halfway to the living point and
    // takes age 1. It counts as expired next time, and so slides on.
    end = {Vec3::Lerp(living->position, end.position, Math::InverseLerp(living->age, end.age, time)), time};
    points.erase(points.begin(), living - 1);
}

void TrailRenderer::OnLateUpdate() {
    Advance(Clock::DeltaTime());
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

Bounds TrailRenderer::WorldBounds() {
    Bounds bounds(points.empty() ? GetTransform()->Position() : points.front().position, Vec3::Zero());
    for (const Point& point : points) bounds.Include(point.position);
    // Twice the width, since corners widen a ribbon.
    bounds.size += Vec3::One() * (2 * std::max(std::abs(startWidth), std::abs(endWidth)));
    return bounds;
}

void TrailRenderer::AddItems(DrawList& list) {
    if (points.size() < 2) return;
    ribbon.clear();
    float length = 0;
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
        if (!ribbon.empty()) length += Vec3::Distance(ribbon.back().position, point->position);
        ribbon.push_back({.position = point->position, .u = length});
    }
    for (RibbonPoint& point : ribbon) {
        // Turns the distance into a share of the whole length, 0 at the object and 1 at the oldest
        // point, which needs the total from the first loop.
        point.u = Math::InverseLerp(0, length, point.u);
        point.width = Math::Lerp(startWidth, endWidth, point.u);
        point.color = color.Evaluate(point.u);
    }

    if (!strip) strip = Make<Mesh>();
    strip->Clear();
    AddRibbon(*strip, ribbon, list);
    AddSubmeshes(list, strip, Mat4::Identity());
}

Ref<Material> TrailRenderer::DefaultMaterial() const {
    return Material::DefaultSprite();
}

}  // namespace engine

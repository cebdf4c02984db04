/*
 * Builds ribbons that face the viewer. LineRenderer::AddItems moves its points into the world,
 * gives them width, colour and texture coordinate by their distance along the line, and has
 * AddRibbon turn them into a mesh of quads. WorldBounds allows for the width that AddRibbon adds
 * around the points.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

/// A corner widens the ribbon, so that both of its arms keep their width; a sharp one by no more than this.
constexpr float kMaxCornerWidening = 2;

Vec3 TowardsViewer(Vec3 point, const DrawList& list) {
    const bool perspective = list.GetCamera() && !list.GetCamera()->orthographic;
    // In perspective each point turns towards the camera's position; otherwise all points share
    // the view's direction.
    return perspective ? (list.ViewToWorld().Translation() - point).Normalized() : -list.ViewToWorld().columns[2].XYZ();
}

/// From the middle of a ribbon one unit wide to its left edge; zero where it has no direction on the screen.
Vec3 EdgeOffset(Vec3 before, Vec3 at, Vec3 after, Vec3 normal) {
    const Vec3 arriving = Vec3::Cross(at - before, normal).Normalized();
    const Vec3 leaving = Vec3::Cross(after - at, normal).Normalized();
    const Vec3 middle = (arriving + leaving).Normalized();
    // At either end of the line one arm is zero, and the larger product is that of the arm that
    // exists.
    const float cosine = std::max(Vec3::Dot(middle, arriving), Vec3::Dot(middle, leaving));
    // Half a width divided by the cosine between middle and arm: 0.5 on a straight stretch, about
    // 0.71 at a right angle, and at most 1.
    return middle / (2 * std::max(cosine, 1 / kMaxCornerWidening));
}

}  // namespace

void AddRibbon(Mesh& mesh, std::span<const RibbonPoint> points, const DrawList& list) {
    if (points.size() < 2) return;
    std::vector<Vertex>& vertices = mesh.EditVertices();
    std::vector<uint32_t>& indices = mesh.EditIndices();
    Vec3 edge;
    for (size_t at = 0; at < points.size(); ++at) {
        const auto& [position, width, color, u] = points[at];
        const Vec3 normal = TowardsViewer(position, list);
        const Vec3 offset = EdgeOffset(points[at == 0 ? 0 : at - 1].position, position,
                                       points[std::min(at + 1, points.size() - 1)].position, normal);
        // A point without a direction of its own, such as a repeated one, takes over the edge of
        // the point before it.
        if (offset != Vec3::Zero()) edge = offset;

        const auto right = static_cast<uint32_t>(vertices.size());
        vertices.push_back({position - edge * width, {u, 0}, color.Packed(), normal});
        vertices.push_back({position + edge * width, {u, 1}, color.Packed(), normal});
        // Joins this pair of vertices to the previous one. In an empty mesh the second point has
        // `right` = 2, giving the triangles 0, 1, 3 and 0, 3, 2.
        if (at > 0) indices.insert(indices.end(), {right - 2, right - 1, right + 1, right - 2, right + 1, right});
    }
}

void LineRenderer::SetPointCount(int32_t count) {
    points.resize(std::max(count, 0));
}

void LineRenderer::SetPoints(const std::vector<Vec3>& positions) {
    std::copy_n(positions.begin(), std::min(positions.size(), points.size()), points.begin());
}

Bounds LineRenderer::WorldBounds() {
    if (points.empty()) return {GetTransform()->Position(), Vec3::Zero()};
    Bounds bounds(points.front(), Vec3::Zero());
    for (Vec3 point : points) bounds.Include(point);
    bounds = bounds.Transformed(PointsToWorld());
    // Added after the transform, because widths do not scale with the object. A width of 0.1 puts
    // an edge at most 0.1 from its point, so the size grows by 0.2.
    bounds.size += Vec3::One() * (kMaxCornerWidening * std::max(std::abs(startWidth), std::abs(endWidth)));
    return bounds;
}

void LineRenderer::AddItems(DrawList& list) {
    if (points.size() < 2) return;
    const Mat4 toWorld = PointsToWorld();
    ribbon.clear();
    float length = 0;
    for (Vec3 point : points) {
        const Vec3 position = toWorld.TransformPoint(point);
        if (!ribbon.empty()) length += Vec3::Distance(ribbon.back().position, position);
        ribbon.push_back({.position = position, .u = length});
    }
    // This needs the full length, hence a second loop. For stretches of 3 and 1, `along` is 0,
    // 0.75 and 1; widths from 0.1 to 0.5 make the middle one 0.4.
    for (RibbonPoint& point : ribbon) {
        const float along = Math::InverseLerp(0, length, point.u);
        point.width = Math::Lerp(startWidth, endWidth, along);
        point.color = Color::Lerp(startColor, endColor, along);
        if (!tileTexture) point.u = along;
    }

    if (!strip) strip = Make<Mesh>();
    strip->Clear();
    AddRibbon(*strip, ribbon, list);
    // The vertices are already in the world, even when the points move with the object.
    AddSubmeshes(list, strip, Mat4::Identity());
}

Ref<Material> LineRenderer::DefaultMaterial() const {
    return Material::DefaultSprite();
}

Mat4 LineRenderer::PointsToWorld() const {
    return worldSpace ? Mat4::Identity() : GetTransform()->LocalToWorld();
}

}  // namespace engine

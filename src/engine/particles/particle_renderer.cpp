/*
 * Copies the shape once for each living particle of the system on the same object into one mesh in
 * world space, and submits that mesh as a single batch. AddItems has Arrange fill `order` first
 * and then writes the copies in that order, so the order of the triangles is the order of drawing.
 * WorldBounds measures the same particles without building the mesh, so a change to size, stretch
 * or scale in AddItems must be matched there. `order` and `batch` stay between calls and are
 * refilled in each.
 */
#include "engine/particles/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Two sides of at most 256 keep the product of columns and rows at 65536 or less, far from
// overflowing.
constexpr int32_t kMostSheetSide = 256;

/// The directions in the world of a shape's x, y and z.
struct Basis {
    Vec3 right;
    Vec3 up;
    Vec3 forward;

    Vec3 Apply(Vec3 vector) const { return right * vector.x + up * vector.y + forward * vector.z; }
};

// Normalizing takes the scale out of the axes; AddItems applies it on its own, through the extent
// of each particle.
Basis BasisOf(const Mat4& pose) {
    return {pose.columns[0].XYZ().Normalized(), pose.columns[1].XYZ().Normalized(), pose.columns[2].XYZ().Normalized()};
}

/// Anticlockwise, as seen from the front.
Basis Turned(const Basis& basis, float degrees) {
    // At 90 degrees the sine is 1 and the cosine 0, so right becomes the old up, and up becomes
    // the old right reversed.
    const float sine = std::sin(degrees * Math::RadiansPerDegree);
    const float cosine = std::cos(degrees * Math::RadiansPerDegree);
    return {basis.right * cosine + basis.up * sine, basis.up * cosine - basis.right * sine, basis.forward};
}

/// Turned so that its right points where the velocity seems to go.
Basis Along(const Basis& view, Vec3 velocity) {
    const Vec3 right = Vec3::ProjectOnPlane(velocity, view.forward).Normalized();
    // A velocity straight along the view leaves nothing in the picture's plane to point along, so
    // the view's own axes serve.
    return right == Vec3::Zero() ? view : Basis{right, Vec3::Cross(view.forward, right), view.forward};
}

// A particle has a single size, so an uneven scale is averaged: (1, 2, 3) gives 2.
float MeanScale(const Mat4& matrix) {
    return Vec3::Dot(matrix.Scale().Abs(), Vec3::One()) / 3;
}

float SizeOf(const Particle& particle, const Curve& overLifetime) {
    return particle.size * (overLifetime.IsEmpty() ? 1 : overLifetime.Evaluate(particle.Progress()));
}

Rect PictureOf(const Particle& particle, const ParticleSheet& sheet) {
    const int32_t columns = std::clamp(sheet.columns, 1, kMostSheetSide);
    const int32_t rows = std::clamp(sheet.rows, 1, kMostSheetSide);
    const int32_t count = columns * rows;
    if (count == 1) return {0, 0, 1, 1};
    // Wrapping lets a particle start anywhere and run round: a start of 0.25 with 2 cycles is at
    // 1.25 halfway through its life, which becomes 0.25 again.
    const float share = Math::Wrap(particle.sheetStart + particle.Progress() * sheet.cycles, 1);
    const int32_t picture = std::clamp(Math::ToInt(share * count), 0, count - 1);
    const Vec2 size{1.f / columns, 1.f / rows};
    // Pictures count from the top but y from the bottom. In a sheet of 4 columns and 2 rows,
    // picture 5 is column 1 of row 1, so x is 0.25 and y is 1 - 2 * 0.5 = 0.
    return {picture % columns * size.x, 1 - (picture / columns + 1) * size.y, size.x, size.y};
}

}  // namespace

Bounds ParticleRenderer::WorldBounds() {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty()) return {GetTransform()->Position(), Vec3::Zero()};
    Vec3 low = system->Particles().front().position;
    Vec3 high = low;
    float longest = 0;
    for (const Particle& particle : system->Particles()) {
        low = Vec3::Min(low, particle.position);
        high = Vec3::Max(high, particle.position);
        const float streak = facing == ParticleFacing::Velocity ? particle.velocity.Length() * std::abs(stretch) : 0;
        // The absolute value counts because a curve or a range may make the size negative, which
        // mirrors the shape but still takes up room.
        longest = std::max(longest, std::abs(SizeOf(particle, system->overLifetime.size)) + streak);
    }
    const Mat4 toWorld = system->ParticlesToWorld();
    const Bounds shape = Shape()->GetBounds();
    // No turn carries a corner farther from the shape's origin than this length. Half sizes of
    // (0.5, 0.5, 0) about the origin give 0.71, so a longest of 2 at scale 1 reaches 1.41.
    const float reach = (shape.center.Abs() + shape.HalfSize()).Length() * longest * MeanScale(toWorld);
    Bounds bounds = Bounds::FromMinMax(low, high).Transformed(toWorld);
    bounds.size += Vec3::One() * (2 * reach);
    return bounds;
}

void ParticleRenderer::AddItems(DrawList& list) {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty()) return;
    Basis plane = BasisOf(list.ViewToWorld());
    // Comes before `plane` is replaced below: depth is measured along the view even when the
    // particles lie on the ground or follow the object.
    Arrange(*system, plane.forward);
    if (facing == ParticleFacing::Ground) plane = {Vec3::Right(), Vec3::Forward(), Vec3::Down()};
    if (facing == ParticleFacing::Object) plane = BasisOf(GetTransform()->LocalToWorld());

    if (!batch) batch = Make<Mesh>();
    batch->Clear();
    std::vector<Vertex>& vertices = batch->EditVertices();
    std::vector<uint32_t>& indices = batch->EditIndices();
    const Ref<Mesh> shape = Shape();
    const Mat4 toWorld = system->ParticlesToWorld();
    const float scale = MeanScale(toWorld);
    for (const Place& place : order) {
        const Particle& particle = system->Particles()[place.particle];
        Vec3 extent = Vec3::One() * (SizeOf(particle, system->overLifetime.size) * scale);
        Basis basis;
        if (facing == ParticleFacing::Velocity) {
            const Vec3 velocity = toWorld.TransformVector(particle.velocity);
            basis = Along(plane, velocity);
            // An uneven scale can make the velocity in the world longer than its mean scale
            // allows. The smaller of the two keeps the streak within what WorldBounds reckons
            // with.
            extent.x += std::min(Vec3::Dot(velocity, basis.right), particle.velocity.Length() * scale) * stretch;
        } else {
            basis = Turned(plane, particle.rotation);
        }
        const Vec3 center = toWorld.TransformPoint(particle.position);
        const uint32_t color = (particle.color * system->overLifetime.color.Evaluate(particle.Progress())).Packed();
        const Rect picture = PictureOf(particle, system->sheet);

        const auto first = static_cast<uint32_t>(vertices.size());
        for (const Vertex& corner : shape->Vertices()) {
            vertices.push_back({center + basis.Apply(corner.position * extent),
                                Vec2(picture.x, picture.y) + corner.uv * picture.Size(), color,
                                basis.Apply(corner.normal)});
        }
        // The shape's indices count from its own first vertex. With 4 vertices to a shape, those
        // of the third particle are shifted by 8.
        for (const uint32_t index : shape->Indices()) indices.push_back(first + index);
    }
    AddSubmeshes(list, batch, Mat4::Identity());
}

Ref<Material> ParticleRenderer::DefaultMaterial() const {
    return Material::DefaultSprite();
}

Ref<Mesh> ParticleRenderer::Shape() const {
    return mesh ? mesh : Mesh::Quad();
}

void ParticleRenderer::Arrange(const ParticleSystem& system, Vec3 viewDirection) {
    const Mat4 toWorld = system.ParticlesToWorld();
    order.clear();
    for (const Particle& particle : system.Particles()) {
        // Leaving out the translation shifts all depths by the same amount, so the order is
        // unaffected.
        const float depth = sortByDistance ? Vec3::Dot(toWorld.TransformVector(particle.position), viewDirection) : 0;
        // A NaN would break the strict ordering that the sort requires, so it counts as 0.
        order.push_back({std::isnan(depth) ? 0 : depth, static_cast<uint32_t>(order.size())});
    }
    if (!sortByDistance) return;
    // Equal depths fall back to the index, since the sort is not stable and could otherwise swap
    // such particles from frame to frame.
    std::ranges::sort(
        order, [](Place a, Place b) { return a.depth != b.depth ? a.depth > b.depth : a.particle < b.particle; });
}

}  // namespace engine

/*
 * Works out each shape's place in the world afresh from its transform, and answers bounds,
 * nearest-point and ray queries from that. Rays share one path in Collider::Raycast, which
 * normalises the direction, asks the shape for its entry distance, drops what is not ahead or too
 * far, and then asks for the normal at the point found. Enabling and disabling only enters the
 * collider in the list of Physics or takes it out; the queries do not check it.
 */
#include "engine/scene/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/physics/physics.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

/// A box in the world. Its own space is turned and moved but not scaled, so distances are the same in both.
struct OrientedBox {
    explicit OrientedBox(const BoxCollider& box) {
        const Ref<Transform> transform = box.GetTransform();
        center = transform->LocalToWorldPoint(box.center);
        rotation = transform->Rotation();
        // A mirrored transform has a negative scale, while the tests against half the size need
        // positive lengths.
        local.size = (box.size * transform->WorldScale()).Abs();
    }

    Vec3 ToLocal(Vec3 point) const { return rotation.Inverse() * (point - center); }

    Vec3 center;
    Quat rotation;
    Bounds local;
};

/// The first distance at which `offset + velocity * distance` is as short as `radius`; negative if that lies behind.
std::optional<float> FirstApproach(Vec3 offset, Vec3 velocity, float radius) {
    const float speedSquared = velocity.SquaredLength();
    // Also the case of a ray parallel to a capsule's line, whose projected direction vanishes; the
    // balls at the ends then decide alone.
    if (speedSquared < 1e-12f) return std::nullopt;
    // Finds the point of closest approach, then steps back to the surface. With offset (-5, 0, 0),
    // velocity (1, 0, 0) and radius 1, nearest is 5, depthSquared is 1, and the result is 4.
    const float nearest = -Vec3::Dot(offset, velocity) / speedSquared;
    const float depthSquared = radius * radius - (offset + velocity * nearest).SquaredLength();
    if (depthSquared < 0) return std::nullopt;
    // Dividing by the squared speed turns a length into a distance along the ray, as a projected
    // velocity may be shorter than one.
    return nearest - std::sqrt(depthSquared / speedSquared);
}

}  // namespace

void Collider::OnEnable() {
    Physics::Add(*this);
}

void Collider::OnDisable() {
    Physics::Remove(*this);
}

std::optional<RayHit> Collider::Raycast(Ray ray, float maxDistance) {
    ray.direction = ray.direction.Normalized();
    if (ray.direction == Vec3::Zero()) return std::nullopt;
    // A miss becomes 0 and fails the next test, just like a start inside. That test is written as
    // a negation so that NaN is refused too.
    const float distance = EntryDistance(ray).value_or(0);
    if (!(distance > 0 && distance <= maxDistance)) return std::nullopt;
    const Vec3 point = ray.PointAt(distance);
    const Vec3 normal = NormalAt(point);
    // The two faces of a flat box are in the same place.
    return RayHit{this, point, Vec3::Dot(normal, ray.direction) > 0 ? -normal : normal, distance};
}

Bounds BoxCollider::WorldBounds() const {
    const OrientedBox box(*this);
    return box.local.Transformed(Mat4::Compose(box.center, box.rotation, Vec3::One()));
}

Vec3 BoxCollider::ClosestPoint(Vec3 worldPoint) const {
    const OrientedBox box(*this);
    const Vec3 point = box.ToLocal(worldPoint);
    // An inside point is returned untouched, not turned there and back, so its distance from the
    // result is exactly zero.
    return box.local.Contains(point) ? worldPoint : box.center + box.rotation * box.local.ClosestPoint(point);
}

std::optional<float> BoxCollider::EntryDistance(const Ray& ray) const {
    const OrientedBox box(*this);
    return box.local.Hit({box.ToLocal(ray.origin), box.rotation.Inverse() * ray.direction});
}

Vec3 BoxCollider::NormalAt(Vec3 surfacePoint) const {
    const OrientedBox box(*this);
    const Vec3 point = box.ToLocal(surfacePoint);
    // The face is the one the point lies least deep under. For half sizes of 1 and the point (1,
    // 0.2, 0) the depths are (0, 0.8, 1), so the normal is +x.
    const Vec3 depth = box.local.HalfSize() - point.Abs();
    const int face = depth.x <= depth.y && depth.x <= depth.z ? 0 : depth.y <= depth.z ? 1 : 2;
    Vec3 normal;
    normal[face] = Math::Sign(point[face]);
    return box.rotation * normal;
}

Vec3 CapsuleCollider::Shape::ClosestOnLine(Vec3 point) const {
    const float lengthSquared = (end - start).SquaredLength();
    return lengthSquared > 0 ? Vec3::Lerp(start, end, Vec3::Dot(point - start, end - start) / lengthSquared) : start;
}

CapsuleCollider::Shape CapsuleCollider::WorldShape() const {
    const Ref<Transform> transform = GetTransform();
    const Vec3 scale = transform->WorldScale().Abs();
    const int along = Math::Clamp(static_cast<int>(axis), 0, 2);
    // The remainders pick the two axes across the capsule: for Y these are Z and X. A radius of
    // 0.5 under the scale (2, 1, 3) becomes 1.5.
    const float worldRadius = std::abs(radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    Vec3 reach;
    // Half the line between the ball centres. Height 2 and radius 0.5, unscaled, reach 0.5 each
    // way; a height too small for the radius gives 0 and leaves a ball.
    reach[along] = std::max(0.f, height * scale[along] / 2 - worldRadius);
    reach = transform->LocalToWorldDirection(reach);
    const Vec3 middle = transform->LocalToWorldPoint(center);
    return {middle - reach, middle + reach, worldRadius};
}

Bounds CapsuleCollider::WorldBounds() const {
    const Shape shape = WorldShape();
    return {(shape.start + shape.end) / 2, (shape.end - shape.start).Abs() + Vec3::One() * (2 * shape.radius)};
}

Vec3 CapsuleCollider::ClosestPoint(Vec3 worldPoint) const {
    const Shape shape = WorldShape();
    return Vec3::MoveTowards(shape.ClosestOnLine(worldPoint), worldPoint, shape.radius);
}

// The earliest entry into either end's ball, or into the tube between them.
std::optional<float> CapsuleCollider::EntryDistance(const Ray& ray) const {
    const Shape shape = WorldShape();
    const Vec3 line = shape.end - shape.start;
    std::optional<float> entry = FirstApproach(Vec3::ProjectOnPlane(ray.origin - shape.start, line),
                                               Vec3::ProjectOnPlane(ray.direction, line), shape.radius);
    if (entry) {
        const float along = Vec3::Dot(ray.PointAt(*entry) - shape.start, line);
        // The dot product carries a factor of the line's length, so the far end is at the squared
        // length.
        if (along < 0 || along > line.SquaredLength()) entry.reset();
    }
    for (const Vec3& ball : {shape.start, shape.end}) {
        const std::optional<float> distance = FirstApproach(ray.origin - ball, ray.direction, shape.radius);
        // Negative distances compete as well: for a ray that starts inside, the smallest one wins
        // and Raycast reports no hit.
        if (distance && (!entry || *distance < *entry)) entry = distance;
    }
    return entry;
}

Vec3 CapsuleCollider::NormalAt(Vec3 surfacePoint) const {
    return (surfacePoint - WorldShape().ClosestOnLine(surfacePoint)).Normalized();
}

}  // namespace engine

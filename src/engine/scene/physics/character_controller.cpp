#include "engine/scene/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/physics/physics.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr int kMostStrides = 256;
constexpr int kMostPushes = 4;  // enough for a corner of two walls and a floor
constexpr int kSearchRounds = 24;
constexpr float kTolerance = 1e-4f;

/// The point of a line that is nearest to a collider. Shapes are convex, so the distance has a single dip.
Vec3 NearestOnLine(Vec3 start, Vec3 end, const Collider& collider) {
    const auto distance = [&](Vec3 point) { return Vec3::Distance(point, collider.ClosestPoint(point)); };
    for (int round = 0; round < kSearchRounds; ++round) {
        const Vec3 third = (end - start) / 3;
        if (distance(start + third) < distance(end - third)) {
            end -= third;
        } else {
            start += third;
        }
    }
    return (start + end) / 2;
}

}  // namespace

// A stride crosses the free space and at most half a radius more, so that the capsule's middle line never enters a wall
// and the way back out is always plain.
bool CharacterController::Move(Vec3 motion) {
    if (!IsActiveAndEnabled() || !std::isfinite(motion.SquaredLength())) return false;
    const Ref<Transform> transform = GetTransform();
    const float deepest = WorldShape().radius / 2;
    bool touched = false;
    Contact contact = NearestContact();
    for (int strides = 0; strides < kMostStrides && motion != Vec3::Zero(); ++strides) {
        const Vec3 stride = Vec3::MoveTowards({}, motion, std::max(contact.gap, 0.f) + deepest);
        transform->Translate(stride, Axes::World);
        motion -= stride;
        contact = NearestContact();
        for (int pushes = 0; pushes < kMostPushes && contact.gap < -kTolerance; ++pushes) {
            touched = true;
            transform->Translate(contact.normal * -contact.gap, Axes::World);
            if (Vec3::Dot(motion, contact.normal) < 0) motion = Vec3::ProjectOnPlane(motion, contact.normal);
            contact = NearestContact();
        }
    }
    return touched;
}

CharacterController::Contact CharacterController::NearestContact() const {
    const Shape shape = WorldShape();
    Contact nearest;
    for (const auto& other : Physics::Colliders()) {
        // What hangs on the character moves with it.
        if (!other || other->isTrigger || other->GetTransform()->IsWithin(GetTransform())) continue;
        const Vec3 point = NearestOnLine(shape.start, shape.end, *other);
        const Vec3 away = point - other->ClosestPoint(point);
        const float distance = away.Length();
        if (distance > kTolerance && distance - shape.radius < nearest.gap) {
            nearest = {distance - shape.radius, away / distance};
        }
    }
    return nearest;
}

}  // namespace engine

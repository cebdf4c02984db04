// Shapes that rays can hit and that a character controller cannot walk through. Nothing falls or bounces.
//
//   slot->AddComponent<BoxCollider>()->size = {2, 0.1f, 3};
//   if (auto hit = Physics::Raycast(ray)) Select(hit->collider->GetSceneObject());
//
// A shape follows its transform, and takes part while its component is enabled and active.

#pragma once

#include <optional>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;

struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    /// In world units, whatever the length of the ray's direction.
    float distance = 0;
};

class Collider : public Component {
public:
    /// Rays hit a trigger, but it stands in nobody's way.
    AUTHORED bool isTrigger = false;
    AUTHORED Vec3 center;

    void OnEnable() override;
    void OnDisable() override;

    virtual Bounds WorldBounds() const = 0;
    /// The point itself if it is inside.
    virtual Vec3 ClosestPoint(Vec3 worldPoint) const = 0;

    /// Where the ray enters this shape, enabled or not. A ray that starts inside does not hit it.
    std::optional<RayHit> Raycast(Ray ray, float maxDistance = Math::Infinity);

protected:
    /// For a ray of unit direction. Not above zero if it starts inside.
    virtual std::optional<float> EntryDistance(const Ray& ray) const = 0;
    virtual Vec3 NormalAt(Vec3 surfacePoint) const = 0;
};

class BoxCollider : public Collider {
public:
    AUTHORED Vec3 size{1, 1, 1};

    Bounds WorldBounds() const override;
    Vec3 ClosestPoint(Vec3 worldPoint) const override;

protected:
    std::optional<float> EntryDistance(const Ray& ray) const override;
    Vec3 NormalAt(Vec3 surfacePoint) const override;
};

enum class CapsuleAxis { X, Y, Z };

/// It stays round under an uneven scale: the larger of the two scales across its axis counts.
class CapsuleCollider : public Collider {
public:
    AUTHORED float radius = 0.5f;
    /// From tip to tip. At twice the radius or less, the capsule is a ball.
    AUTHORED float height = 2;
    AUTHORED CapsuleAxis axis = CapsuleAxis::Y;

    Bounds WorldBounds() const override;
    Vec3 ClosestPoint(Vec3 worldPoint) const override;

protected:
    /// Everything within `radius` of the line from `start` to `end`, in the world.
    struct NO_SCRIPT Shape {
        Vec3 start;
        Vec3 end;
        float radius;

        Vec3 ClosestOnLine(Vec3 point) const;
    };

    NO_SCRIPT Shape WorldShape() const;
    std::optional<float> EntryDistance(const Ray& ray) const override;
    Vec3 NormalAt(Vec3 surfacePoint) const override;
};

}  // namespace engine

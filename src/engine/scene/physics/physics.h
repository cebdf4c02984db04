// Ray casts against every enabled collider, triggers included.
//
//   for (const RayHit& hit : Physics::RaycastAll(pointerRay, 100, Layers::Mask("Board"))) ...

#pragma once

#include <optional>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/physics/collider.h"

namespace engine {

class Physics {
public:
    /// The nearest hit.
    static std::optional<RayHit> Raycast(Ray ray, float maxDistance = Math::Infinity, int32_t layerMask = Layers::kAll);
    /// Nearest first.
    static std::vector<RayHit> RaycastAll(Ray ray, float maxDistance = Math::Infinity,
                                          int32_t layerMask = Layers::kAll);

    /// Whether the host wants bodies stepped each frame. The engine has no bodies, so nothing depends on it: casts
    /// always see the colliders where they are now.
    static bool StepsByItself();
    static void SetStepsByItself(bool steps);

private:
    friend class CharacterController;
    friend class Collider;

    static const std::vector<Ref<Collider>>& Colliders();
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
};

}  // namespace engine

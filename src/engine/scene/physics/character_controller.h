#pragma once

#include "engine/scene/physics/collider.h"

namespace engine {

/// A capsule that is moved by hand, and slides along the colliders in its way. It knows no gravity.
class CharacterController : public CapsuleCollider {
public:
    /// Moves the object by this much in the world, as far as it can, and answers whether it touched anything. It passes
    /// through triggers, and through whatever it is already deep inside. While disabled, it does not move.
    bool Move(Vec3 motion);

private:
    struct Contact {
        /// Below zero where the two overlap.
        float gap = Math::Infinity;
        Vec3 normal;
    };

    Contact NearestContact() const;
};

}  // namespace engine

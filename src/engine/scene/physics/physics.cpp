/*
 * Holds the list of enabled colliders and casts rays by trying each of them in turn. Colliders
 * enter and leave it through Add and Remove as they are enabled and disabled, and
 * CharacterController walks the same list to find what is in its way. A reset starts over with an
 * empty list.
 */
#include "engine/scene/physics/physics.h"

#include <algorithm>

#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// A scene holds a few dozen colliders and casts a ray or two in a frame, so a plain list is the fastest index.
struct World {
    std::vector<Ref<Collider>> colliders;
    bool stepsByItself = true;
};

Resettable<World> world{ResetStage::Engine};

}  // namespace

std::optional<RayHit> Physics::Raycast(Ray ray, float maxDistance, int32_t layerMask) {
    std::vector<RayHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return std::move(hits.front());
}

std::vector<RayHit> Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask) {
    std::vector<RayHit> hits;
    for (const auto& collider : world->colliders) {
        // Tested before any geometry is worked out. A mask of 32 lets only layer 5 through.
        if (!collider || !Layers::InMask(collider->GetSceneObject()->Layer(), layerMask)) continue;
        if (std::optional<RayHit> hit = collider->Raycast(ray, maxDistance)) hits.push_back(*std::move(hit));
    }
    // Being stable, the sort leaves equally distant hits in list order, which also settles which
    // one Raycast returns.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

bool Physics::StepsByItself() {
    return world->stepsByItself;
}

void Physics::SetStepsByItself(bool steps) {
    world->stepsByItself = steps;
}

const std::vector<Ref<Collider>>& Physics::Colliders() {
    return world->colliders;
}

void Physics::Add(Collider& collider) {
    world->colliders.emplace_back(&collider);
}

void Physics::Remove(Collider& collider) {
    RemoveFirst(world->colliders, &collider);
}

}  // namespace engine

/*
 * Records the start lifetime of each particle system at creation and later writes scaled values
 * back, while trail widths are scaled in place.
 */
#include "ui/widgets/effects/particle_scaler.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/scene/scene_object.h"

using namespace engine;

void ParticleScaler::OnCreate() {
    life_time_array.clear();
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(true)) {
        life_time_array.push_back(system->StartLifetime());
    }
}

void ParticleScaler::StartLifeSystems(float scale) {
    const std::vector<Ref<ParticleSystem>> systems = GetComponentsInChildren<ParticleSystem>(true);
    // The lists are paired by position, so the systems must still come in the order they had at
    // creation.
    const size_t count = std::min(systems.size(), life_time_array.size());
    // Scaling starts from the recorded value, so calls do not add up: a lifetime of 2 at scale 0.5
    // gives 1 however often.
    for (size_t i = 0; i < count; ++i) systems[i]->SetStartLifetime(life_time_array[i] * scale);
}

void ParticleScaler::ScaleTrailRenderers(float scaleFactor) {
    for (const Ref<TrailRenderer>& trail : GetComponentsInChildren<TrailRenderer>(false)) {
        // Here calls do add up: 0.5 twice leaves a quarter of the width.
        trail->startWidth *= scaleFactor;
        trail->endWidth *= scaleFactor;
    }
}

void ParticleScaler::ScaleShurikenSystems(float /*scaleFactor*/) {}

void ParticleScaler::ScaleLegacySystems(float /*scaleFactor*/) {}

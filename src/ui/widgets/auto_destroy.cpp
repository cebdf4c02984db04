/*
 * Set arms a clock that OnUpdate advances; until then updates do nothing. The callback is called
 * from OnDestroy, so it hears of the object's end however that comes about, not only through the
 * clock.
 */
#include "ui/widgets/auto_destroy.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace ZR::Framework {

void AutoDestroy::Set(float time) {
    Set(time, nullptr);
}

// Calling it again restarts the clock and replaces the callback; the form without one drops it.
void AutoDestroy::Set(float time, OnDestory callback) {
    maxTime = time;
    elapsedlapsedTime = 0;
    startDestory = true;
    particleSystems = GetComponentsInChildren<engine::ParticleSystem>();
    onDestory = std::move(callback);
}

void AutoDestroy::DoDestroy() {
    startDestory = false;
    GetSceneObject()->Destroy();
}

void AutoDestroy::OnUpdate() {
    if (!startDestory) return;
    elapsedlapsedTime += engine::Clock::DeltaTime();
    if (elapsedlapsedTime >= maxTime) {
        if (!shutDown) {
            GetSceneObject()->Destroy();
            return;
        }
        // This runs on each update past the time, so systems already stopped are passed over.
        for (const Ref<engine::ParticleSystem>& system : particleSystems)
            if (system && !system->IsStopped()) system->Stop();
    }
    if (!shutDown) return;
    int32_t alive = 0;
    for (const Ref<engine::ParticleSystem>& system : particleSystems)
        if (system) alive += system->ParticleCount();
    if (alive == 0) GetSceneObject()->Destroy();
}

void AutoDestroy::OnDestroy() {
    // The copy keeps the running callback alive should it call Set, which replaces onDestory.
    const OnDestory callback = onDestory;
    if (callback) callback(GetSceneObject());
}

}  // namespace ZR::Framework

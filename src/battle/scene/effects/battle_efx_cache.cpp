/*
 * Drives an effect's particles, animators and directors by hand. `Init` takes the animators and
 * directors off the frame clock, after which `Simulate` is what moves them. Particles advance by a
 * step, whereas clips are sampled at an absolute time, which is why `Simulate` takes both. `Stop`
 * and `IsAlive` look at the particles only.
 */
#include "battle/scene/effects/battle_efx_cache.h"

#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"

namespace QVClient::Battle {

void TransValueSnapShot::SnapShot(Ref<Transform> transform) {
    if (!transform) return;
    initPos = transform->Position();
    initRot = transform->Rotation();
    initScale = transform->LocalScale();
}

void BattleEfxCache::Init() {
    // Left on its own clock, an animator would move between the samples that `Simulate` sets.
    for (const Ref<engine::Animator>& animator : animatorSys)
        if (animator) animator->timeSource = engine::TimeSource::Manual;
    for (const Ref<engine::Director>& director : playableDirectors)
        if (director) director->timeSource = engine::TimeSource::Manual;
}

void BattleEfxCache::Simulate(float t, bool restart, float elapsedTime, ActionSequence::WrapMode wrapMode) {
    if (particleSys)
        for (const Ref<engine::ParticleSystem>& system : *particleSys)
            if (system) system->Simulate(t, restart);
    // On a restart `t` is itself the point to show; otherwise it is only the step since the last
    // call, and the clips need the total time.
    const float sampleTime = restart ? t : elapsedTime;
    for (const Ref<engine::Animator>& animator : animatorSys) {
        if (!animator || !animator->controller) continue;
        const std::vector<Ref<engine::AnimationClip>> clips = animator->controller->Clips();
        if (clips.empty() || !clips.front()) continue;
        // Only the controller's first clip is sampled; any further ones are ignored.
        const Ref<engine::AnimationClip>& clip = clips.front();
        const float length = clip->Length();
        float time = sampleTime;
        // For a clip of length 2 at time 5, Loop samples at 1 and Hold at 2; other modes pass 5 on
        // unchanged. The test for a positive length keeps `fmod` from dividing by zero.
        if (wrapMode == ActionSequence::WrapMode::Loop && time > length && length > 0) {
            time = std::fmod(time, length);
        } else if (wrapMode == ActionSequence::WrapMode::Hold && time > length) {
            time = length;
        }
        animator->Sample(clip, time);
    }
    for (const Ref<engine::Director>& director : playableDirectors) {
        if (!director) continue;
        const double duration = director->Duration();
        double time = sampleTime;
        if (wrapMode == ActionSequence::WrapMode::Loop && time > duration && duration > 0) {
            time = std::fmod(time, duration);
        } else if (wrapMode == ActionSequence::WrapMode::Hold && time > duration) {
            time = duration;
        }
        // Setting the time only moves the playhead; `Evaluate` applies the pose at that time.
        director->SetTime(time);
        director->Evaluate();
    }
}

bool BattleEfxCache::IsAlive(bool selfDestroyCheck) {
    // With no particle list the effect counts as alive until its task has been told to stop. A
    // null entry in a list that exists is skipped.
    if (!particleSys) return !selfDestroyCheck;
    for (const Ref<engine::ParticleSystem>& system : *particleSys)
        if (system && system->ParticleCount() > 0) return true;
    return false;
}

void BattleEfxCache::Stop() {
    if (!particleSys) return;
    for (const Ref<engine::ParticleSystem>& system : *particleSys)
        if (system) system->Stop(false);
}

// The placement is authored with the template; nothing is worked out around saving or loading.
void BattleEfxCache::OnBeforeSerialize() {}
void BattleEfxCache::OnAfterDeserialize() {}

}  // namespace QVClient::Battle

// What an effect template carries on its root: the particle systems, animators and clip sequencers that the effect's
// task drives by hand, and the template's own placement, added to wherever the effect is hung.

#pragma once

#include <optional>
#include <vector>

#include "battle/scene/sequences/action_sequence.h"
#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Director;
class ParticleSystem;
}  // namespace engine

namespace QVClient::Battle {

/// A transform's placement as authored.
struct TransValueSnapShot {
    Vec3 initPos;
    Quat initRot;
    Vec3 initScale{1, 1, 1};

    /// The world position and rotation and the local scale.
    void SnapShot(Ref<Transform> transform);
};

class BattleEfxCache : public engine::Component {
public:
    /// Takes the animators and clip sequencers off the frame's clock, so that nothing moves by itself.
    void Init();
    /// Moves the particle systems on by `t`, and samples the clips at `t` (restart) or at `elapsedTime`.
    void Simulate(float t, bool restart, float elapsedTime, ActionSequence::WrapMode wrapMode);
    /// Without particle systems, whether the effect is still running; else whether any particle lives.
    bool IsAlive(bool selfDestroyCheck);
    /// The particle systems stop emitting; the live particles play out.
    void Stop();

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    /// None: the effect has no particles to wait for. An empty list has none alive.
    AUTHORED std::optional<std::vector<Ref<engine::ParticleSystem>>> particleSys;
    AUTHORED std::vector<Ref<engine::Animator>> animatorSys;
    AUTHORED std::vector<Ref<engine::Director>> playableDirectors;
    AUTHORED TransValueSnapShot Snapshot;
};

}  // namespace QVClient::Battle

// Emits and moves particles, on the CPU and whether or not anything is drawn. A `ParticleRenderer` beside it shows
// them.
//
//   sparks->Play();
//
//   sparks->Simulate(step * battleSpeed);   // or by hand
//   sparks->Stop(false);
//   if (sparks->ParticleCount() == 0) ...
//
// Disabling it takes its particles away. The same seed and the same steps give the same particles.

#pragma once

#include <span>

#include "engine/animation/playback.h"
#include "engine/math/mat4.h"
#include "engine/particles/particle_settings.h"

namespace engine {

/// In the space of its system; see `ParticleSystem::ParticlesToWorld`.
struct NO_SCRIPT Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    /// Where it starts in the sheet, from 0 to 1.
    float sheetStart = 0;
    Color color;

    float Progress() const { return age / lifetime; }
};

class ParticleSystem final : public Playback {
public:
    /// No system holds more, whatever it asks for.
    static constexpr int32_t kMostParticles = 100'000;

    /// The length of a round of emitting.
    AUTHORED float duration = 5;
    AUTHORED bool loop = true;
    /// A looping system starts as if it had run for a round.
    AUTHORED bool prewarm = false;
    AUTHORED float delay = 0;
    /// A factor on its time.
    AUTHORED float speed = 1;
    /// Plays whenever it is enabled.
    AUTHORED bool playAutomatically = true;
    /// Particles stay behind when the object moves. Otherwise they move, turn and scale with it.
    AUTHORED bool worldSpace = false;
    AUTHORED int32_t maxParticles = 1000;
    /// Without one, each start draws one from `Random::Shared`.
    AUTHORED std::optional<uint32_t> seed;

    AUTHORED ParticleEmission emission;
    AUTHORED EmitterShape shape;
    AUTHORED ParticleStart start;
    AUTHORED ParticleForces forces;
    AUTHORED ParticleAging overLifetime;
    AUTHORED ParticleSheet sheet;

    /// The longest. Setting it scales the whole range.
    float StartLifetime() const { return start.lifetime.Largest(); }
    void SetStartLifetime(float seconds);

    // "With children" reaches the systems of the active objects below this one too.
    /// Goes on after a pause. One that is not emitting starts again, and keeps the particles that it has.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Stops emitting; the particles live out their lives.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    /// Moves this system alone on, and takes it off the frame's time until the next `Play`. One that has been neither
    /// played nor stopped starts first; `restart` also takes its particles away.
    void Simulate(float seconds, bool restart = false);
    /// Does nothing during a pause, or after `Simulate`.
    void Advance(float seconds) override;

    /// Seconds into the round. Setting it moves the emission alone.
    float Time() const;
    void SetTime(float seconds);

    bool IsEmitting() const { return emitting; }
    bool IsPlaying() const { return !paused && !byHand && IsAlive(); }
    /// It emits no more, though particles may be left.
    bool IsStopped() const { return !emitting; }
    /// It has particles, or more are to come.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int32_t ParticleCount() const { return static_cast<int32_t>(particles.size()); }

    /// The oldest first.
    NO_SCRIPT std::span<const Particle> Particles() const { return particles; }
    NO_SCRIPT Mat4 ParticlesToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slice;

    template <class Action>
    void ForEachSystem(bool withChildren, Action action);
    void Begin();
    double RoundSeconds() const;
    size_t Room() const;

    void Run(double seconds);
    void RunSlice(const Slice& slice);
    void EmitSteadily(const Slice& slice, double from, double to);
    void EmitBursts(const Slice& slice, double from, double to);
    void Emit(const Slice& slice, double birthTime);
    void Move(Particle& particle, const Slice& slice, float seconds) const;

    std::vector<Particle> particles;
    Random random;
    /// Since the first round began; negative during the delay.
    double clock = 0;
    /// The part of a particle that steady emission has built up.
    double owed = 0;
    /// Where the object was at the latest step.
    std::optional<Vec3> lastPosition;
    /// It has been played or stopped since it was enabled.
    bool touched = false;
    bool emitting = false;
    bool paused = false;
    bool byHand = false;
};

}  // namespace engine

/*
 * Keeps a clock of emission and a list of living particles, and moves both on in Run, which
 * Advance and Simulate call. Run cuts a step into slices; in each, RunSlice moves the particles,
 * removes the dead and then lets EmitBursts and EmitSteadily add new ones through Emit. Begin
 * seeds the generator and sets the clock, and calls Run itself to prewarm. The flags `paused`,
 * `byHand`, `touched` and `emitting` decide whether a step counts and whether a start is due.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// A long step is cut into slices, but into no more than are quick to run.
constexpr double kLongestSlice = 0.05;
constexpr double kMostSlices = 200;
constexpr double kShortestRound = 0.01;
/// Bounds the work of a slice, however short the rounds and the intervals of bursts are.
constexpr int kMostRepeats = 256;

}  // namespace

/// One stretch of the system's clock, with what holds throughout it.
struct ParticleSystem::Slice {
    double from = 0;
    double to = 0;
    /// How far the object has moved in the world, and where it ends relative to where it is now.
    Vec3 travel;
    Vec3 endOffset;
    /// From the object's space into the particles'.
    Mat4 placement;
    // Stays 1 for particles in the object's space, because the object's scale reaches them through
    // ParticlesToWorld.
    float scale = 1;
    // In the particles' space.
    Vec3 gravity;
    Vec3 drift;
};

void ParticleSystem::SetStartLifetime(float seconds) {
    const float longest = StartLifetime();
    ValueRange& range = start.lifetime;
    // Both ends keep their proportion: a range from 1 to 2 set to 4 becomes 2 to 4. A longest of 0
    // has no proportion to keep and would divide by zero.
    range = range.to && longest > 0 ? ValueRange{range.from / longest * seconds, *range.to / longest * seconds}
                                    : ValueRange{seconds};
}

template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
    action(*this);
    if (!withChildren) return;
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
        if (system != this) action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system.byHand = false;
        const bool wasPaused = std::exchange(system.paused, false);
        // A pause may fall after the last emission, while particles still live. Going on from
        // there must not begin a new round.
        if (!system.emitting && !(wasPaused && system.IsAlive())) system.Begin();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.paused = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // Marked as touched so that a later Simulate lets the remaining particles live out their
        // lives instead of starting the system again.
        system.touched = true;
        system.emitting = system.paused = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) particles.clear();
    if (restart || !touched) Begin();
    byHand = true;
    Run(seconds * speed);
}

void ParticleSystem::Advance(float seconds) {
    if (!paused && !byHand) Run(seconds * speed);
}

float ParticleSystem::Time() const {
    const double time = std::max(clock, 0.0);
    return static_cast<float>(loop ? std::fmod(time, RoundSeconds()) : std::min(time, RoundSeconds()));
}

void ParticleSystem::SetTime(float seconds) {
    if (std::isfinite(seconds)) clock = std::max(seconds, 0.f);
}

Mat4 ParticleSystem::ParticlesToWorld() const {
    return worldSpace ? Mat4::Identity() : GetTransform()->LocalToWorld();
}

void ParticleSystem::OnEnable() {
    Playback::OnEnable();
    if (playAutomatically) Play(false);
}

void ParticleSystem::OnDisable() {
    particles.clear();
    touched = emitting = paused = byHand = false;
}

void ParticleSystem::Begin() {
    random.Seed(seed ? *seed : Random::Shared().Bits());
    touched = emitting = true;
    owed = 0;
    clock = delay > 0 ? -delay : 0;
    if (prewarm && loop) {
        // Prewarming skips the delay. It needs `emitting` set above, or Run would return at once
        // for a system without particles.
        clock = 0;
        lastPosition.reset();
        Run(RoundSeconds());
    }
    // An object is often put in its place just after it is enabled, which is no journey.
    lastPosition.reset();
}

double ParticleSystem::RoundSeconds() const {
    // A NaN fails the comparison too, so the result is always a positive divisor for the rounds.
    return duration > kShortestRound ? duration : kShortestRound;
}

size_t ParticleSystem::Room() const {
    const auto most = static_cast<size_t>(std::clamp(maxParticles, 0, kMostParticles));
    // `maxParticles` may have been lowered below the number alive; without the inner minimum the
    // unsigned subtraction would wrap to a huge room.
    return most - std::min(most, particles.size());
}

void ParticleSystem::Run(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps, such as
    // a negative `speed` gives.
    if (!IsAlive() || !(seconds > 0) || !std::isfinite(seconds)) return;
    const Ref<Transform> transform = GetTransform();
    const Vec3 position = transform->Position();
    const Vec3 journey = position - lastPosition.value_or(position);
    lastPosition = position;

    Slice slice{.gravity = forces.gravity, .drift = forces.drift};
    // Gravity is given in the world and drift along the object's axes, so one of the two has to be
    // converted, whichever space the particles live in.
    if (worldSpace) {
        slice.placement = transform->LocalToWorld();
        slice.scale = Vec3::Dot(slice.placement.Scale().Abs(), Vec3::One()) / 3;
        slice.drift = slice.placement.TransformVector(forces.drift);
    } else {
        slice.gravity = transform->WorldToLocalDirection(forces.gravity);
    }

    const auto count = static_cast<int>(std::min(std::ceil(seconds / kLongestSlice), kMostSlices));
    const double begin = clock;
    slice.travel = journey / static_cast<float>(count);
    for (int done = 1; done <= count; ++done) {
        slice.from = clock;
        // Reckoned from the beginning rather than added up, so rounding errors do not gather. Each
        // slice starts exactly where the last one ended, so no moment is missed or emitted twice.
        slice.to = clock = begin + seconds * done / count;
        // Of 4 slices the first ends 3 travels behind the object's present place, and the last
        // ends at it.
        slice.endOffset = slice.travel * static_cast<float>(done - count);
        RunSlice(slice);
    }
}

void ParticleSystem::RunSlice(const Slice& slice) {
    const auto seconds = static_cast<float>(slice.to - slice.from);
    // Must come before emission: Emit moves a newborn through its own share of the slice, and it
    // would otherwise be moved twice.
    for (Particle& particle : particles) Move(particle, slice, seconds);
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!emitting) return;

    // What would be born earlier than this would be dead by now.
    const double from = std::max({slice.from, slice.to - StartLifetime(), 0.0});
    const double to = loop ? slice.to : std::min(slice.to, RoundSeconds());
    if (from < to) {
        // Bursts come first, so they take the room that is left before the steady stream does.
        EmitBursts(slice, from, to);
        EmitSteadily(slice, from, to);
    }
    emitting = loop || slice.to < RoundSeconds();
}

void ParticleSystem::EmitSteadily(const Slice& slice, double from, double to) {
    const double perSecond =
        emission.perSecond + emission.perDistance * slice.travel.Length() / (slice.to - slice.from);
    if (!(perSecond > 0) || !std::isfinite(perSecond)) return;
    // At 50 a second, a slice of 0.05 adds 2.5 to an owed 0.2: 2 are due and 0.7 stays. They are
    // born 0.034 and 0.014 before the end, and the next slice goes on at the same spacing of 0.02.
    owed += perSecond * (to - from);
    const double due = std::floor(owed);
    owed -= due;
    // When room is short the latest births are kept, and the rest are dropped rather than owed.
    for (auto left = static_cast<int32_t>(std::min(due, static_cast<double>(Room()))); left > 0; --left)
        Emit(slice, to - (owed + left - 1) / perSecond);
}

void ParticleSystem::EmitBursts(const Slice& slice, double from, double to) {
    const double length = RoundSeconds();
    const double firstRound = std::floor(from / length);
    for (int round = 0; round < kMostRepeats && (firstRound + round) * length < to; ++round) {
        for (const ParticleBurst& burst : emission.bursts) {
            for (int cycle = 0; cycle < std::min(burst.cycles, kMostRepeats); ++cycle) {
                const double inRound = burst.time + static_cast<double>(burst.interval) * cycle;
                const double time = (firstRound + round) * length + inRound;
                // The start of the window counts and its end does not, so a burst on the border of
                // two slices comes once. A negative count must be stopped here, before it turns
                // into a huge unsigned number below.
                if (!(inRound < length && time >= from && time < to) || burst.count <= 0) continue;
                for (size_t left = std::min<size_t>(burst.count, Room()); left > 0; --left) Emit(slice, time);
            }
        }
    }
}

/// A particle is born at its own moment and place within the slice, so that a stream is even at any frame rate.
void ParticleSystem::Emit(const Slice& slice, double birthTime) {
    // The draws below run in a fixed order, even for a particle that is then dropped. Adding or
    // moving one changes what a given seed produces from there on.
    const ParticleLaunch launch = shape.Pick(random);
    Particle particle{
        .position = slice.placement.TransformPoint(launch.position),
        .velocity = slice.placement.TransformVector(launch.direction) * start.speed.Pick(random),
        .lifetime = start.lifetime.Pick(random),
        .size = start.size.Pick(random) * slice.scale,
        .rotation = start.rotation.Pick(random),
        .spin = start.spin.Pick(random),
        .sheetStart = sheet.randomStart ? random.Fraction() : 0,
        .color = start.otherColor ? Color::Lerp(start.color, *start.otherColor, random.Fraction()) : start.color};
    const double age = std::max(slice.to - birthTime, 0.0);
    if (!(age < particle.lifetime)) return;
    // The placement is the object's present one, so the particle is set back to where the object
    // was at its birth. In the first of 4 slices, halfway through, that is 3 travels and another
    // half.
    if (worldSpace)
        particle.position += slice.endOffset - slice.travel * static_cast<float>(age / (slice.to - slice.from));
    Move(particle, slice, static_cast<float>(age));
    particles.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, const Slice& slice, float seconds) const {
    const Vec3 before = particle.velocity;
    // Dividing, rather than subtracting a share, keeps a strong drag from reversing the velocity:
    // a drag of 4 over 0.5 seconds leaves a third of it. A negative drag counts as none.
    particle.velocity = (before + slice.gravity * seconds) / (1 + std::max(forces.drag, 0.f) * seconds);
    const float pace = overLifetime.speed.IsEmpty() ? 1 : overLifetime.speed.Evaluate(particle.Progress());
    // The mean of the old and new velocity is exact under gravity alone, whatever the length of
    // the step. The curve's pace scales the way covered and leaves the stored velocity untouched.
    particle.position += ((before + particle.velocity) / 2 + slice.drift) * (pace * seconds);
    particle.rotation += particle.spin * seconds;
    particle.age += seconds;
}

}  // namespace engine

#include "engine/camera/camera_noise.h"

#include <cmath>

#include "engine/math/random.h"

namespace engine {
namespace {

/// From -1 to 1. Each channel is a noise of its own.
float PerlinNoise(double time, uint32_t channel) {
    // The noise is 0 at whole numbers, which is just where a whole number of turns in each frame would sample it.
    constexpr double kOffsetPerChannel = 0.381966;
    constexpr uint64_t kScatter = 0x9E3779B97F4A7C15;
    time += kOffsetPerChannel * (channel + 1);
    const double cell = std::floor(time);
    const auto slopeAt = [&](double point) {
        const uint64_t seed = (static_cast<uint64_t>(Math::ToInt64(point)) * kScatter) ^ channel;
        return Random((seed ^ seed >> 32) * kScatter).Float(-2, 2);
    };
    const auto t = static_cast<float>(time - cell);
    const float fade = t * t * t * (t * (t * 6 - 15) + 10);
    return Math::Lerp(slopeAt(cell) * t, slopeAt(cell + 1) * (t - 1), fade);
}

Vec3 SumOf(const std::vector<NoiseWave>& waves, double phase, uint32_t& nextChannel) {
    Vec3 sum;
    for (const NoiseWave& wave : waves) {
        for (int axis = 0; axis < 3; ++axis)
            sum[axis] += wave.amplitude[axis] * PerlinNoise(phase * wave.frequency, nextChannel++);
    }
    return sum;
}

}  // namespace

void CameraNoise::Advance(float seconds) {
    if (const float step = seconds * frequencyGain; std::isfinite(step)) phase += step;
}

CameraPose CameraNoise::Shaken(CameraPose pose) const {
    if (!profile) return pose;
    uint32_t channel = 0;
    pose.position += pose.rotation * (SumOf(profile->position, phase, channel) * amplitudeGain);
    pose.rotation *= Quat::FromEuler(SumOf(profile->rotation, phase, channel) * amplitudeGain);
    return pose;
}

}  // namespace engine

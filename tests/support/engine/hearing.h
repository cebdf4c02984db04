// What a test hears through the loopback device.
//
//   Audio::OpenLoopback();
//   source->PlayOneShot(Tone(1));
//   StepSeconds(0.5);
//   EXPECT_GT(Heard().left, 0.1f);

#pragma once

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/scalar.h"

namespace testing_support {

/// Each side's root mean square.
struct Loudness {
    float left = 0;
    float right = 0;
};

/// Of what has been mixed since the last call.
inline Loudness Heard() {
    const std::vector<float> samples = engine::Audio::TakeRecording();
    if (samples.empty()) return {};
    double sums[2] = {};
    for (size_t at = 0; at < samples.size(); ++at) sums[at % 2] += samples[at] * samples[at];
    const auto mean = [&](double sum) { return static_cast<float>(std::sqrt(2 * sum / samples.size())); };
    return {mean(sums[0]), mean(sums[1])};
}

inline constexpr int32_t kToneRate = 8000;

/// A sine of 512 Hz at half of full scale, so that a frame of the fixtures holds whole waves.
inline std::vector<int16_t> ToneSamples(double seconds, int32_t channels = 1) {
    std::vector<int16_t> samples;
    for (int frame = 0; frame < seconds * kToneRate; ++frame) {
        const double level = std::sin(2.0 * engine::Math::Pi * 512 * frame / kToneRate);
        samples.insert(samples.end(), channels, static_cast<int16_t>(level * 16384));
    }
    return samples;
}

inline engine::Ref<engine::AudioClip> Tone(double seconds, int32_t channels = 1) {
    return engine::Make<engine::AudioClip>("Tone", ToneSamples(seconds, channels), channels, kToneRate);
}

}  // namespace testing_support

#include "engine/audio/sound_output.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alext.h>

#include "engine/audio/audio.h"
#include "engine/audio/internal/sound_device.h"
#include "engine/math/scalar.h"

namespace engine {
namespace {

/// How far to each side the device takes its two speakers to stand.
constexpr float kSpeakerAngle = 30 * Math::RadiansPerDegree;

ALint SourceValue(ALuint source, ALenum name) {
    ALint value = 0;
    alGetSourcei(source, name, &value);
    return value;
}

/// The device would place a single channel in space, at another loudness than a pair's.
std::vector<int16_t> OnBothSides(std::span<const int16_t> mono) {
    std::vector<int16_t> stereo(2 * mono.size());
    for (size_t at = 0; at < stereo.size(); ++at) stereo[at] = mono[at / 2];
    return stereo;
}

}  // namespace

SoundOutput::SoundOutput(SoundFormat format) : device(detail::SoundDevice::Current()), format(format) {
    if (device.expired()) return;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) device.reset();
}

SoundOutput::~SoundOutput() {
    if (device.expired()) return;
    alDeleteSources(1, &source);
    for (const Block& block : blocks) alDeleteBuffers(1, &block.buffer);
}

bool SoundOutput::IsOpen() const {
    return !device.expired() && Audio::HasDevice();
}

void SoundOutput::Queue(std::span<const int16_t> samples) {
    if (!IsOpen() || samples.empty()) return;
    // A source that has run dry would start again with what it has already played.
    DropPlayedBlocks();
    Block& block = blocks.emplace_back(Block{.buffer = 0, .frames = std::ssize(samples) / format.channels});
    alGenBuffers(1, &block.buffer);
    const std::vector<int16_t> doubled = format.channels == 1 ? OnBothSides(samples) : std::vector<int16_t>();
    const std::span<const int16_t> stereo = format.channels == 1 ? doubled : samples;
    alBufferData(block.buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size_bytes()),
                 format.rate);
    alSourceQueueBuffers(source, 1, &block.buffer);
    KeepPlaying();
}

double SoundOutput::QueuedSeconds() {
    if (!IsOpen()) return 0;
    DropPlayedBlocks();
    int64_t frames = -SourceValue(source, AL_SAMPLE_OFFSET);
    for (const Block& block : blocks) frames += block.frames;
    return static_cast<double>(frames) / format.rate;
}

void SoundOutput::Clear() {
    if (!IsOpen()) return;
    alSourceRewind(source);
    alSourcei(source, AL_BUFFER, 0);
    for (const Block& block : blocks) alDeleteBuffers(1, &block.buffer);
    blocks.clear();
}

void SoundOutput::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    if (!IsOpen()) return;
    if (paused) alSourcePause(source);
    DropPlayedBlocks();
    KeepPlaying();
}

void SoundOutput::SetMix(SoundMix mix) {
    if (!IsOpen()) return;
    // The far channel moves over to the near one, where the two add up. Angles count anticlockwise.
    const float pan = std::clamp(mix.pan, -1.f, 1.f);
    const float angles[] = {kSpeakerAngle * (1 - 2 * std::max(pan, 0.f)),
                            -kSpeakerAngle * (1 + 2 * std::min(pan, 0.f))};
    alSourcefv(source, AL_STEREO_ANGLES, angles);
    alSourcef(source, AL_GAIN, ClampVolume(mix.volume) * Audio::MasterVolume() / (1 + std::abs(pan)));
    alSourcef(source, AL_PITCH, mix.pitch);
}

void SoundOutput::DropPlayedBlocks() {
    for (ALint played = SourceValue(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        alSourceUnqueueBuffers(source, 1, &blocks.front().buffer);
        alDeleteBuffers(1, &blocks.front().buffer);
        blocks.erase(blocks.begin());
    }
    // A stopped source counts even new blocks as played.
    if (blocks.empty() && SourceValue(source, AL_SOURCE_STATE) == AL_STOPPED) alSourceRewind(source);
}

void SoundOutput::KeepPlaying() {
    if (!paused && !blocks.empty() && SourceValue(source, AL_SOURCE_STATE) != AL_PLAYING) alSourcePlay(source);
}

}  // namespace engine

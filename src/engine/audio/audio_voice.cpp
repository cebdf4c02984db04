/*
 * Feeds one clip to its output in short blocks and works out its position from the clock, not from
 * the device. The position is a base time plus the clock time since then, multiplied by the speed,
 * so a change of speed or looping first folds the elapsed time into the base. The speed is 0 until
 * the first update, so time stands still until then. Once the output is gone, the voice is
 * finished for good.
 */
#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/internal/sound_data.h"
#include "engine/math/scalar.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

/// Music plays on through a stalled frame of nearly this length.
constexpr double kSecondsAhead = 2;
constexpr int32_t kBlocksPerSecond = 4;

}  // namespace

AudioVoice::AudioVoice(const AudioClip& clip, float volume, double startTime)
    : clipName(clip.Name()),
      data(clip.data),
      reader(std::make_unique<detail::SoundReader>(*data)),
      output(std::make_unique<SoundOutput>(data->format)),
      volume(ClampVolume(volume)) {
    SetTime(startTime);
}

AudioVoice::~AudioVoice() = default;

void AudioVoice::SetVolume(float value) {
    volume = ClampVolume(value);
}

void AudioVoice::SetLoop(bool value) {
    if (loop == value) return;
    // The next round may be queued already.
    if (loop) SetTime(Time());
    // The base is taken while `loop` still has its old value, as only that makes the time wrap. At
    // 7 seconds into a looping clip of 3, it becomes 1.
    Rebase();
    loop = value;
}

double AudioVoice::Time() const {
    const double length = data->Seconds();
    return loop && length > 0 ? std::fmod(UnwrappedTime(), length) : std::min(UnwrappedTime(), length);
}

void AudioVoice::SetTime(double seconds) {
    if (!output) return;
    baseTime = seconds > 0 ? std::min(seconds, data->Seconds()) : 0;
    baseClock = Clock::MonotonicSeconds();
    reader->Seek(std::llround(baseTime * data->format.rate));
    output->Clear();
}

void AudioVoice::Stop() {
    // Folded in before the speed drops to 0, so the time stays where the sound stopped.
    Rebase();
    speed = 0;
    output = nullptr;
}

bool AudioVoice::IsFinished() const {
    if (!output || data->frames == 0) return true;
    // A device lags a little behind the clock, and must not lose the sound's last moment.
    return !loop && UnwrappedTime() >= data->Seconds() && output->QueuedSeconds() <= 0;
}

void AudioVoice::Update(SoundMix mix, bool isPaused) {
    if (!output) return;
    if (const float newSpeed = isPaused ? 0 : mix.pitch; newSpeed != speed) {
        Rebase();
        speed = newSpeed;
    }
    mix.volume *= volume;
    output->SetMix(mix);
    output->SetPaused(isPaused);
    try {
        Supply();
    } catch (const Error& error) {
        Log::Error("The sound \"{0}\" cannot be played: {1}", clipName, error.what());
        Stop();
    }
}

void AudioVoice::Rebase() {
    baseTime = Time();
    baseClock = Clock::MonotonicSeconds();
}

double AudioVoice::UnwrappedTime() const {
    return baseTime + (Clock::MonotonicSeconds() - baseClock) * speed;
}

void AudioVoice::Supply() {
    if (!output->IsOpen() || data->frames == 0) return;
    // At 44100 samples a second a block holds 11025 frames, a quarter of a second, and eight of
    // them fill the two seconds ahead.
    block.resize(data->format.rate / kBlocksPerSecond * data->format.channels);
    for (double queued = output->QueuedSeconds(); queued < kSecondsAhead; queued += 1.0 / kBlocksPerSecond) {
        size_t filled = reader->Read(block);
        // A clip shorter than a block goes in several times: 0.1 seconds fit two and a half times.
        // An empty clip would never fill it, hence the check for frames above.
        while (loop && filled < block.size()) {
            reader->Seek(0);
            filled += reader->Read(std::span(block).subspan(filled));
        }
        if (filled == 0) return;
        output->Queue(std::span(block).first(filled));
    }
}

}  // namespace engine

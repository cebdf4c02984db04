// One playing of one clip. Its source mixes it and lets go of it at its end; whoever started it may steer it meanwhile.
//
//   Ref<AudioVoice> wind = source->StartVoice(clip, 0.5f);
//   wind->SetLoop(true);
//   wind->Stop();
//
// Its time follows the engine's real-time clock, whatever the time scale and whether or not there is a device.

#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_output.h"

namespace engine {

namespace detail {
class SoundReader;
}

class AudioVoice final : public Object {
public:
    NO_SCRIPT AudioVoice(const AudioClip& clip, float volume, double startTime);
    ~AudioVoice() override;

    /// A factor on its source's volume.
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    /// Seconds into the clip.
    double Time() const;
    void SetTime(double seconds);

    void Stop();
    /// It was stopped, has played out, or has met a broken part of its file.
    bool IsFinished() const;

private:
    friend class AudioSource;

    /// Takes on the source's settings and keeps the device supplied.
    void Update(SoundMix mix, bool isPaused);
    /// Counts time from now on, so that what it depends on can change.
    void Rebase();
    double UnwrappedTime() const;
    void Supply();

    std::string clipName;
    std::shared_ptr<const detail::SoundData> data;
    std::unique_ptr<detail::SoundReader> reader;
    std::unique_ptr<SoundOutput> output;  // none once it has stopped
    std::vector<int16_t> block;
    float volume;
    double baseTime = 0;
    double baseClock = 0;
    float speed = 0;
    bool loop = false;
};

}  // namespace engine

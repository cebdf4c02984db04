// A sound, loaded from a WAV, Ogg, FLAC or MP3 file and played by an `AudioSource`.
//
//   source->PlayOneShot(content->Load<AudioClip>("sounds/coin.wav"));

#pragma once

#include <memory>
#include <vector>

#include "engine/scene/asset.h"

namespace engine {

namespace detail {
struct SoundData;
}

class AudioClip : public Asset {
public:
    /// From samples of one channel, or of two in turns. Throws `Error` for other channels and for a senseless rate.
    NO_SCRIPT AudioClip(std::string name, std::vector<int16_t> samples, int32_t channels, int32_t sampleRate);
    NO_SCRIPT explicit AudioClip(std::shared_ptr<const detail::SoundData> data);

    /// In seconds.
    float Length() const;
    int32_t Channels() const;
    int32_t SampleRate() const;
    /// A long clip stays compressed in memory, and is decoded as it plays.
    bool IsStreamed() const;

private:
    friend class AudioVoice;

    std::shared_ptr<const detail::SoundData> data;
};

}  // namespace engine

// One stream of samples on its way to the device: what a voice and a video's sound both play through.
//
//   output.SetMix({.volume = 0.5f});
//   while (output.IsOpen() && output.QueuedSeconds() < 1) output.Queue(NextSamples());

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/object/annotations.h"

namespace engine {

namespace detail {
class SoundDevice;
}

struct NO_SCRIPT SoundFormat {
    /// 1 or 2.
    int32_t channels = 2;
    int32_t rate = 48'000;
};

struct NO_SCRIPT SoundMix {
    float volume = 1;
    /// From -1, which is left, to 1.
    float pan = 0;
    /// A factor of speed, above 0.
    float pitch = 1;
};

/// Into 0..1; what is not a number is silent.
NO_SCRIPT constexpr float ClampVolume(float volume) {
    return volume > 1 ? 1 : volume > 0 ? volume : 0;
}

/// One that is not open takes every call and does nothing.
class NO_SCRIPT SoundOutput {
public:
    explicit SoundOutput(SoundFormat format);
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput();

    /// False without a device, and if that had no room for another stream.
    bool IsOpen() const;

    /// The samples sound after those that are queued, or at once if those have run out.
    void Queue(std::span<const int16_t> samples);
    /// How much has yet to be heard.
    double QueuedSeconds();
    /// Drops what is queued.
    void Clear();

    void SetPaused(bool value);
    void SetMix(SoundMix mix);

private:
    struct Block {
        uint32_t buffer;
        int64_t frames;
    };

    void DropPlayedBlocks();
    void KeepPlaying();

    std::weak_ptr<detail::SoundDevice> device;
    SoundFormat format;
    uint32_t source = 0;
    std::vector<Block> blocks;
    bool paused = false;
};

}  // namespace engine

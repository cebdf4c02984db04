#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <AL/alc.h>

namespace engine::detail {

/// An open device, whose context is the current one. There is one at most.
class SoundDevice {
public:
    enum class Kind { System, Loopback };

    /// Expires when the device closes, which frees whatever was made on it.
    static std::weak_ptr<SoundDevice> Current();

    explicit SoundDevice(Kind kind);
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    /// False if it could not be opened, and once it has been unplugged.
    bool Works() const;
    /// A loopback mixes up to the clock's time.
    void CatchUp();

    std::vector<float> recording;

private:
    Kind kind;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    double openedAt;
    int64_t mixedFrames = 0;
};

}  // namespace engine::detail

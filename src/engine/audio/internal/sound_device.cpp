/*
 * Opens an OpenAL device, either the system's default or a loopback that mixes into memory, and
 * makes its context the current one. A step that fails skips those that build on it, and the
 * device then reports that it does not work instead of throwing. A loopback mixes nothing by
 * itself: each catch-up renders the frames that the clock has moved on since the last.
 */
#include "engine/audio/internal/sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "engine/audio/audio.h"
#include "engine/math/scalar.h"
#include "engine/time/clock.h"

namespace engine::detail {
namespace {

constexpr int kStereo = 2;

// Plain left and right, without the filters for headphones, and for a loopback without the limiter's delay.
// clang-format off
constexpr ALCint kSystemSettings[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
constexpr ALCint kLoopbackSettings[] = {
    ALC_HRTF_SOFT, ALC_FALSE,
    ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
    ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
    ALC_FREQUENCY, Audio::kLoopbackRate,
    0};
// clang-format on

}  // namespace

SoundDevice::SoundDevice(Kind kind) : kind(kind), openedAt(Clock::MonotonicSeconds()) {
    device = kind == Kind::Loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (device) context = alcCreateContext(device, kind == Kind::Loopback ? kLoopbackSettings : kSystemSettings);
    if (context) alcMakeContextCurrent(context);
}

SoundDevice::~SoundDevice() {
    // A context must not be current when it is destroyed, and has to go before its device is
    // closed.
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

bool SoundDevice::Works() const {
    ALCint connected = ALC_FALSE;
    if (context) alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

void SoundDevice::CatchUp() {
    if (kind != Kind::Loopback) return;
    // Counted from the opening, not from the last call, so that lost fractions of a frame do not
    // add up.
    const int64_t due = Math::ToInt64((Clock::MonotonicSeconds() - openedAt) * Audio::kLoopbackRate) - mixedFrames;
    if (due <= 0) return;
    const size_t start = recording.size();
    // Frames hold two floats each, so 100 due frames add 200 entries.
    recording.resize(start + due * kStereo);
    alcRenderSamplesSOFT(device, &recording[start], static_cast<ALCsizei>(due));
    mixedFrames += due;
}

}  // namespace engine::detail

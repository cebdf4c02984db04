/*
 * Keeps the one open sound device and the master volume in a state that a reset clears, and has
 * the device catch up in each frame's input phase. Others get the device only as a weak pointer,
 * so closing it here does not wait for them to let go.
 */
#include "engine/audio/audio.h"

#include <utility>

#include "engine/audio/internal/sound_device.h"
#include "engine/audio/sound_output.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

using detail::SoundDevice;

struct State {
    std::shared_ptr<SoundDevice> device;
    // Kept beside the device, not in it, so the volume outlasts closing and reopening.
    float masterVolume = 1;
};

Resettable<State> state{ResetStage::Devices};

const FrameHook mixing{FramePhase::Input, [] {
                           if (state->device) state->device->CatchUp();
                       }};

bool Open(SoundDevice::Kind kind) {
    // The old device goes first, so a failed opening leaves none at all.
    Audio::CloseDevice();
    auto device = std::make_shared<SoundDevice>(kind);
    if (!device->Works()) {
        Log::Warning("No sound device could be opened, so the game is silent");
        return false;
    }
    state->device = std::move(device);
    return true;
}

}  // namespace

std::weak_ptr<SoundDevice> SoundDevice::Current() {
    return state->device;
}

bool Audio::OpenDevice() {
    return Open(SoundDevice::Kind::System);
}

bool Audio::OpenLoopback() {
    return Open(SoundDevice::Kind::Loopback);
}

std::vector<float> Audio::TakeRecording() {
    // Leaves an empty buffer behind, so no sample is handed out twice.
    return state->device ? std::exchange(state->device->recording, {}) : std::vector<float>();
}

void Audio::CloseDevice() {
    state->device = nullptr;
}

bool Audio::HasDevice() {
    return state->device && state->device->Works();
}

float Audio::MasterVolume() {
    return state->masterVolume;
}

void Audio::SetMasterVolume(float volume) {
    state->masterVolume = ClampVolume(volume);
}

}  // namespace engine

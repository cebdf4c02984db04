// The sound device. Playing never depends on it: without one, everything runs on by the clock, in silence.
//
//   Audio::OpenDevice();                               // the program, once
//
//   Audio::OpenLoopback();                             // a test
//   Frame::Run();
//   std::vector<float> heard = Audio::TakeRecording();

#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/annotations.h"

namespace engine {

class Audio {
public:
    static constexpr int32_t kLoopbackRate = 48'000;

    Audio() = delete;

    /// Opens the system's default device, or logs a warning and answers false. Sounds that already play stay silent.
    NO_SCRIPT static bool OpenDevice();
    /// Mixes into memory instead: at the start of each frame, as much as the clock has moved.
    NO_SCRIPT static bool OpenLoopback();
    /// What the loopback has mixed since the last call: left and right in turns, each from -1 to 1.
    NO_SCRIPT static std::vector<float> TakeRecording();
    /// A reset closes it too.
    NO_SCRIPT static void CloseDevice();
    static bool HasDevice();

    /// From 0 to 1, over all sounds and videos.
    static float MasterVolume();
    static void SetMasterVolume(float volume);
};

}  // namespace engine

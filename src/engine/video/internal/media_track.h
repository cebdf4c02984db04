// The pictures or the sound of a video file. Each opens the file for itself, so that neither waits for the other,
// however the file interleaves them. They throw `Error`, and belong to one thread at a time.

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/sound_output.h"
#include "engine/object/bytes.h"
#include "engine/os/worker.h"

namespace engine::detail {

struct VideoPicture {
    double time = 0;
    double endTime = 0;
    int32_t width = 0;
    int32_t height = 0;
    /// RGBA, the bottom row first.
    Bytes pixels;
};

struct VideoSound {
    double time = 0;
    double endTime = 0;
    /// In `SoundTrack::kFormat`.
    std::vector<int16_t> samples;
};

class PictureTrack {
public:
    explicit PictureTrack(const std::string& path);
    ~PictureTrack();

    double Duration() const;
    bool FileHasSound() const;

    /// The next picture will be the one that shows at this time, or else the last. It takes no time itself.
    void Seek(double seconds);
    std::optional<VideoPicture> Next(const ManualResetEvent& stop);

private:
    struct State;
    std::unique_ptr<State> state;
};

class SoundTrack {
public:
    static constexpr SoundFormat kFormat{.channels = 2, .rate = 48'000};

    explicit SoundTrack(const std::string& path);
    ~SoundTrack();

    void Seek(double seconds);
    std::optional<VideoSound> Next(const ManualResetEvent& stop);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace engine::detail

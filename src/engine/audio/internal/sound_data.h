// A clip's samples, and a cursor that reads them. A frame is one sample of each channel.

#pragma once

#include <memory>

#include "engine/audio/sound_output.h"
#include "engine/object/bytes.h"

namespace engine::detail {

struct SoundData {
    /// Both throw `Error` for what cannot be played. Any thread.
    static SoundData FromFile(Bytes file);
    static SoundData FromSamples(std::vector<int16_t> samples, SoundFormat format);

    bool IsStreamed() const { return !file.empty(); }
    double Seconds() const { return static_cast<double>(frames) / format.rate; }

    SoundFormat format;
    int64_t frames = 0;
    // One of these is empty.
    std::vector<int16_t> samples;
    Bytes file;
};

class SoundFile;

class SoundReader {
public:
    /// The data must outlast the reader.
    explicit SoundReader(const SoundData& data);
    ~SoundReader();

    void Seek(int64_t frame);
    /// Answers how many samples it read, which is fewer than fit only at the end. Throws `Error` where a streamed file
    /// turns out to be broken.
    size_t Read(std::span<int16_t> samples);

private:
    const SoundData& data;
    std::unique_ptr<SoundFile> file;
    int64_t nextFrame = 0;
};

}  // namespace engine::detail

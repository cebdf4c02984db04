/*
 * Decodes sound files in memory through libsndfile into 16-bit samples, and reads them out frame
 * by frame. Up to ten seconds are decoded at once; a longer sound keeps its encoded bytes, and
 * each reader decodes them piece by piece through a file of its own. The format is checked before
 * anything divides by its rate or channel count. Readers only refer to the data, so it has to stay
 * in place while they live.
 */
#include "engine/audio/internal/sound_data.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <sndfile.h>

#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine::detail {
namespace {

constexpr double kLongestUnstreamedSeconds = 10;
constexpr double kLongestSeconds = 24 * 60 * 60;
constexpr int32_t kLowestRate = 1000;
constexpr int32_t kHighestRate = 384'000;

void CheckFormat(SoundFormat format) {
    if (format.channels != 1 && format.channels != 2)
        throw Error(Format("a sound has one or two channels, not {0}", format.channels));
    if (format.rate < kLowestRate || format.rate > kHighestRate)
        throw Error(Format("a sound cannot have {0} samples a second", format.rate));
}

/// Compressed sound overshoots a little, and would wrap around.
int16_t ToSample(float level) {
    constexpr float kFullScale = 32768;
    // A level of 1 gives 32768, one too many for 16 bits, and is held at 32767. NaN is tested
    // first because the clamp would let it through to a cast that has no defined result.
    return std::isnan(level) ? 0 : static_cast<int16_t>(std::clamp(level * kFullScale, -kFullScale, kFullScale - 1));
}

}  // namespace

/// An open sound file in memory that someone else owns.
class SoundFile {
public:
    explicit SoundFile(ByteView bytes) : bytes(bytes) {
        // The library reports a failure to open through one variable for the whole process.
        static std::mutex opening;
        const std::scoped_lock lock(opening);
        handle = sf_open_virtual(&access, SFM_READ, &info, this);
        if (!handle) throw Error(Format("not a sound file: {0}", sf_strerror(nullptr)));
    }
    // The library keeps this object's address for its callbacks, and the handle must be closed
    // just once, so it can be neither copied nor moved.
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    ~SoundFile() { sf_close(handle); }

    SoundFormat GetFormat() const { return {info.channels, info.samplerate}; }
    int64_t Frames() const { return info.frames; }

    /// Fills the whole span, or throws.
    void Read(int64_t frame, std::span<int16_t> samples) {
        levels.resize(samples.size());
        // Reading straight on needs no seek; only a jump, such as a new round of a loop, does.
        const bool found = frame == nextFrame || sf_seek(handle, frame, SEEK_SET) == frame;
        if (!found || sf_read_float(handle, levels.data(), std::ssize(levels)) != std::ssize(levels))
            throw Error("the sound is damaged, or shorter than it says");
        std::ranges::transform(levels, samples.begin(), ToSample);
        nextFrame = frame + std::ssize(samples) / info.channels;
    }

private:
    static SoundFile& Of(void* self) { return *static_cast<SoundFile*>(self); }
    static sf_count_t Size(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).offset; }

    static sf_count_t SeekBytes(sf_count_t by, int from, void* self) {
        const sf_count_t origin = from == SEEK_CUR ? Tell(self) : from == SEEK_END ? Size(self) : 0;
        // Keeps the offset within the bytes. With 100 bytes and an offset of 40, going back by 60
        // ends at 0 and going on by 80 ends at 100.
        return Of(self).offset = origin + std::clamp(by, -origin, Size(self) - origin);
    }

    static sf_count_t ReadBytes(void* into, sf_count_t count, void* self) {
        // Near the end fewer bytes are given than asked for, down to 0, which tells the library
        // that the file is over.
        count = std::clamp<sf_count_t>(count, 0, Size(self) - Tell(self));
        std::copy_n(Of(self).bytes.begin() + Tell(self), count, static_cast<uint8_t*>(into));
        Of(self).offset += count;
        return count;
    }

    ByteView bytes;
    sf_count_t offset = 0;
    SF_VIRTUAL_IO access{&Size, &SeekBytes, &ReadBytes, nullptr, &Tell};
    SF_INFO info{};
    SNDFILE* handle = nullptr;
    int64_t nextFrame = 0;
    std::vector<float> levels;
};

SoundData SoundData::FromFile(Bytes bytes) {
    SoundData data;
    {
        // The file looks into `bytes`, so this block closes it before they are moved into the
        // result.
        SoundFile file(bytes);
        data.format = file.GetFormat();
        data.frames = file.Frames();
        CheckFormat(data.format);
        if (data.frames < 0 || data.Seconds() > kLongestSeconds) throw Error("the sound has no end");
        if (data.Seconds() <= kLongestUnstreamedSeconds) {
            data.samples.resize(data.frames * data.format.channels);
            file.Read(0, data.samples);
            return data;
        }
    }
    // That these bytes are kept is what marks the sound as streamed; the short ones returned above
    // leave `file` empty.
    data.file = std::move(bytes);
    return data;
}

SoundData SoundData::FromSamples(std::vector<int16_t> samples, SoundFormat format) {
    CheckFormat(format);
    // Members are initialized in this order, so the samples are counted before they are moved
    // away. Five samples in stereo make two frames, and the fifth is never read.
    return {.format = format, .frames = std::ssize(samples) / format.channels, .samples = std::move(samples)};
}

SoundReader::SoundReader(const SoundData& data) : data(data) {}

SoundReader::~SoundReader() = default;

void SoundReader::Seek(int64_t frame) {
    // The end itself is a valid position, from which a read gives 0 samples.
    nextFrame = std::clamp<int64_t>(frame, 0, data.frames);
}

size_t SoundReader::Read(std::span<int16_t> samples) {
    const int32_t channels = data.format.channels;
    // Counts whole frames only: room for five samples in stereo takes two frames, so four samples.
    const int64_t frames = std::min<int64_t>(std::ssize(samples) / channels, data.frames - nextFrame);
    if (frames == 0) return 0;
    samples = samples.first(frames * channels);
    if (data.IsStreamed()) {
        if (!file) file = std::make_unique<SoundFile>(data.file);
        file->Read(nextFrame, samples);
    } else {
        std::copy_n(data.samples.begin() + nextFrame * channels, samples.size(), samples.begin());
    }
    // Moves on only after the copy or decoding went well, since a broken file throws before this.
    nextFrame += frames;
    return samples.size();
}

}  // namespace engine::detail

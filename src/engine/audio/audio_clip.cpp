/*
 * Registers the decoder that turns sound files into clips, and answers a clip's questions from its
 * sound data. Files and raw samples both end as one shared, constant SoundData, which the clip
 * never alters.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/internal/sound_data.h"
#include "engine/scene/asset_decoder.h"

namespace engine {
namespace {

using detail::SoundData;

Ref<AudioClip> MakeClip(SoundData data, const AssetOrigin& /*origin*/) {
    return Make<AudioClip>(std::make_shared<const SoundData>(std::move(data)));
}

// Decoding has two steps: FromFile makes the plain data from the file, and MakeClip wraps it in an
// asset.
const AssetDecoder sounds{{".wav", ".ogg", ".flac", ".mp3"}, &SoundData::FromFile, &MakeClip};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int32_t channels, int32_t sampleRate)
    : Asset(std::move(name)),
      data(std::make_shared<const SoundData>(SoundData::FromSamples(std::move(samples), {channels, sampleRate}))) {}

AudioClip::AudioClip(std::shared_ptr<const SoundData> data) : data(std::move(data)) {}

float AudioClip::Length() const {
    return static_cast<float>(data->Seconds());
}

int32_t AudioClip::Channels() const {
    return data->format.channels;
}

int32_t AudioClip::SampleRate() const {
    return data->format.rate;
}

bool AudioClip::IsStreamed() const {
    return data->IsStreamed();
}

}  // namespace engine

/*
 * Builds in memory the sound bundle that a test's audio code loads. A sound object's JSON and a
 * mixer's JSON go in as text, and the clips are WAV files assembled from generated samples. The
 * sound object points into the mixer by asset name and group, so the two texts and the bundle's
 * names must change together.
 */
#include "support/game/sound_data.h"

#include "support/engine/hearing.h"

namespace testing_support {
namespace {

/// A file of the test tone.
std::string Wave(double seconds) {
    const std::vector<int16_t> samples = ToneSamples(seconds);
    const auto size = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    // Copies the values in the host's byte order; RIFF wants little-endian, so this relies on a
    // little-endian machine.
    const auto words = [](std::initializer_list<uint32_t> values) {
        return std::string(reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(uint32_t));
    };
    // Two words each pack two 16-bit fields, low half first: 0x1'0001 is PCM and one channel,
    // 0x10'0002 is 2 bytes per frame and 16 bits per sample. The RIFF size is 36 header bytes plus
    // the data.
    return "RIFF" + words({36 + size}) + "WAVEfmt " + words({16, 0x1'0001, kToneRate, 2 * kToneRate, 0x10'0002}) +
           "data" + words({size}) + std::string(reinterpret_cast<const char*>(samples.data()), size);
}

constexpr auto kSoundObject = R"({
    "components": {"AudioSource": {"group": "main.mixer.json#Master"}},
    "children": [
        {"name": "BGM", "children": [
            {"name": "First", "components": {"AudioSource": {"group": "main.mixer.json#Music1"}}},
            {"name": "Second", "components": {"AudioSource": {"group": "main.mixer.json#Music2"}}}]},
        {"name": "SFX", "children": [
            {"name": "FX", "components": {"AudioSource": {}}},
            {"name": "CV", "components": {"AudioSource": {}}},
            {"name": "HeroVoice", "components": {"AudioSource": {}}}]}]})";
// Each snapshot names the other music group, with 0.
constexpr auto kMixer = R"({
    "groups": {"Master": {}, "Music1": {"parent": "Master"}, "Music2": {"parent": "Master"}},
    "snapshots": {"Music1": {"Music2": 0}, "Music2": {"Music1": 0}}})";

}  // namespace

TestBundle SoundBundle() {
    TestBundle bundle{"sounds.dat",
                      {{"Sound/SoundAudioMixer/GlobalSoundSource", "Sound.template.json", kSoundObject},
                       {"", "main.mixer.json", kMixer}}};
    for (const std::string name : {"A", "B", "C"})
        bundle.assets.push_back({name, name + ".wav", Wave(2), AssetKind::AudioClip});
    return bundle;
}

}  // namespace testing_support

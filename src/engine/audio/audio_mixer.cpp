/*
 * Reads a mixer file into a plan of groups and snapshots, and works out each group's gain at the
 * moment it is asked for. The plan stays fixed; a transition only replaces the start and target
 * volumes and the start time, from which VolumeOf blends by the clock. Nothing has to be advanced
 * each frame.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/codec/json_document.h"
#include "engine/math/scalar.h"
#include "engine/object/format.h"
#include "engine/scene/asset_decoder.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr int32_t kFormatVersion = 1;

template <class Named>
std::optional<size_t> IndexOfName(const std::vector<Named>& items, std::string_view name) {
    const auto found = std::ranges::find_if(items, [&](const Named& item) { return item.name == name; });
    return found == items.end() ? std::nullopt : std::optional<size_t>(found - items.begin());
}

std::vector<float> OwnVolumes(const MixerPlan& plan) {
    std::vector<float> volumes;
    volumes.reserve(plan.groups.size());
    for (const MixerPlan::Group& group : plan.groups) volumes.push_back(group.volume);
    return volumes;
}

// Searches only the groups read up to now. A parent must therefore come earlier in the file, which
// rules out cycles and lets the walk in Gain end.
size_t RequireGroup(const MixerPlan& plan, const std::string& name) {
    if (const auto index = IndexOfName(plan.groups, name)) return *index;
    throw Error(Format("there is no group \"{0}\" so far", name));
}

float CheckedVolume(float volume) {
    // Written as a negation so that NaN is refused too.
    if (!(volume >= 0 && volume <= 1)) throw Error(Format("a volume lies between 0 and 1, unlike {0}", volume));
    return volume;
}

void AddGroup(MixerPlan& plan, const std::string& name, const Json& json) {
    RequireOnlyMembers(json, {"parent", "volume"});
    std::optional<size_t> parent;
    if (json.Has("parent")) parent = RequireGroup(plan, json["parent"].AsText());
    plan.groups.push_back({name, parent, CheckedVolume(json["volume"].FloatOr(1))});
}

void AddSnapshot(MixerPlan& plan, const std::string& name, const Json& json) {
    // A group that the snapshot does not name keeps its own volume from the file.
    std::vector<float> volumes = OwnVolumes(plan);
    for (const auto& [group, volume] : json.Members())
        volumes[RequireGroup(plan, group)] = CheckedVolume(volume.AsFloat());
    plan.snapshots.push_back({name, std::move(volumes)});
}

MixerPlan ReadPlan(Bytes bytes) {
    const Json file = ParseVersioned(bytes, kFormatVersion);
    RequireOnlyMembers(file, {"groups", "snapshots"});
    MixerPlan plan;
    for (const auto& [name, group] : file.At("groups").Members())
        ReadAt(Format("groups[{0}]", name), [&] { AddGroup(plan, name, group); });
    if (!file.Has("snapshots")) return plan;
    for (const auto& [name, snapshot] : file["snapshots"].Members())
        ReadAt(Format("snapshots[{0}]", name), [&] { AddSnapshot(plan, name, snapshot); });
    return plan;
}

Ref<AudioMixer> MakeMixer(MixerPlan plan, const AssetOrigin& /*origin*/) {
    return Make<AudioMixer>(std::move(plan));
}

const AssetDecoder mixers{{".mixer.json"}, &ReadPlan, &MakeMixer};

}  // namespace

AudioGroup::AudioGroup(Ref<AudioMixer> mixer, size_t index)
    : Asset(mixer->plan.groups.at(index).name), mixer(mixer), index(index) {}

float AudioGroup::Gain() const {
    float gain = 1;
    // Walks up to the root: a group at 0.5 below one at 0.8 has a gain of 0.4, and a running
    // transition shows at once.
    for (std::optional<size_t> at = index; at; at = mixer->plan.groups[*at].parent) gain *= mixer->VolumeOf(*at);
    return gain;
}

AudioSnapshot::AudioSnapshot(Ref<AudioMixer> mixer, size_t index)
    : Asset(mixer->plan.snapshots.at(index).name), mixer(mixer), index(index) {}

void AudioSnapshot::TransitionTo(float seconds) {
    // The present volumes are taken before anything below changes, since VolumeOf reads the old
    // target and times. Interrupting a fade from 0 to 1 halfway starts the new one at 0.5, without
    // a jump.
    for (size_t group = 0; group < mixer->fromVolumes.size(); ++group)
        mixer->fromVolumes[group] = mixer->VolumeOf(group);
    mixer->toVolumes = mixer->plan.snapshots[index].volumes;
    mixer->transitionStart = Clock::MonotonicSeconds();
    mixer->transitionSeconds = seconds;
}

// The initialisers read the members before them, so the order of declaration matters. Both volume
// lists start equal, and the mixer rests in its first snapshot or, without any, in the groups' own
// volumes.
AudioMixer::AudioMixer(MixerPlan given)
    : plan(std::move(given)),
      groups(plan.groups.size()),
      fromVolumes(plan.snapshots.empty() ? OwnVolumes(plan) : plan.snapshots.front().volumes),
      toVolumes(fromVolumes) {}

Ref<AudioGroup> AudioMixer::FindGroup(std::string_view name) {
    const auto index = IndexOfName(plan.groups, name);
    return index ? GroupAt(*index) : nullptr;
}

Ref<AudioSnapshot> AudioMixer::FindSnapshot(std::string_view name) {
    const auto index = IndexOfName(plan.snapshots, name);
    return index ? Make<AudioSnapshot>(this, *index) : nullptr;
}

std::vector<Ref<Asset>> AudioMixer::Parts() {
    std::vector<Ref<Asset>> parts;
    parts.reserve(groups.size());
    for (size_t index = 0; index < groups.size(); ++index) parts.push_back(GroupAt(index));
    return parts;
}

// Shares one object per group for as long as somebody holds it, and makes a new one after that.
// The mixer's reference is weak because the group holds the mixer strongly, and two strong ones
// would keep both alive for good.
Ref<AudioGroup> AudioMixer::GroupAt(size_t index) {
    Ref<AudioGroup> group = groups[index].Lock();
    if (!group) groups[index] = group = Make<AudioGroup>(this, index);
    return group;
}

float AudioMixer::VolumeOf(size_t group) const {
    const double elapsed = Clock::MonotonicSeconds() - transitionStart;
    // With a duration of 0 the target holds at once, and the division below is not reached.
    if (!(elapsed < transitionSeconds)) return toVolumes.at(group);
    return Math::Lerp(fromVolumes.at(group), toVolumes.at(group), static_cast<float>(elapsed / transitionSeconds));
}

}  // namespace engine

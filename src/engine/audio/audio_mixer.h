// A tree of groups that sources play into, and named snapshots of the groups' volumes. It is loaded from a
// "*.mixer.json" file (docs/formats.md), and a group as "main.mixer.json#Music".
//
//   source->group->Mixer()->FindSnapshot("Underwater")->TransitionTo(1.5f);

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/asset.h"

namespace engine {

class AudioMixer;

/// A group keeps its mixer alive, as does a snapshot.
class AudioGroup final : public Asset {
public:
    NO_SCRIPT AudioGroup(Ref<AudioMixer> mixer, size_t index);

    Ref<AudioMixer> Mixer() const { return mixer; }
    /// Its present volume times those of the groups above it.
    float Gain() const;

private:
    Ref<AudioMixer> mixer;
    size_t index;
};

class AudioSnapshot final : public Asset {
public:
    NO_SCRIPT AudioSnapshot(Ref<AudioMixer> mixer, size_t index);

    /// Moves every volume evenly from where it is now, in real time. A later transition takes over from this one.
    void TransitionTo(float seconds);

private:
    Ref<AudioMixer> mixer;
    size_t index;
};

struct NO_SCRIPT MixerPlan {
    struct Group {
        std::string name;
        /// An earlier group.
        std::optional<size_t> parent;
        float volume = 1;
    };
    struct Snapshot {
        std::string name;
        /// One for each group.
        std::vector<float> volumes;
    };

    std::vector<Group> groups;
    /// The mixer starts in the first.
    std::vector<Snapshot> snapshots;
};

class AudioMixer final : public Asset {
public:
    NO_SCRIPT explicit AudioMixer(MixerPlan plan);

    // None if there is no such name.
    Ref<AudioGroup> FindGroup(std::string_view name);
    Ref<AudioSnapshot> FindSnapshot(std::string_view name);

    /// Its groups.
    NO_SCRIPT std::vector<Ref<Asset>> Parts() override;

private:
    friend class AudioGroup;
    friend class AudioSnapshot;

    Ref<AudioGroup> GroupAt(size_t index);
    float VolumeOf(size_t group) const;

    MixerPlan plan;
    std::vector<Weak<AudioGroup>> groups;
    std::vector<float> fromVolumes;
    std::vector<float> toVolumes;
    double transitionStart = 0;
    double transitionSeconds = 0;
};

}  // namespace engine

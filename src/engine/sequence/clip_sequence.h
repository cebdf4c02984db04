// Tracks of clips along one time line, loaded from a "*.sequence.json" file (docs/formats.md) and played by a
// `Director`. It can be walked without being played:
//
//   for (const Ref<SequenceTrack>& track : sequence->Tracks()) {
//       if (track->Name() == "Actor") director->SetBinding("Actor", animator);
//       for (const SequenceClip& clip : track->Clips()) Inspect(clip.asset);
//   }

#pragma once

#include <optional>
#include <vector>

#include "engine/sequence/clip_asset.h"

namespace engine {

/// A stretch of a track. Times are in seconds.
struct SequenceClip {
    AUTHORED double start = 0;
    /// Without one, it lasts as long as its asset's content.
    AUTHORED std::optional<double> duration;
    AUTHORED Ref<ClipAsset> asset;
    /// Where in the content it begins, and how fast that runs.
    AUTHORED double offset = 0;
    AUTHORED double speed = 1;
    AUTHORED double fadeIn = 0;
    AUTHORED double fadeOut = 0;

    double Length() const;
    double End() const { return start + Length(); }
    /// From its start to just before its end. An empty clip covers its one moment, and one that reaches the end of the
    /// sequence covers that too.
    bool Covers(double time, double sequenceDuration) const;
    /// The time in the content; before and after the clip, that of its nearer end.
    double ContentTime(double time) const;
    float WeightAt(double time) const;
};

/// What a track does beside its clips' hooks during one run. Unlike those, it takes no notice of pauses.
class NO_SCRIPT TrackPlayer : public Object {
public:
    struct Moment {
        double time;
        /// Where playing came from; the same as `time` when it was sampled.
        double from;
        double sequenceDuration;
        Ref<Asset> binding;
        const SequenceGraph& graph;
    };

    virtual void Show(const Moment& moment) = 0;
    virtual void End() = 0;
};

/// One output of a sequence. The director binds it by its name to what it drives.
class SequenceTrack : public Object {
public:
    const std::string& Name() const { return name; }
    const std::vector<SequenceClip>& Clips() const { return clips; }

    /// Whether this kind of track can play such an asset.
    NO_SCRIPT virtual bool Accepts(const Ref<ClipAsset>& asset) const = 0;
    /// None for a track whose clips do all its work.
    NO_SCRIPT virtual Ref<TrackPlayer> CreatePlayer();

private:
    AUTHORED std::string name;
    AUTHORED std::vector<SequenceClip> clips;
};

/// For the game's own kinds of clips.
class CustomTrack final : public SequenceTrack {
public:
    NO_SCRIPT bool Accepts(const Ref<ClipAsset>& asset) const override;
};

class ClipSequence : public Asset {
public:
    const std::vector<Ref<SequenceTrack>>& Tracks() const { return tracks; }
    /// As authored, or else up to the end of the last clip.
    double Duration() const;

    /// Throws `Error` for a time that makes no sense, and for a clip that is not of its track's kind.
    NO_SCRIPT void Check() const;

private:
    AUTHORED std::vector<Ref<SequenceTrack>> tracks;
    AUTHORED std::optional<double> duration;
};

/// The object itself if it is of that type; otherwise its scene object, or a component of that. None if none fits.
Ref<Asset> BoundAs(Ref<Asset> bound, const Type& type);

template <class T>
Ref<T> BoundAs(Ref<Asset> bound) {
    return Cast<T>(BoundAs(std::move(bound), TypeOf<T>()));
}

}  // namespace engine

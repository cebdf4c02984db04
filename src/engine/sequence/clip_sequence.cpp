/*
 * Works out which moments of a sequence a clip covers, where in its content it then is and how
 * strongly it counts, and refuses authored values that the arithmetic could not bear. Lengths are
 * derived on demand from duration, asset, offset and speed, and nothing is cached. The decoder
 * runs `Check` once all fields are read, and the other methods rely on what it has ruled out, such
 * as missing tracks.
 */
#include "engine/sequence/clip_sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/codec/json_document.h"
#include "engine/object/format.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Ends that are meant to meet are sums of decimal fractions, and so may differ by this much.
constexpr double kRounding = 1e-6;
/// Keeps every sum of times far from overflowing, even as a float.
constexpr double kLargestAmount = 1e9;

void CheckAmount(double amount, std::string_view name) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(amount >= 0 && amount <= kLargestAmount)) throw Error(Format("the {0} cannot be {1}", name, amount));
}

void CheckClip(const SequenceTrack& track, const SequenceClip& clip) {
    if (!(clip.speed > 0)) throw Error("the speed must be above 0");
    CheckAmount(clip.speed, "speed");
    CheckAmount(clip.start, "start");
    CheckAmount(clip.offset, "offset");
    CheckAmount(clip.Length(), "duration");
    CheckAmount(clip.fadeIn, "fade");
    CheckAmount(clip.fadeOut, "fade");
    if (!track.Accepts(clip.asset)) {
        throw Error(Format("{0} does not fit a track of the type {1}",
                           clip.asset ? clip.asset->GetType().Name() : "a clip without an asset",
                           track.GetType().Name()));
    }
}

}  // namespace

double SequenceClip::Length() const {
    if (duration) return *duration;
    // With 10 s of content, an offset of 4 and a speed of 2, (10 - 4) / 2 gives 3 s. An offset
    // past the content gives 0, not a negative length.
    return asset && speed > 0 ? std::max(asset->Duration() - offset, 0.0) / speed : 0;
}

bool SequenceClip::Covers(double time, double sequenceDuration) const {
    if (time <= start) return time == start;
    const double end = End();
    // The tolerance keeps two adjoining clips from both covering the seam: 0.1 + 0.2 ends slightly
    // above 0.3, yet a clip starting at 0.3 has that moment to itself. A clip that reaches the
    // sequence's end covers every later time, so callers must keep the time within the duration.
    return time < end - kRounding || end >= sequenceDuration - kRounding;
}

double SequenceClip::ContentTime(double time) const {
    // For a start of 2, a length of 3, an offset of 1 and a speed of 2, time 4 gives 1 + 2 * 2 =
    // 5, and any time from 5 on gives 7.
    return offset + Math::Clamp(time - start, 0.0, Length()) * speed;
}

float SequenceClip::WeightAt(double time) const {
    const auto ramp = [](double seconds, double fade) { return fade > 0 ? std::clamp(seconds / fade, 0.0, 1.0) : 1; };
    // The ramps are multiplied, so overlapping fades weaken each other: one second into a 4 s clip
    // that fades in over 2 and out over 4, the weight is 0.5 * 0.75 = 0.375.
    return static_cast<float>(ramp(time - start, fadeIn) * ramp(End() - time, fadeOut));
}

Ref<TrackPlayer> SequenceTrack::CreatePlayer() {
    return nullptr;
}

bool CustomTrack::Accepts(const Ref<ClipAsset>& asset) const {
    return asset != nullptr;
}

double ClipSequence::Duration() const {
    if (duration) return *duration;
    double end = 0;
    for (const Ref<SequenceTrack>& track : tracks) {
        for (const SequenceClip& clip : track->Clips()) end = std::max(end, clip.End());
    }
    return end;
}

void ClipSequence::Check() const {
    CheckAmount(duration.value_or(0), "duration");
    for (size_t track = 0; track < tracks.size(); ++track) {
        // `Duration` and the graph follow these references without a test of their own.
        if (!tracks[track]) throw Error(Format("tracks[{0}] is missing", track));
        const std::vector<SequenceClip>& clips = tracks[track]->Clips();
        for (size_t clip = 0; clip < clips.size(); ++clip) {
            ReadAt(Format("tracks[{0}].clips[{1}]", track, clip), [&] { CheckClip(*tracks[track], clips[clip]); });
        }
    }
}

Ref<Asset> BoundAs(Ref<Asset> bound, const Type& type) {
    if (!bound) return nullptr;
    if (bound->GetType().IsA(type)) return bound;
    const Ref<Component> component = Cast<Component>(bound);
    // A component stands for its whole object, so binding one component also serves a track that
    // wants another on the same object.
    const Ref<SceneObject> object = component ? component->GetSceneObject() : Cast<SceneObject>(bound);
    if (!object || type == TypeOf<SceneObject>()) return object;
    return object->GetComponent(type);
}

}  // namespace engine

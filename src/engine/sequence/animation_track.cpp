/*
 * Plays a track by blending its clips in a mixer on the bound object's animator. Each frame sets
 * the time and weight of every input, passes on the events since the previous moment and then
 * evaluates the mixer once. Inputs belong to clips by position, so the loops that connect and
 * update them must go through the clips in the same order.
 */
#include "engine/sequence/animation_track.h"

#include "engine/animation/clip_mixer.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Has one input of a mixer for each clip.
class AnimationPlayer final : public TrackPlayer {
public:
    explicit AnimationPlayer(Ref<AnimationTrack> track) : track(std::move(track)) {}

    void Show(const Moment& moment) override {
        Attach(BoundAs<SceneObject>(moment.binding));
        if (!mixer) return;
        const SequenceClip* held = track->holdPoses ? HeldClip(moment) : nullptr;
        int32_t input = 0;
        for (const SequenceClip& clip : track->Clips()) {
            // A held clip counts as showing although the time is outside it, but its weight still
            // comes from its fades.
            const bool shows = &clip == held || clip.Covers(moment.time, moment.sequenceDuration);
            const auto time = static_cast<float>(clip.ContentTime(moment.time));
            mixer->SetTime(input, time);
            mixer->SetWeight(input, shows ? clip.WeightAt(moment.time) : 0);
            mixer->PassEvents(input++, static_cast<float>(clip.ContentTime(moment.from)), time);
        }
        mixer->Evaluate();
    }

    void End() override {
        // Clears the member as well, so a second `End` does nothing.
        if (mixer) std::exchange(mixer, nullptr)->Release();
    }

private:
    void Attach(const Ref<SceneObject>& object) {
        // The animator is held weakly, so the mixer is rebuilt when the animator has gone even if
        // the binding is the same.
        if (object && animator && animator->GetSceneObject() == object) return;
        End();
        animator = object ? object->GetOrAddComponent<Animator>() : nullptr;
        if (!animator) return;
        mixer = Make<ClipMixer>(animator.Lock(), static_cast<int32_t>(track->Clips().size()), MixerWeights::Absolute);
        int32_t input = 0;
        for (const SequenceClip& clip : track->Clips())
            mixer->Connect(input++, Cast<AnimationClipAsset>(clip.asset)->clip);
    }

    /// In a gap, the clip that ended last, or else the one that starts first.
    const SequenceClip* HeldClip(const Moment& moment) const {
        // With clips from 1 to 2 and from 5 to 7, time 3 holds the first as the last to end, and
        // time 0.5 holds it as the first to start. Of clips that end together, the later in the
        // list wins.
        const SequenceClip* before = nullptr;
        const SequenceClip* after = nullptr;
        for (const SequenceClip& clip : track->Clips()) {
            if (clip.Covers(moment.time, moment.sequenceDuration)) return nullptr;
            if (clip.start > moment.time) {
                if (!after || clip.start < after->start) after = &clip;
            } else if (!before || clip.End() >= before->End()) {
                before = &clip;
            }
        }
        return before ? before : after;
    }

    Ref<AnimationTrack> track;
    Weak<Animator> animator;
    Ref<ClipMixer> mixer;
};

}  // namespace

double AnimationClipAsset::Duration() const {
    return clip ? clip->Length() : 0;
}

bool AnimationTrack::Accepts(const Ref<ClipAsset>& asset) const {
    // `Attach` uses the result of this cast unchecked, so a track must hold no other assets.
    return Cast<AnimationClipAsset>(asset) != nullptr;
}

Ref<TrackPlayer> AnimationTrack::CreatePlayer() {
    return Make<AnimationPlayer>(this);
}

}  // namespace engine

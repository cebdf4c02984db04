/*
 * Switches the bound object on while the time lies within a clip of the track, and off otherwise.
 * The player remembers the state it last showed, so it acts only on changes, and the state it
 * found, which it can put back at the end.
 */
#include "engine/sequence/activation_track.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

class ActivationPlayer final : public TrackPlayer {
public:
    explicit ActivationPlayer(Ref<ActivationTrack> track) : track(std::move(track)) {}

    void Show(const Moment& moment) override {
        const Ref<SceneObject> bound = BoundAs<SceneObject>(moment.binding);
        if (bound != object) {
            // Settles the previous object as if the run had ended, and clears `shown` so that the
            // new object gets its state at once.
            End();
            object = bound;
            wasActive = bound && bound->IsActive();
        }
        const bool active = std::ranges::any_of(track->Clips(), [&](const SequenceClip& clip) {
            return clip.Covers(moment.time, moment.sequenceDuration);
        });
        // An empty `shown` equals neither true nor false, so the first frame sets the state in
        // either case.
        if (bound && std::exchange(shown, active) != active) bound->SetActive(active);
    }

    void End() override {
        shown.reset();
        const ActivationEnd end = track->afterwards;
        if (!object || end == ActivationEnd::AsItIs) return;
        object->SetActive(end == ActivationEnd::AsItWas ? wasActive : end == ActivationEnd::Active);
    }

private:
    Ref<ActivationTrack> track;
    Weak<SceneObject> object;
    bool wasActive = false;
    std::optional<bool> shown;
};

}  // namespace

bool ActivationTrack::Accepts(const Ref<ClipAsset>& asset) const {
    return !asset;
}

Ref<TrackPlayer> ActivationTrack::CreatePlayer() {
    return Make<ActivationPlayer>(this);
}

}  // namespace engine

/*
 * Plays camera clips by turning those that cover the current moment into weighted overrides on the
 * bound brain. The list is rebuilt at each `Show`, so with no clip at that moment it is empty and
 * the brain goes back to its own choice.
 */
#include "engine/camera/camera_track.h"

#include "engine/camera/camera_brain.h"
#include "engine/sequence/sequence_graph.h"

namespace engine {
namespace {

class ShotPlayer final : public TrackPlayer {
public:
    explicit ShotPlayer(Ref<CameraTrack> track) : track(std::move(track)) {}

    void Show(const Moment& moment) override {
        if (const Ref<CameraBrain> bound = BoundAs<CameraBrain>(moment.binding); bound != brain) {
            // Releases the previous brain before the switch, as it would otherwise keep the last
            // shots it was given.
            End();
            brain = bound;
        }
        if (!brain) return;
        shots.clear();
        for (const SequenceClip& clip : track->Clips()) {
            if (!clip.Covers(moment.time, moment.sequenceDuration)) continue;
            // The cast relies on `Accepts`, which admits no other kind of clip.
            const ExposedReference& camera = Cast<CameraClipAsset>(clip.asset)->camera;
            shots.push_back({moment.graph.Resolve<Viewpoint>(camera), clip.WeightAt(moment.time)});
        }
        brain->SetOverrides(shots);
    }

    void End() override {
        if (brain) brain->SetOverrides({});
    }

private:
    Ref<CameraTrack> track;
    Weak<CameraBrain> brain;
    std::vector<WeightedViewpoint> shots;
};

}  // namespace

bool CameraTrack::Accepts(const Ref<ClipAsset>& asset) const {
    return Cast<CameraClipAsset>(asset) != nullptr;
}

Ref<TrackPlayer> CameraTrack::CreatePlayer() {
    return Make<ShotPlayer>(this);
}

}  // namespace engine

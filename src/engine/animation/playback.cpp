#include "engine/animation/playback.h"

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"

namespace engine {

/// The components that have been enabled. One leaves only after a walk, so none is advanced twice in a frame, however
/// often its callbacks switch it off and on.
class PlaybackList {
public:
    void Add(Playback& playback) {
        if (!std::exchange(playback.isListed, true)) members.emplace_back(&playback);
    }

    void AdvanceAll() {
        for (size_t at = 0; at < members.size(); ++at) {
            const Ref<Playback> playback = members[at].Lock();
            if (!playback || !playback->IsActiveAndEnabled() || playback->timeSource == TimeSource::Manual) continue;
            Guarded([&] { playback->Advance(FrameSeconds(playback->timeSource)); });
        }
        std::erase_if(members, [](const Weak<Playback>& member) {
            if (member) member->isListed = member->IsActiveAndEnabled();
            return !member || !member->isListed;
        });
    }

private:
    std::vector<Weak<Playback>> members;
};

namespace {

Resettable<PlaybackList> playing{ResetStage::Engine};
const FrameHook advancing{FramePhase::Animation, [] { playing->AdvanceAll(); }};

}  // namespace

float FrameSeconds(TimeSource source) {
    if (source == TimeSource::Manual) return 0;
    return source == TimeSource::Unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
}

void Playback::OnEnable() {
    playing->Add(*this);
}

}  // namespace engine

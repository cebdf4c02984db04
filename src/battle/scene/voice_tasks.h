// The hero voice lines that the voice queue plays one at a time: one that plays at once, and one that waits in the
// queue until its time-out.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/pooled_object.h"
#include "core/runtime/timing_mgr.h"

namespace engine {
class AudioClip;
}

namespace QVClient::Battle {

class VoiceTask : public PooledObject {
public:
    /// "clip : {0} , " with the clip's name; empty without a clip.
    std::string ToString() const override;
    virtual void Add(Ref<engine::AudioClip> clip, float to, bool killAll) = 0;
    virtual bool CanPlay() = 0;

    /// Plays the clip in the hero-voice channel and reports its end after its length and half a second. A task
    /// without a clip reports its end at once.
    void Play();
    /// Ends the wait, stops the channel and reports the end.
    void Stop();
    /// Waits that many seconds of real time, then reports the end.
    Routine OnWaitVoiceOver(float time);

    Ref<engine::AudioClip> clip;
    /// Starting this task drops every task still queued behind it.
    bool isKillAll = false;
    /// Called once when the task ends.
    Delegate<void(Ref<VoiceTask>)> onPlayerOver;
    bool playing = false;
    RoutineHandle co;

protected:
    void OnReturnToPool() override;

private:
    /// Calls `onPlayerOver` unless this hand-out has reported its end already.
    void ReportOver();

    bool reported = false;
};

class HeroVoiceImmediatelyTask : public VoiceTask {
public:
    void Add(Ref<engine::AudioClip> clip, float to, bool killAll) override;
    /// Always.
    bool CanPlay() override;
};

class HeroVoiceWaitingTask : public VoiceTask {
public:
    void Add(Ref<engine::AudioClip> clip, float to, bool killAll) override;
    /// While less than `timeout` seconds of unscaled real time have passed since it was added.
    bool CanPlay() override;

    float addTime = 0;
    float timeout = 0;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle

/*
 * Plays one hero voice clip and tells its owner, through onPlayerOver, when it is over. Play
 * starts a timed wait; the wait running out, Stop, or a missing clip all lead to ReportOver, which
 * lets the first of them through. Returning to the pool cancels the wait without a report and
 * clears the state for the next use.
 */
#include "battle/scene/voice_tasks.h"

#include "assets/sound/qv_audio_mgr.h"
#include "core/log/qv_log.h"
#include "engine/audio/audio_clip.h"
#include "engine/time/clock.h"

namespace QVClient::Battle {

bool HeroVoiceImmediatelyTask::CanPlay() {
    return true;
}

std::string VoiceTask::ToString() const {
    if (!clip) return "";
    return Format("clip : {0} , ", clip->Name());
}

void VoiceTask::Play() {
    if (!clip) {
        // Nothing to hear: the line ends at once, so whoever queues behind it is not kept waiting.
        playing = false;
        ReportOver();
        return;
    }
    QVLog::Info("play hero voice : {0} , wait time : {1}", clip->Name(), clip->Length());
    QVAudioMgr::PlayVoiceAudioClip(clip);
    playing = true;
    // The wait is timed from the clip's length and does not ask the audio channel: a clip of 2
    // seconds reports its end after 2.5.
    co = TimingMgr::RunProcedureFiber(OnWaitVoiceOver(clip->Length() + 0.5f), Segment::RealTime);
}

void VoiceTask::Stop() {
    if (clip) QVLog::Info("stop hero voice : {0}", clip->Name());
    if (co.IsRunning()) {
        RoutineHandle running = co;
        // Cleared before the fiber is stopped, so the task no longer refers to a wait that is
        // being torn down.
        co = {};
        TimingMgr::StopProcedureFiber(running);
    }
    co = {};
    QVAudioMgr::StopAllHeroVoice();
    playing = false;
    ReportOver();
}

Routine VoiceTask::OnWaitVoiceOver(float time) {
    // A returned task kills this wait, so the task is still this hand-out when the wait ends.
    co_yield TimingMgr::ProcedureWaitTime(time, true);
    // This fiber is still running here; clearing the handle keeps a Stop called from the callback
    // from stopping it.
    co = {};
    QVLog::Info("自然播完语音 ： {0}", clip ? clip->Name() : std::string());
    playing = false;
    ReportOver();
}

void VoiceTask::ReportOver() {
    if (reported) return;
    // Set before the call, so a callback that calls Stop does not get a second report.
    reported = true;
    if (onPlayerOver) onPlayerOver(Ref<VoiceTask>(this));
}

void VoiceTask::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    if (co.IsRunning()) {
        RoutineHandle running = co;
        co = {};
        TimingMgr::StopProcedureFiber(running);
    }
    co = {};
    clip = nullptr;
    onPlayerOver = nullptr;
    playing = false;
    isKillAll = false;
    // Without this reset the next use of the pooled task would never report its end.
    reported = false;
}

void HeroVoiceImmediatelyTask::Add(Ref<engine::AudioClip> voice, float, bool killAll) {
    clip = std::move(voice);
    isKillAll = killAll;
}

void HeroVoiceWaitingTask::Add(Ref<engine::AudioClip> voice, float to, bool killAll) {
    clip = std::move(voice);
    isKillAll = killAll;
    timeout = to;
    addTime = engine::Clock::UnscaledTime();
}

bool HeroVoiceWaitingTask::CanPlay() {
    // The limit is exclusive: added at 10 with a time-out of 3, the task can play at 12.9 but not
    // at 13, and a time-out of 0 never plays.
    return engine::Clock::UnscaledTime() - addTime < timeout;
}

void HeroVoiceWaitingTask::OnReturnToPool() {
    VoiceTask::OnReturnToPool();
    addTime = 0;
    timeout = 0;
}

}  // namespace QVClient::Battle

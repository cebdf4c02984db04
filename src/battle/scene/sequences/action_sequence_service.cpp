/*
 * Starts, advances, samples and stops the plays of action sequences. `Play` takes a working record
 * from the pool, enters it both in a map by instance id and in a list in starting order, and
 * activates it. `Update` then moves each play's clock, and `_sample` turns the move from the
 * previous time to the current one into event calls. Stopping marks the record inactive and
 * notifies listeners, but the record stays findable until the cleanup that follows a walk of the
 * list returns it to the pool. `Init` must run first, since it connects the handlers that report
 * starts and stops on the event bus.
 */
#include "battle/scene/sequences/action_sequence_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "events/game_event_service.h"

namespace QVClient::Battle {

namespace {

engine::Resettable<float> globalPlaySpeed{engine::ResetStage::Game};
engine::Resettable<Delegate<void(Ref<ActionWorkingData>)>> onStartedGlobal{engine::ResetStage::Game};
engine::Resettable<Delegate<void(Ref<ActionWorkingData>)>> onStoppedGlobal{engine::ResetStage::Game};

}  // namespace

float ActionSequenceService::GlobalPlaySpeed() {
    return *globalPlaySpeed;
}
// `_update` does not multiply by this speed itself; here it only shortens the timeout, and the
// timing manager reads it through the source set in `Init`.
void ActionSequenceService::SetGlobalPlaySpeed(float speed) {
    *globalPlaySpeed = speed;
}

Delegate<void(Ref<ActionWorkingData>)>& ActionSequenceService::OnActionSeqStartedGlobal() {
    return *onStartedGlobal;
}
Delegate<void(Ref<ActionWorkingData>)>& ActionSequenceService::OnActionSeqStoppedGlobal() {
    return *onStoppedGlobal;
}

void ActionSequenceService::Init() {
    // Each run adds the two handlers once more: a second `Init` without `UnInit` fires event 16 twice.
    OnActionSeqStartedGlobal() += &ActionSequenceService::OnSeqStartGlobal;
    OnActionSeqStoppedGlobal() += &ActionSequenceService::OnSeqStopGlobal;
    SetGlobalPlaySpeed(DEFAULT_UPDATE_SPEED);
    // Passes the function, not its value, so a later speed change is seen at the next read.
    TimingMgr::Ins()->SetBattleSpeedSource(&ActionSequenceService::GlobalPlaySpeed);
}

void ActionSequenceService::UnInit() {
    mPendingDestroyRuntimeInfo.clear();
    mDictAllAction.clear();
    // Takes back what `Init` added, so that the next `Init` does not report each start and stop
    // twice.
    OnActionSeqStartedGlobal() -= &ActionSequenceService::OnSeqStartGlobal;
    OnActionSeqStoppedGlobal() -= &ActionSequenceService::OnSeqStopGlobal;
}

void ActionSequenceService::InitOnBattleStart() {}

void ActionSequenceService::UnInitOnBattleEnd() {
    // A stop callback may start a new play, which would outlive the battle: such plays are stopped in further passes,
    // a bounded number of them in case each stop starts the next.
    constexpr int kMaxPasses = 8;
    const auto anyActive = [this] {
        return std::any_of(mListWD.begin(), mListWD.end(),
                           [](const Ref<ActionWorkingData>& wd) { return wd->isActive; });
    };
    int pass = 0;
    do {
        for (size_t i = mListWD.size(); i-- > 0;) {
            // `_stop` runs callbacks, and one that leads to a cleanup can shorten the list below
            // the index.
            if (i >= mListWD.size()) continue;
            // Held by its own reference: a callback may start a play and make the list reallocate,
            // which would break a reference into it.
            const Ref<ActionWorkingData> wd = mListWD[i];
            _stop(*wd);
            if (!wd->isActive) _pendingDestroyActionInfo(wd->InsID());
        }
        // Recycles between passes, after the walk. If stopping A starts B and stopping B starts C,
        // the three plays take three passes; at most eight are run.
        _doDestroyActionInfo();
    } while (anyActive() && ++pass < kMaxPasses);
    if (anyActive()) QVLog::Error("ActionSequenceService.UnInitOnBattleEnd: plays keep starting when stopped");
}

void ActionSequenceService::Update(float fDelta) {
    // Newest first; a play that begins during the walk is appended behind it and first advances at the next update.
    for (size_t i = mListWD.size(); i-- > 0;) {
        if (i >= mListWD.size()) continue;
        const Ref<ActionWorkingData> wd = mListWD[i];
        // Without its config a play has nothing to sample, so it is ended, and its listeners and
        // callback are still told.
        if (!wd->SeqConfig)
            _stop(*wd);
        else
            _update(*wd, fDelta);
        // Also picks up plays stopped through `Stop` since the last update, for which `_update`
        // did nothing.
        if (!wd->isActive) _pendingDestroyActionInfo(wd->InsID());
    }
    _doDestroyActionInfo();
}

// Without a sequence it returns the invalid id and never calls `callBack`. With `holdStop` a Once
// or Hold play stops itself on reaching its end; without it, it stays active there until someone
// stops it. A Loop or PingPong play needs a `Stop` in either case.
uint32_t ActionSequenceService::Play(uint32_t entityId, float playSpeed, Ref<ActionSequence> cfg,
                                     Delegate<void()> callBack, bool holdStop) {
    if (!cfg) {
        QVLog::Error("ActionSequenceService.Play: no sequence for entity {0}", entityId);
        return GlobalDataDefine::INVALID_ID;
    }
    Ref<ActionWorkingData> wd = MemObjPool<ActionWorkingData>::GetObj();
    wd->Init(entityId, cfg);
    // The two speeds multiply: an authored 0.5 played at 2 runs at 1.
    wd->PlayBackSpeed = cfg->SampleSpeedScale * playSpeed;
    wd->HoldStop = holdStop;
    const uint32_t insId = wd->InsID();
    // Registered before it starts, so a listener of the start event can already find the play by
    // its id.
    mDictAllAction[insId] = wd;
    mListWD.push_back(wd);
    _play(*wd, 0, wd->Length(), cfg->DefaultWrapMode, std::move(callBack),
          ActionWorkingData::PlayingDirection::Forwards);
    return insId;
}

// True means the id was known, even if that play had already stopped. The record is not recycled
// here but at the end of an update or at battle end.
bool ActionSequenceService::Stop(uint32_t seqInsId) {
    const Ref<ActionWorkingData> wd = tryGetWD(seqInsId);
    if (!wd) return false;
    _stop(*wd);
    return true;
}

bool ActionSequenceService::Pause(uint32_t seqInsId) {
    const Ref<ActionWorkingData> wd = tryGetWD(seqInsId);
    if (!wd) return false;
    _pause(*wd);
    return true;
}

bool ActionSequenceService::Sample(uint32_t seqInsId) {
    const Ref<ActionWorkingData> wd = tryGetWD(seqInsId);
    if (!wd) return false;
    _sample(*wd, wd->CurrentTime());
    return true;
}

// Moves the play's clock as well as sampling: later updates go on from the new time.
bool ActionSequenceService::Sample(uint32_t seqInsId, float time) {
    const Ref<ActionWorkingData> wd = tryGetWD(seqInsId);
    if (!wd) return false;
    _sample(*wd, time);
    return true;
}

Ref<ActionWorkingData> ActionSequenceService::GetIns(uint32_t seqInsId) {
    return tryGetWD(seqInsId);
}

// Differs from asking `GetIns` for a record: a stopped play is still found until the cleanup, but
// is no longer active.
bool ActionSequenceService::QueryDataIsActived(uint32_t seqInsId) {
    const Ref<ActionWorkingData> wd = tryGetWD(seqInsId);
    return wd && wd->isActive;
}

float ActionSequenceService::GetPlayMaxTimeAsTimeout(uint32_t seqInsId, bool) {
    const Ref<ActionWorkingData> wd = tryGetWD(seqInsId);
    if (!wd) return DEFAULT_PLAY_TIMEOUT;
    // A loop never ends by itself: its waiters wait without a limit.
    if (wd->PlayingWrapMode == ActionSequence::WrapMode::Loop) return 0;
    const float window = wd->PlayTimeMax() > 0 ? wd->PlayTimeMax() : DEFAULT_PLAY_TIMEOUT;
    // A play window of 6 at global speed 2 gives a timeout of 3.
    const float timeout = window / GlobalPlaySpeed();
    // A negative speed gives a negative quotient, and 0 would read as the unlimited wait of a
    // loop, so both fall back to the default.
    return timeout > 0 ? timeout : DEFAULT_PLAY_TIMEOUT;
}

Ref<ActionWorkingData> ActionSequenceService::tryGetWD(uint32_t insID) {
    auto found = mDictAllAction.find(insID);
    return found == mDictAllAction.end() ? nullptr : found->second;
}

void ActionSequenceService::_play(ActionWorkingData& wd, Delegate<void()> callback) {
    _play(wd, 0, std::move(callback));
}

void ActionSequenceService::_play(ActionWorkingData& wd, float startTime) {
    _play(wd, startTime, nullptr);
}

// The shorter overloads end up here: the whole length, forwards, in the config's wrap mode, or
// Once when there is no config.
void ActionSequenceService::_play(ActionWorkingData& wd, float startTime, Delegate<void()> callback) {
    const ActionSequence::WrapMode wrapMode =
        wd.SeqConfig ? wd.SeqConfig->DefaultWrapMode : ActionSequence::WrapMode::Once;
    _play(wd, startTime, wd.Length(), wrapMode, std::move(callback), ActionWorkingData::PlayingDirection::Forwards);
}

void ActionSequenceService::_play(ActionWorkingData& wd, float startTime, float endTime,
                                  ActionSequence::WrapMode wrapMode, Delegate<void()> callback,
                                  ActionWorkingData::PlayingDirection playDirection) {
    using Direction = ActionWorkingData::PlayingDirection;
    // A forwards play from 3 to 1 is refused: the record is left as it was and the callback is
    // dropped.
    if (startTime > endTime && playDirection != Direction::Backwards) return;
    if (wd.isPaused) {
        // A paused play resumes where it was, in the new direction.
        wd.CurPlayingDir = playDirection;
        wd.isPaused = false;
        return;
    }
    // A play already running is not restarted, and the new callback is not kept.
    if (wd.isActive) return;
    // The lower bound goes to 0 first, so the new end is never set while an old start is still in
    // place.
    wd.SetPlayTimeMin(0);
    wd.SetPlayTimeMax(endTime);
    wd.SetPlayTimeMin(startTime);
    wd.SetCurrentTime(startTime);
    wd.PlayingWrapMode = wrapMode;
    wd.CurPlayingDir = playDirection;
    if (playDirection == Direction::Backwards) {
        // A backwards play that begins at its lower bound would be over at once, so it starts from
        // the top: with bounds 0 and 5 it begins at 5.
        if (wd.CurrentTime() <= wd.PlayTimeMin()) wd.SetCurrentTime(wd.PlayTimeMax());
    } else if (wd.CurrentTime() >= wd.PlayTimeMax()) {
        wd.SetCurrentTime(wd.PlayTimeMin());
    }
    // The state and the callback are set before the sample and the start event, because code run
    // by those may already stop the play, and `_stop` ignores an inactive one.
    wd.isActive = true;
    wd.isPaused = false;
    wd.SetStopCallBack(std::move(callback));
    // From time 0 this does nothing: the events at 0 enter with the first advance.
    _sample(wd, wd.CurrentTime());
    OnActionSeqStartedGlobal()(Ref<ActionWorkingData>(&wd));
}

void ActionSequenceService::_pause(ActionWorkingData& wd) {
    wd.isPaused = true;
}

void ActionSequenceService::_resume(ActionWorkingData& wd) {
    wd.isPaused = false;
}

// Clearing `isActive` before notifying makes a nested stop return at the first line, so the
// callback runs once. Global listeners hear of the stop before the play's own callback does.
void ActionSequenceService::_stop(ActionWorkingData& wd) {
    if (!wd.isActive) return;
    wd.isPaused = false;
    wd.isActive = false;
    // No sample: an event entered and not yet exited gets no exit call.
    OnActionSeqStoppedGlobal()(Ref<ActionWorkingData>(&wd));
    wd.InvokeCallBack();
}

void ActionSequenceService::_sample(ActionWorkingData& wd, float time) {
    wd.SetCurrentTime(time);
    const float current = wd.CurrentTime();
    // A play resting at 0 or at its full length is not sampled again, so its events do not repeat
    // on each update. Between the ends, the same time is sampled anew.
    if ((current == 0 || current == wd.Length()) && wd.PreviousTime == current) return;
    wd.Internal_SamplePointers(current, wd.PreviousTime);
    // The graph is evaluated after the events, so that it takes in what they changed in this step.
    // The caster may be gone by now; the events are sampled all the same.
    if (const Ref<Entity> caster = EntityManager::Ins()->GetEntity(wd.CasterEntityID)) caster->EvaluateGraph();
    // Stored last, because the sampling above needs the old value to know which event starts and
    // ends were passed.
    wd.PreviousTime = current;
}

void ActionSequenceService::_update(ActionWorkingData& wd, float fDelta) {
    using Direction = ActionWorkingData::PlayingDirection;
    using WrapMode = ActionSequence::WrapMode;
    if (!wd.isActive) return;
    // A negative speed gives a negative step, so a Forwards play then moves towards its start;
    // `ElapsedTime` still grows.
    const float step = wd.PlayBackSpeed * fDelta;
    const bool forwards = wd.CurPlayingDir == Direction::Forwards;
    wd.SetCurrentTime(forwards ? wd.CurrentTime() + step : wd.CurrentTime() - step);
    wd.ElapsedTime += std::abs(step);
    switch (wd.PlayingWrapMode) {
        case WrapMode::Loop:
            // The overshoot is dropped: a loop restarts one step past its start.
            if (wd.CurrentTime() >= wd.PlayTimeMax()) wd.SetCurrentTime(wd.PlayTimeMin() + step);
            // The mirror for a falling clock: with bounds 0 and 2 and a step of 0.5, going back
            // from 0.3 lands on 1.5.
            if (wd.CurrentTime() <= wd.PlayTimeMin()) wd.SetCurrentTime(wd.PlayTimeMax() - step);
            _sample(wd, wd.CurrentTime());
            return;
        case WrapMode::PingPong: {
            // With bounds 0 and 2 and a step of 0.5, going on from 1.8 passes the top, so the time
            // becomes 1.5 and the play turns back. Under a negative speed the two directions trade
            // places, since Forwards then lowers the time.
            const bool positive = wd.PlayBackSpeed >= 0;
            if (wd.CurrentTime() >= wd.PlayTimeMax()) {
                wd.SetCurrentTime(wd.PlayTimeMax() - step);
                wd.CurPlayingDir = positive ? Direction::Backwards : Direction::Forwards;
            }
            if (wd.CurrentTime() <= wd.PlayTimeMin()) {
                wd.SetCurrentTime(wd.PlayTimeMin() + step);
                wd.CurPlayingDir = positive ? Direction::Forwards : Direction::Backwards;
            }
            _sample(wd, wd.CurrentTime());
            return;
        }
        case WrapMode::Once:
        case WrapMode::Hold:
        // Once and Hold run alike here; `HoldStop` decides whether the play stops at its end.
        default: {
            bool atEnd = false;
            // A bound ends the play only in the direction it runs: a backwards play at its upper
            // bound has just begun.
            if (wd.CurrentTime() >= wd.PlayTimeMax() && forwards) {
                wd.SetCurrentTime(wd.PlayTimeMax());
                atEnd = true;
            } else if (wd.CurrentTime() <= wd.PlayTimeMin() && !forwards) {
                wd.SetCurrentTime(wd.PlayTimeMin());
                atEnd = true;
            }
            if (!atEnd) {
                _sample(wd, wd.CurrentTime());
                return;
            }
            // Read before the last sample, whose event hooks can change the record.
            const bool holdStop = wd.HoldStop;
            // Sampled at the exact bound before stopping, so that events ending there get their
            // exit call, which `_stop` would not give them.
            _sample(wd, wd.CurrentTime());
            if (holdStop) _stop(wd);
            return;
        }
    }
}

// A set, so an id queued twice is recycled once.
void ActionSequenceService::_pendingDestroyActionInfo(uint32_t insID) {
    mPendingDestroyRuntimeInfo.insert(insID);
}

void ActionSequenceService::_doDestroyActionInfo() {
    // Emptied before the loop, so ids queued while records are being returned wait for the next
    // cleanup and do not disturb this walk.
    const std::set<uint32_t> pending = std::exchange(mPendingDestroyRuntimeInfo, {});
    for (uint32_t insId : pending) {
        auto found = mDictAllAction.find(insId);
        if (found == mDictAllAction.end()) continue;
        const Ref<ActionWorkingData> wd = found->second;
        // Taken out of the map and the list before it returns to the pool: the pool may hand the
        // same record to a new play, which must not be reachable under the old id. The local
        // reference holds it meanwhile.
        mDictAllAction.erase(found);
        std::erase(mListWD, wd);
        wd->ReturnToPool();
    }
}

// Sends ids and the state instead of the record, which may soon be recycled for another play.
void ActionSequenceService::firePlayEvent(ActionWorkingData& wd, E_DURATIONSTATE state) {
    Scope::GameEventService::Fire(
        ActionSeqPlayEvent{.InsId = wd.InsID(), .state = state, .CasterEntityID = wd.CasterEntityID});
}

void ActionSequenceService::OnSeqStartGlobal(Ref<ActionWorkingData> wd) {
    Ins()->firePlayEvent(*wd, E_DURATIONSTATE::START);
}

// Runs while the record is already inactive but still registered, so a listener can look the play
// up by its id.
void ActionSequenceService::OnSeqStopGlobal(Ref<ActionWorkingData> wd) {
    Ins()->firePlayEvent(*wd, E_DURATIONSTATE::EXIT);
}

}  // namespace QVClient::Battle

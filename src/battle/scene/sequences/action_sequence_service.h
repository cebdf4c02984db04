// The battle's one sequence player. Plays authored action sequences on entities, advances every playing instance each
// battle fixed step, and fires event 16 when an instance starts and when it stops.
//
//   uint32_t id = ActionSequenceService::Ins()->Play(entityId, 1, sequence, nullptr, true);
//   float timeout = ActionSequenceService::Ins()->GetPlayMaxTimeAsTimeout(id, true);

#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/object/reset.h"

namespace QVClient::Battle {

class ActionSequenceService : public QVSingleton<ActionSequenceService>, public IBattleInitFunc, public IBattleUpdate {
public:
    /// The play-back speed of a fresh instance, and the value `GlobalPlaySpeed` takes at `Init`.
    static constexpr float DEFAULT_UPDATE_SPEED = 1.0f;
    /// The fallback time-out, in seconds, for waiting on a sequence.
    static constexpr float DEFAULT_PLAY_TIMEOUT = 0.5f;

    /// The battle speed factor: 0 until the first `Init`.
    static float GlobalPlaySpeed();
    static void SetGlobalPlaySpeed(float speed);
    /// Raised after the start sample of every play.
    static Delegate<void(Ref<ActionWorkingData>)>& OnActionSeqStartedGlobal();
    /// Raised when an instance stops, before its own stop callback.
    static Delegate<void(Ref<ActionWorkingData>)>& OnActionSeqStoppedGlobal();

    void Init() override;
    void UnInit() override;
    void InitOnBattleStart() override;
    /// Stops every running sequence, last first, and destroys the pending ones.
    void UnInitOnBattleEnd() override;
    /// `fDelta` is already multiplied by `GlobalPlaySpeed`.
    void Update(float fDelta) override;

    /// Starts a new instance of the sequence on the entity and returns its id.
    uint32_t Play(uint32_t entityId, float playSpeed, Ref<ActionSequence> cfg, Delegate<void()> callBack,
                  bool holdStop);
    /// False when no such instance plays.
    bool Stop(uint32_t seqInsId);
    /// The instance keeps advancing in `Update`.
    bool Pause(uint32_t seqInsId);
    bool Sample(uint32_t seqInsId);
    bool Sample(uint32_t seqInsId, float time);
    /// None when the id is not playing.
    Ref<ActionWorkingData> GetIns(uint32_t seqInsId);
    bool QueryDataIsActived(uint32_t seqInsId);
    /// 0 for a looping instance, else its maximum play time (`DEFAULT_PLAY_TIMEOUT` when unset) divided by the global
    /// speed; `DEFAULT_PLAY_TIMEOUT` for an id that is not playing.
    float GetPlayMaxTimeAsTimeout(uint32_t seqInsId, bool withGlobalSpeed);

private:
    Ref<ActionWorkingData> tryGetWD(uint32_t insID);
    /// From the start, to the end of the sequence, in its own wrap mode, forwards.
    void _play(ActionWorkingData& wd, Delegate<void()> callback);
    void _play(ActionWorkingData& wd, float startTime);
    void _play(ActionWorkingData& wd, float startTime, Delegate<void()> callback);
    void _play(ActionWorkingData& wd, float startTime, float endTime, ActionSequence::WrapMode wrapMode,
               Delegate<void()> callback, ActionWorkingData::PlayingDirection playDirection);
    void _pause(ActionWorkingData& wd);
    void _resume(ActionWorkingData& wd);
    void _stop(ActionWorkingData& wd);
    void _sample(ActionWorkingData& wd, float time);
    void _update(ActionWorkingData& wd, float fDelta);
    void _pendingDestroyActionInfo(uint32_t insID);
    void _doDestroyActionInfo();
    void firePlayEvent(ActionWorkingData& wd, E_DURATIONSTATE state);
    static void OnSeqStartGlobal(Ref<ActionWorkingData> wd);
    static void OnSeqStopGlobal(Ref<ActionWorkingData> wd);

    std::map<uint32_t, Ref<ActionWorkingData>> mDictAllAction;
    /// Oldest play first.
    std::vector<Ref<ActionWorkingData>> mListWD;
    std::set<uint32_t> mPendingDestroyRuntimeInfo;
};

}  // namespace QVClient::Battle

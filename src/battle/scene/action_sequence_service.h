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

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/object/reset.h"

namespace QVClient::Battle {

class ActionSequence;
class ActionWorkingData;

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
    std::map<uint32_t, Ref<ActionWorkingData>> mDictAllAction;
    /// Oldest play first.
    std::vector<Ref<ActionWorkingData>> mListWD;
    std::set<uint32_t> mPendingDestroyRuntimeInfo;
};

}  // namespace QVClient::Battle

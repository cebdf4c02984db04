// Holds the battle messages that arrive before the phase that needs them, filed by message id and local round, and
// runs each one's processor when that phase asks for it. A routine reconnects when an awaited message is late.
//
//   co_yield BattleWaitUntilDone(BattleNetMsgCacheManager::Ins()->WaitProcessCacheData(25010, round));

#pragma once

#include <map>
#include <string>

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/singleton.h"
#include "core/runtime/timing_mgr.h"

namespace Protocol {
class Record;
}

namespace QVClient::Battle {

/// One cached message and when it came.
class BattleNetMsgCacheData : public PooledObject {
public:
    /// Real seconds since it was cached.
    float GetOffset() const;

    Ref<Protocol::Record> msgData;
    /// Real seconds since the application started, when it was cached.
    float CacheTimeStamp = 0;

protected:
    void OnReturnToPool() override;
};

/// The cached messages of one id, by local round.
class BattleNetMsgCacheInfo : public PooledObject {
public:
    int32_t MsgId = 0;
    /// The round under which its last message was filed; 0 when none.
    int32_t CurRoundIndex = 0;
    std::map<int32_t, Ref<BattleNetMsgCacheData>> cacheDataDict;

protected:
    /// Gives back every cached message too.
    void OnReturnToPool() override;
};

class BattleNetMsgCacheManager : public QVSingleton<BattleNetMsgCacheManager>, public IBattleInitFunc {
public:
    using NetProcess = Delegate<void(Ref<BattleNetMsgCacheData>)>;

    /// Not supported.
    void Init() override;
    /// Not supported.
    void UnInit() override;
    /// Resets the local round, empties the cache, starts accepting and registers the processors.
    void InitOnBattleStart() override;
    /// Empties the cache, stops accepting and stops the late-message routine.
    void UnInitOnBattleEnd() override;

    /// Files a decoded message under the current local round; ignored outside a battle.
    void TryCacheMsg(int32_t id, Ref<Protocol::Record> proData);
    /// The waiting time of the latest deployment start, in 100-nanosecond ticks.
    void TryCacheEmbattleTimeout(int64_t timeout);
    /// Waits for the message and runs its processor; ends without one once the battle has a result.
    Routine WaitProcessCacheData(int32_t msgId, int32_t roundIndex);
    /// Runs the processor at once if the message is cached.
    bool TryProcessCacheData(int32_t msgId, int32_t roundIndex);
    bool TryGetCacheData(int32_t msgId, int32_t roundIndex, Ref<BattleNetMsgCacheData>& data) const;
    /// Starts the routine that reconnects when an awaited message is late.
    void TryStartWaitMsgCo(std::string tag, float extraTime);
    void TryStopWaitMsgCo();
    /// The late-message routine: reconnects when the awaited message has not come in time.
    Routine WaitBattleMsgTimeout(std::string tag, float extraTime);
    /// Gives back every cached message and sets the local round to 0.
    void ClearCacheMsg();
    /// A wait should end without a message: the battle has a result.
    bool CheckNeedBreak(int32_t roundIndex) const;
    /// Sets or replaces the processor of an id.
    void RegisterProcessor(int32_t msgid, NetProcess proc);

    // The processors registered at battle start, by the message they handle.
    /// 25007, the fight start.
    void FightStartResponse(Ref<BattleNetMsgCacheData> data);
    /// 25011, the fight step.
    void OnBattleBegin(Ref<BattleNetMsgCacheData> data);
    /// 25010, the deal step.
    void OnDeal(Ref<BattleNetMsgCacheData> data);
    /// 25005, the deployment start.
    void OnDeploymentStart(Ref<BattleNetMsgCacheData> data);
    /// 25008, the battle end.
    void OnBattleEnd(Ref<BattleNetMsgCacheData> data);

    bool IsProcessingFightMsg() const { return isProcessingFightMsg; }
    void SetIsProcessingFightMsg(bool value) { isProcessingFightMsg = value; }

    std::map<int32_t, Ref<BattleNetMsgCacheInfo>> mMsgCacheDict;
    std::map<uint16_t, NetProcess> mMsgProcessHandleDict;
    /// The local round under which the next message is filed.
    int32_t LocalRoundIndex = 0;
    bool isStartCache = false;
    int64_t embatttleTimeout = 0;
    RoutineHandle waitMsgCo;

private:
    /// Gives every message-id record back, with its messages, and empties the cache.
    void ReturnAllCached();

    bool isProcessingFightMsg = false;
};

}  // namespace QVClient::Battle

// One playing instance of an action sequence on an entity: its time, play window, speed, wrap mode, direction, the
// time pointers of its events and the runtime context each event keeps for this play.

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "battle/scene/sequences/action_sequence.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/pooled_object.h"

namespace QVClient::Battle {

class ISeqEventTimePointer;
class StartTimePointer;

class ActionWorkingData : public PooledObject {
public:
    enum class PlayingDirection : int32_t {
        Forwards = 0,
        Backwards = 1,
    };

    ActionWorkingData();

    /// All bits set while pooled.
    uint32_t InsID() const;
    void SetInsID(uint32_t id);
    float CurrentTime() const;
    /// Clamps to [0, `Length`].
    void SetCurrentTime(float time);
    const std::vector<Ref<ISeqEventTimePointer>>& AllSamplePointers() const;
    float PlayTimeMin() const;
    /// Clamps to [0, `PlayTimeMax`].
    void SetPlayTimeMin(float time);
    float PlayTimeMax() const;
    /// Clamps to [`PlayTimeMin`, `Length`].
    void SetPlayTimeMax(float time);
    /// `MaxLength` times `CfgTimeScaledFactor` while an asset is set, else 0.
    float Length() const;

    void Init(uint32_t entityId, Ref<ActionSequence> seqCfg);
    void InitializeTimePointers();
    void Internal_SamplePointers(float CurrentTime, float prevTime);
    /// The context stored under the event id, or a new one from its pool, stored there. None, logged, when the id
    /// already holds another kind's context: two events of the asset share one id.
    template <class T>
    NO_SCRIPT Ref<T> GetContext(int32_t evtId) {
        auto found = mRuntimeContext.find(evtId);
        if (found != mRuntimeContext.end()) {
            Ref<T> context = Cast<T>(found->second);
            if (!context) LogSharedEventId(evtId);
            return context;
        }
        Ref<T> context = MemObjPool<T>::GetObj();
        mRuntimeContext[evtId] = context;
        return context;
    }
    /// Entry `evtId` of the asset's events, or none.
    Ref<ActionSeqEvent> GetEventConfig(int32_t evtId);
    /// Replaces `OnStop` when a callback is given.
    void SetStopCallBack(Delegate<void()> stopCb);
    /// Calls `OnStop` once and clears it.
    void InvokeCallBack();

    /// 1 without a scale mode; the largest float while pooled.
    float CfgTimeScaledFactor;
    float PreviousTime = 0;
    /// Every advance of this play, added as a positive amount.
    float ElapsedTime = 0;
    ActionSequence::WrapMode PlayingWrapMode = ActionSequence::WrapMode::Once;
    PlayingDirection CurPlayingDir = PlayingDirection::Forwards;
    /// All bits set while pooled.
    uint32_t CasterEntityID;
    /// Only the play operation reads it.
    bool isPaused = false;
    bool isActive = false;
    float PlayBackSpeed = 0;
    /// Stop when a clamping wrap mode reaches the end of the window.
    bool HoldStop = false;
    Ref<ActionSequence> SeqConfig;
    Delegate<void()> OnStop;

protected:
    void OnReturnToPool() override;

private:
    void ReturnContexts();
    void LogSharedEventId(int32_t evtId) const;

    uint32_t mInsID;
    float mCurTime = 0;
    std::vector<Ref<ISeqEventTimePointer>> mListAllSamplePointers;
    std::vector<Ref<StartTimePointer>> mListStartPointers;
    std::map<int32_t, Ref<SequenceContext>> mRuntimeContext;
    float _playTimeMin = 0;
    float _playTimeMax = 0;
};

}  // namespace QVClient::Battle

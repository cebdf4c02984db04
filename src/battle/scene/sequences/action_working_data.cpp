/*
 * Keeps the state of one play and turns a move in time into calls on the time pointers of its
 * events. Init binds the asset and caster, takes a new id and builds the pointers; from then on
 * each sample walks the sorted list in the direction time moved and afterwards updates the start
 * pointers. Contexts made through GetContext live in the map until the next Init or the return to
 * the pool. All times and bounds are in scaled time, so the scale factor has to be known before
 * the pointers are made.
 */
#include "battle/scene/sequences/action_working_data.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "battle/model/global_data_define.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/sequence_time_pointers.h"
#include "core/log/qv_log.h"
#include "core/runtime/id_generator.h"

namespace QVClient::Battle {

ActionWorkingData::ActionWorkingData()
    : CfgTimeScaledFactor(std::numeric_limits<float>::max()),
      CasterEntityID(GlobalDataDefine::INVALID_ID),
      mInsID(GlobalDataDefine::INVALID_ID) {}

uint32_t ActionWorkingData::InsID() const {
    return mInsID;
}
void ActionWorkingData::SetInsID(uint32_t id) {
    mInsID = id;
}
float ActionWorkingData::CurrentTime() const {
    return mCurTime;
}
// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds cross. With MaxLength 2 and a factor of 1.5, a time of 5 is stored as 3; without an asset
// every time becomes 0.
void ActionWorkingData::SetCurrentTime(float time) {
    mCurTime = std::clamp(time, 0.0f, std::max(0.0f, Length()));
}
const std::vector<Ref<ISeqEventTimePointer>>& ActionWorkingData::AllSamplePointers() const {
    return mListAllSamplePointers;
}
float ActionWorkingData::PlayTimeMin() const {
    return _playTimeMin;
}
// The current maximum limits this value: while PlayTimeMax is 0, a positive minimum is stored as
// 0.
void ActionWorkingData::SetPlayTimeMin(float time) {
    _playTimeMin = std::clamp(time, 0.0f, std::max(0.0f, _playTimeMax));
}
float ActionWorkingData::PlayTimeMax() const {
    return _playTimeMax;
}
// With a minimum of 1 and a length of 3, a time of 0.5 becomes 1 and 5 becomes 3. If the minimum
// lies beyond the length, both bounds equal the minimum and that is what gets stored.
void ActionWorkingData::SetPlayTimeMax(float time) {
    _playTimeMax = std::clamp(time, _playTimeMin, std::max(_playTimeMin, Length()));
}
float ActionWorkingData::Length() const {
    return SeqConfig ? SeqConfig->MaxLength * CfgTimeScaledFactor : 0;
}

// An empty delegate leaves the earlier callback in place, so this cannot be used to clear it.
void ActionWorkingData::SetStopCallBack(Delegate<void()> stopCb) {
    if (stopCb) OnStop = std::move(stopCb);
}

// The id is an index into the authored list, in which null entries keep their place, so the result
// can be none even for an id in range.
Ref<ActionSeqEvent> ActionWorkingData::GetEventConfig(int32_t evtId) {
    if (!SeqConfig || evtId < 0) return nullptr;
    const std::vector<Ref<ActionSeqEvent>>& events = SeqConfig->seqEvents;
    if (static_cast<size_t>(evtId) >= events.size()) return nullptr;
    return events[static_cast<size_t>(evtId)];
}

// The play window, wrap mode, direction, HoldStop and OnStop are not touched here.
void ActionWorkingData::Init(uint32_t entityId, Ref<ActionSequence> seqCfg) {
    CasterEntityID = entityId;
    SeqConfig = std::move(seqCfg);
    CfgTimeScaledFactor = 1;
    SetCurrentTime(0);
    PreviousTime = 0;
    ElapsedTime = 0;
    PlayBackSpeed = ActionSequenceService::DEFAULT_UPDATE_SPEED;
    isPaused = false;
    isActive = false;
    mListAllSamplePointers.clear();
    mListStartPointers.clear();
    ReturnContexts();
    mInsID = IDGenerator::GenerateID();
    // Has to precede InitializeTimePointers, which hands the factor to each pointer as it is made.
    if (SeqConfig && SeqConfig->ScaleMode) CfgTimeScaledFactor = SeqConfig->ScaleMode->GetScaleFactor(entityId);
    InitializeTimePointers();
}

// Appends to both lists without clearing them, so a second call on filled lists would double the
// events; Init clears them first. Three valid events give six sample pointers and three start
// pointers.
void ActionWorkingData::InitializeTimePointers() {
    if (!SeqConfig) return;
    const std::vector<Ref<ActionSeqEvent>>& events = SeqConfig->seqEvents;
    mListAllSamplePointers.reserve(events.size() * 2);
    mListStartPointers.reserve(events.size());
    for (const Ref<ActionSeqEvent>& event : events) {
        if (!event) {
            QVLog::Error("Seq Event is Null ! SeqConfig : {0}, Go Name : {1}", SeqConfig->Name(),
                         EntityManager::Ins()->GetEntityGoName(CasterEntityID));
            continue;
        }
        mListAllSamplePointers.push_back(Make<StartTimePointer>(event, CfgTimeScaledFactor));
        // A separate object from the start pointer in the sample list. This list is not sorted and
        // keeps the authored order.
        mListStartPointers.push_back(Make<StartTimePointer>(event, CfgTimeScaledFactor));
        mListAllSamplePointers.push_back(Make<EndTimePointer>(event, CfgTimeScaledFactor));
    }
    // Stable, so that pointers at one time keep the authored order, each start before its end.
    std::stable_sort(
        mListAllSamplePointers.begin(), mListAllSamplePointers.end(),
        [](const Ref<ISeqEventTimePointer>& a, const Ref<ISeqEventTimePointer>& b) { return a->time() < b->time(); });
}

// Equal times count as forwards. The triggers run before the updates, so within one sample the
// update pass follows whatever the trigger pass did.
void ActionWorkingData::Internal_SamplePointers(float currentTime, float prevTime) {
    // Hooks may start and stop sequences, this one included; it stays whole until the player destroys it, which never
    // happens inside a sample, but the walks still go by index against the current size.
    if (currentTime >= prevTime) {
        // The temporary Ref keeps the pointer alive during its call, even if a hook clears the
        // list.
        for (size_t i = 0; i < mListAllSamplePointers.size(); ++i)
            Ref<ISeqEventTimePointer>(mListAllSamplePointers[i])->TriggerForward(*this, currentTime, prevTime);
    } else {
        for (size_t i = mListAllSamplePointers.size(); i-- > 0;) {
            // A hook may have shortened the list: if it drops from six entries to two while index
            // 5 runs, indices 4 to 2 are skipped.
            if (i >= mListAllSamplePointers.size()) continue;
            Ref<ISeqEventTimePointer>(mListAllSamplePointers[i])->TriggerBackward(*this, currentTime, prevTime);
        }
    }
    for (size_t i = 0; i < mListStartPointers.size(); ++i)
        Ref<StartTimePointer>(mListStartPointers[i])->Update(*this, currentTime, prevTime);
}

void ActionWorkingData::LogSharedEventId(int32_t evtId) const {
    QVLog::Error("Seq Event Id {0} is shared by events of two kinds, SeqConfig : {1}; the later one skips its work",
                 evtId, SeqConfig ? SeqConfig->Name() : std::string());
}

void ActionWorkingData::InvokeCallBack() {
    // Emptied before the call, so a callback that leads back here does not run twice, and one that
    // it sets for later is kept.
    const Delegate<void()> callback = std::exchange(OnStop, nullptr);
    if (callback) callback();
}

void ActionWorkingData::ReturnContexts() {
    // The map is swapped out first, so each context is handed back once and the member is already
    // empty while they clean up.
    for (auto& [id, context] : std::exchange(mRuntimeContext, {}))
        if (context) context->ReturnToPool();
}

void ActionWorkingData::OnReturnToPool() {
    mInsID = GlobalDataDefine::INVALID_ID;
    ReturnContexts();
    CfgTimeScaledFactor = std::numeric_limits<float>::max();
    mListAllSamplePointers.clear();
    mListStartPointers.clear();
    SeqConfig = nullptr;
    isPaused = false;
    isActive = false;
    PreviousTime = 0;
    ElapsedTime = 0;
    mCurTime = 0;
    CasterEntityID = GlobalDataDefine::INVALID_ID;
    // Whatever was left would otherwise run when the next play of this object stops.
    OnStop = nullptr;
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle

/*
 * Keeps the clock and play window of one playing sequence. Length scales the configured length,
 * and the setters keep the current time and the window inside it. The window's two ends limit each
 * other, so the order in which they are set matters.
 */
#include "battle/scene/action_working_data.h"

#include <algorithm>
#include <limits>

#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"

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
// The inner max keeps the upper bound at 0 or more, since std::clamp needs ordered bounds. With
// MaxLength 2 and factor 0.5, a time of 1.4 becomes 1. Without a config the time stays 0.
void ActionWorkingData::SetCurrentTime(float time) {
    mCurTime = std::clamp(time, 0.0f, std::max(0.0f, Length()));
}
const std::vector<Ref<ISeqEventTimePointer>>& ActionWorkingData::AllSamplePointers() const {
    return mListAllSamplePointers;
}
float ActionWorkingData::PlayTimeMin() const {
    return _playTimeMin;
}
// Limited by the current maximum, so set the maximum first: while it is 0, any minimum becomes 0.
void ActionWorkingData::SetPlayTimeMin(float time) {
    _playTimeMin = std::clamp(time, 0.0f, std::max(0.0f, _playTimeMax));
}
float ActionWorkingData::PlayTimeMax() const {
    return _playTimeMax;
}
// With a minimum of 1 and a length of 3, 5 becomes 3 and 0.5 becomes 1.
void ActionWorkingData::SetPlayTimeMax(float time) {
    _playTimeMax = std::clamp(time, _playTimeMin, std::max(_playTimeMin, Length()));
}
float ActionWorkingData::Length() const {
    return SeqConfig ? SeqConfig->MaxLength * CfgTimeScaledFactor : 0;
}

// An empty delegate is ignored, so it can't be used to remove a callback set earlier.
void ActionWorkingData::SetStopCallBack(Delegate<void()> stopCb) {
    if (stopCb) OnStop = std::move(stopCb);
}

Ref<ActionSeqEvent> ActionWorkingData::GetEventConfig(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void ActionWorkingData::Init(uint32_t, Ref<ActionSequence>) {
    BATTLE_UNBUILT();
}

void ActionWorkingData::InitializeTimePointers() {
    BATTLE_UNBUILT();
}

void ActionWorkingData::Internal_SamplePointers(float, float) {
    BATTLE_UNBUILT();
}

void ActionWorkingData::InvokeCallBack() {
    BATTLE_UNBUILT();
}

void ActionWorkingData::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle

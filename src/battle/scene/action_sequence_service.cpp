/*
 * Holds the play speed and the started and stopped delegates that all users of the sequence player
 * share. They live at file level behind static accessors, so they can be read, set or subscribed
 * to without an instance of the service.
 */
#include "battle/scene/action_sequence_service.h"

#include "battle/model/unbuilt.h"
#include "battle/scene/action_sequence.h"
#include "battle/scene/action_working_data.h"

namespace QVClient::Battle {

namespace {

// These three values belong to the program and not to a service object, and are tied to the reset
// stage Game.
engine::Resettable<float> globalPlaySpeed{engine::ResetStage::Game};
engine::Resettable<Delegate<void(Ref<ActionWorkingData>)>> onStartedGlobal{engine::ResetStage::Game};
engine::Resettable<Delegate<void(Ref<ActionWorkingData>)>> onStoppedGlobal{engine::ResetStage::Game};

}  // namespace

float ActionSequenceService::GlobalPlaySpeed() {
    return *globalPlaySpeed;
}
// The speed is stored as given, with no limits, so 0 or a negative value is also what
// GlobalPlaySpeed returns afterwards.
void ActionSequenceService::SetGlobalPlaySpeed(float speed) {
    *globalPlaySpeed = speed;
}

// Hands out the shared delegate itself by reference, so a change made through it is seen by its
// other users.
Delegate<void(Ref<ActionWorkingData>)>& ActionSequenceService::OnActionSeqStartedGlobal() {
    return *onStartedGlobal;
}
Delegate<void(Ref<ActionWorkingData>)>& ActionSequenceService::OnActionSeqStoppedGlobal() {
    return *onStoppedGlobal;
}

void ActionSequenceService::Init() {
    BATTLE_UNBUILT();
}

void ActionSequenceService::UnInit() {
    BATTLE_UNBUILT();
}

void ActionSequenceService::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void ActionSequenceService::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void ActionSequenceService::Update(float) {
    BATTLE_UNBUILT();
}

uint32_t ActionSequenceService::Play(uint32_t, float, Ref<ActionSequence>, Delegate<void()>, bool) {
    BATTLE_UNBUILT();
    return 0;
}

bool ActionSequenceService::Stop(uint32_t) {
    BATTLE_UNBUILT();
    return false;
}

bool ActionSequenceService::Pause(uint32_t) {
    BATTLE_UNBUILT();
    return false;
}

bool ActionSequenceService::Sample(uint32_t) {
    BATTLE_UNBUILT();
    return false;
}

bool ActionSequenceService::Sample(uint32_t, float) {
    BATTLE_UNBUILT();
    return false;
}

Ref<ActionWorkingData> ActionSequenceService::GetIns(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool ActionSequenceService::QueryDataIsActived(uint32_t) {
    BATTLE_UNBUILT();
    return false;
}

float ActionSequenceService::GetPlayMaxTimeAsTimeout(uint32_t, bool) {
    BATTLE_UNBUILT();
    return 0;
}

}  // namespace QVClient::Battle

/*
 * Gives the authored sequence types their default behaviour: event hooks that do nothing, phase
 * hooks that throw, and a finish test against a fixed time.
 */
#include "battle/scene/sequences/action_sequence.h"

#include "battle/scene/sequences/action_working_data.h"
#include "engine/object/error.h"

namespace QVClient::Battle {

float ActionSeqEvent::EndTime() const {
    return StartTime + Length;
}

// The base hooks do nothing: each event kind overrides those it needs.
void ActionSeqEvent::OnEnter(ActionWorkingData&, int32_t) {}
void ActionSeqEvent::OnReverseEnter(ActionWorkingData&, int32_t) {}
void ActionSeqEvent::OnUpdate(ActionWorkingData&, int32_t, float, float, float) {}
void ActionSeqEvent::OnExit(ActionWorkingData&, int32_t) {}
void ActionSeqEvent::OnReverse(ActionWorkingData&, int32_t) {}

// Unlike entering and leaving, updating a phase does nothing by default and does not throw.
void ActionPhaseBase::onUpdate(ActionWorkingData&, float) {}

void ActionPhaseContinue::onEnter(ActionWorkingData&) {
    throw engine::Error("ActionPhaseContinue.onEnter is not implemented");
}
void ActionPhaseContinue::onExit(ActionWorkingData&) {
    throw engine::Error("ActionPhaseContinue.onExit is not implemented");
}
void ActionPhaseEventDriven::onEnter(ActionWorkingData&) {
    throw engine::Error("ActionPhaseEventDriven.onEnter is not implemented");
}
void ActionPhaseEventDriven::onExit(ActionWorkingData&) {
    throw engine::Error("ActionPhaseEventDriven.onExit is not implemented");
}

// The start argument is ignored: with `relativeTime` 2, a phase begun at 1.5 ends when the play
// reaches 2, not 3.5.
bool ActionPhaseFinish::IfFinish(ActionWorkingData& wd, float) {
    return wd.CurrentTime() >= relativeTime;
}
float ActionPhaseFinish::GetEndTime(float) {
    return relativeTime;
}

}  // namespace QVClient::Battle

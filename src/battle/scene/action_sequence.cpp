#include "battle/scene/action_sequence.h"

namespace QVClient::Battle {

// The base hooks do nothing: each event kind overrides those it needs.
void ActionSeqEvent::OnEnter(ActionWorkingData&, int32_t) {}
void ActionSeqEvent::OnReverseEnter(ActionWorkingData&, int32_t) {}
void ActionSeqEvent::OnUpdate(ActionWorkingData&, int32_t, float, float, float) {}
void ActionSeqEvent::OnExit(ActionWorkingData&, int32_t) {}
void ActionSeqEvent::OnReverse(ActionWorkingData&, int32_t) {}

}  // namespace QVClient::Battle

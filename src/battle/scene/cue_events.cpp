#include "battle/scene/cue_events.h"

#include "battle/model/unbuilt.h"
#include "battle/scene/action_working_data.h"

namespace QVClient::Battle {

void HitEvent::OnEnter(ActionWorkingData&, int32_t) {
    BATTLE_UNBUILT();
}

// A hit is not repeated when the play runs backwards over it.
void HitEvent::OnReverseEnter(ActionWorkingData&, int32_t) {}

void LegacyEvent::OnEnter(ActionWorkingData&, int32_t) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

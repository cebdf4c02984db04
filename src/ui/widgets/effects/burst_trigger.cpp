/*
 * Passes each enabling on to `animControl`, if one is set.
 */
#include "ui/widgets/effects/burst_trigger.h"

#include "battle/hud/screens/arena_reward_anim_control.h"

namespace ZR {

void BurstTrigger::OnEnable() {
    if (animControl) animControl->PlayBurstItem();
}

}  // namespace ZR

#include "ui/widgets/effects/burst_trigger.h"

namespace ZR {

void BurstTrigger::OnEnable() {
    // TODO(wire): ArenaRewardAnimControl::PlayBurstItem, give BurstTrigger its authored animControl and call this on it
}

}  // namespace ZR

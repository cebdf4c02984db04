/*
 * Holds the out-of-line body of the HUD tip's animation start.
 */
#include "battle/hud/battle_hud_ui_tip.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleHUDUITip::StartPlayHUDAnim() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

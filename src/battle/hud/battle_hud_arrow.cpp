/*
 * The three calls defined here each go to the BATTLE_UNBUILT marker; InitHUDArrow does not store
 * its caster or target.
 */
#include "battle/hud/battle_hud_arrow.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleHUDArrow::InitHUDArrow(Ref<Transform> caster, Ref<Transform> target) {
    BATTLE_UNBUILT();
    (void)caster, (void)target;
}

void BattleHUDArrow::SetTransparency() {
    BATTLE_UNBUILT();
}

void BattleHUDArrow::ResetTransparency() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

/*
 * Both pool hooks, onGet and onReturn, consist of the BATTLE_UNBUILT marker alone.
 */
#include "battle/hud/battle_hud_buff_title.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleHUDBuffTitle::onGet() {
    BATTLE_UNBUILT();
}

void BattleHUDBuffTitle::onReturn() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

/*
 * Looks up the player data from the event's side number at each call; the event stores no player.
 */
#include "battle/scene/slot_events.h"

#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"

namespace QVClient::Battle {

Ref<BattlePlayerData> PlayerHPManaUpdateEvent::player() const {
    return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(BattleSide);
}

}  // namespace QVClient::Battle

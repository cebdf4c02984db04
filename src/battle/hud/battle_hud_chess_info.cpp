/*
 * GetEntityFollowingPos goes to the BATTLE_UNBUILT marker ahead of its default-value return.
 */
#include "battle/hud/battle_hud_chess_info.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

Vec3 BattleHUDChessInfo::GetEntityFollowingPos() {
    BATTLE_UNBUILT();
    return {};
}

}  // namespace QVClient::Battle

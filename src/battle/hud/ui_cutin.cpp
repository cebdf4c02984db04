/*
 * Holds both ShowCutin overloads, with and without an explicit time; each invokes BATTLE_UNBUILT
 * and leaves showTime unchanged.
 */
#include "battle/hud/ui_cutin.h"

#include "battle/model/unbuilt.h"

namespace ZR {

void UICutin::ShowCutin(std::string blueprintPath, float showTime, Ref<QVClient::Battle::BattlePlayerData> player) {
    BATTLE_UNBUILT();
    (void)blueprintPath, (void)showTime, (void)player;
}

void UICutin::ShowCutin(std::string blueprintPath, Ref<QVClient::Battle::BattlePlayerData> player) {
    BATTLE_UNBUILT();
    (void)blueprintPath, (void)player;
}

}  // namespace ZR

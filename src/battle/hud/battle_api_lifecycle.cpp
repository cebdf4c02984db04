// Start-up, battle start and end, and the per-frame entry points.

#include "battle/hud/battle_api.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleAPI::InitAllSingleton() {
    BATTLE_UNBUILT();
}

void BattleAPI::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void BattleAPI::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void BattleAPI::UnInitSingleton() {
    BATTLE_UNBUILT();
}

void BattleAPI::LogicUpdate(float dt) {
    BATTLE_UNBUILT();
    (void)dt;
}

void BattleAPI::RenderUpdate(float dt) {
    BATTLE_UNBUILT();
    (void)dt;
}

void BattleAPI::FixedUpdate(float dt) {
    BATTLE_UNBUILT();
    (void)dt;
}

}  // namespace QVClient::Battle

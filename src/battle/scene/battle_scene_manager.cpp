#include "battle/scene/battle_scene_manager.h"

#include <type_traits>

#include "battle/model/unbuilt.h"
#include "battle/scene/hud_tip_events.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void BattleSceneManager::Init() {}

void BattleSceneManager::UnInit() {}

void BattleSceneManager::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void BattleSceneManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void BattleSceneManager::ShowBoss(bool) {
    BATTLE_UNBUILT();
}

Ref<BattleHUDArrow> BattleSceneManager::CreateArrowPointer(Ref<Transform>, Ref<Transform>) {
    BATTLE_UNBUILT();
    return {};
}

void BattleSceneManager::PopArrowTransparency() {
    BATTLE_UNBUILT();
}

void BattleSceneManager::ClearArrowPointers() {
    BATTLE_UNBUILT();
}

void BattleSceneManager::CacheFanban(Ref<FanbanCache>) {
    BATTLE_UNBUILT();
}

void BattleSceneManager::ClearFanbanCache() {
    BATTLE_UNBUILT();
}

Ref<Transform> BattleSceneManager::GetFanbanSceneNode(BattlePosPointer, bool) {
    BATTLE_UNBUILT();
    return {};
}

void BattleSceneManager::onBossVisible(EventBossVisible&) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

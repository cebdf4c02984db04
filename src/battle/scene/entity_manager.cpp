#include "battle/scene/entity_manager.h"

#include <type_traits>

#include "battle/model/unbuilt.h"
#include "battle/scene/card_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/misc_builders.h"

namespace QVClient::Battle {

// The registry needs no set-up: it is made with the singleton and emptied at each battle's end.
void EntityManager::Init() {}
void EntityManager::UnInit() {}
void EntityManager::InitOnBattleStart() {}

void EntityManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

Ref<Entity> EntityManager::CreateEntity(Ref<ActionSeqBuilder>, Ref<SceneObject>) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::CreateEntity(Ref<ActionSeqBuilder>, uint32_t, uint32_t, Ref<SceneObject>) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::CreateFanBanEntity(Ref<FanBuilder>, BattlePosPointer, bool) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::CreateKoupaiEntity(Ref<KouPaiBuilder>, BattlePosPointer&, bool) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::CreateUIInteractionEntity(Ref<UIEffectBuilder>, Ref<HandCard>, BattlePosPointer) {
    BATTLE_UNBUILT();
    return {};
}

bool EntityManager::RemoveEntity(uint32_t, bool) {
    BATTLE_UNBUILT();
    return false;
}

Ref<Entity> EntityManager::GetEntity(uint32_t entityId) {
    auto found = mEntityRecord.find(entityId);
    return found == mEntityRecord.end() ? nullptr : found->second;
}

Vec3 EntityManager::GetEntityPos(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

int32_t EntityManager::GetBattleSide(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

std::string EntityManager::GetEntityGoName(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::GetTargetEntity(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t EntityManager::GetCurTargetIdOfEntity(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

std::optional<std::vector<uint32_t>> EntityManager::GetAOETargetIdList(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::GetHostEntity(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t EntityManager::GetHostIdOfEntity(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

Vec3 EntityManager::GetEntityHUDPos(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

Vec3 EntityManager::GetEntityHUDTipPos(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool EntityManager::RegisterHUDTipCtl(uint32_t, Ref<BattleHUDUITip>) {
    BATTLE_UNBUILT();
    return false;
}

float EntityManager::GetDistanceBetweenSelfAndTarget(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

Ref<Entity> EntityManager::GetHeroEntity(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::GetHeroEntity(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::GetTargetEntityPreferHostile(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Entity> EntityManager::GetEntityByPosType(uint32_t, E_HANGPOSTYPE) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t EntityManager::GetEntityIdByPosType(uint32_t, E_HANGPOSTYPE) {
    BATTLE_UNBUILT();
    return 0;
}

std::optional<Vec3> EntityManager::GetAllTargetPositionOfEntity(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> EntityManager::GetHangPointPositionByName(uint32_t, const std::string&, bool) {
    BATTLE_UNBUILT();
    return {};
}

std::string EntityManager::GetEntityLogStr(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

}  // namespace QVClient::Battle

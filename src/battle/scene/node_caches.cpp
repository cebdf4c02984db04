#include "battle/scene/node_caches.h"

#include "battle/model/unbuilt.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

Ref<Transform> BattleCampNodeCache::GetTransformByType(int32_t, BattleSlotNodeCache::E_SLOTTYPE) {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::BoxCollider> BattleCampNodeCache::GetColliderByType(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool BattleCampNodeCache::validXlineIndex(int32_t) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleCampNodeCache::validYlineIndex(int32_t) {
    BATTLE_UNBUILT();
    return false;
}

Ref<Transform> BattleCampNodeCache::GetXLine(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleCampNodeCache::GetYLine(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<FormationNode> BattleCampNodeCache::GetFormationNode(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void BattleCampNodeCache::InitFormationNodesInfo(int32_t) {
    BATTLE_UNBUILT();
}

bool BattleFieldsCache::validSide(int32_t) {
    BATTLE_UNBUILT();
    return false;
}

void BattleFieldsCache::InitFormationNodesInfo() {
    BATTLE_UNBUILT();
}

Ref<Transform> BattleFieldsCache::GetSlotRefTrans(int32_t, int32_t, BattleSlotNodeCache::E_SLOTTYPE) {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::BoxCollider> BattleFieldsCache::GetOperationCollider(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleFieldsCache::GetBattleFullField(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleFieldsCache::GetBattleHalfField(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleFieldsCache::GetBattleXLine(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleFieldsCache::GetBattleYLine(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<FormationNode> BattleFieldsCache::GetFormationNode(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void BattleFieldsCache::OnCreate() {
    BATTLE_UNBUILT();
}

void BattleFieldsCache::OnDestroy() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

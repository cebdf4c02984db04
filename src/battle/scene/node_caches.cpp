/*
 * Turns a side and a position index into the scene nodes authored for that place.
 * `BattleFieldsCache` checks the side, picks the camp entry and passes the index on; the camp
 * entry then sorts out the giant and hero indices before it reads its unit list. Bad input gives
 * null instead of an out-of-range read. The component registers itself with `GoCacheMgr` when
 * created and has that entry cleared when destroyed, so lookups through the manager depend on its
 * lifetime.
 */
#include "battle/scene/node_caches.h"

#include "battle/flow/formation_node.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {
namespace {

// Covers an authored list that is shorter than the slot types: the missing anchor comes back as
// null. `T` has to be constructible from `nullptr`, as a `Ref` is.
template <class T>
T ElementOrNone(const std::vector<T>& list, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

// The hero and hero-skill indices share one set of nodes, so anchor and collider lookups treat
// them alike.
bool IsHeroIndex(int32_t index) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    return index == data->HERO_NODE_INDEX || index == data->HERO_SKILL_NODE_INDEX;
}

bool IsGiantIndex(int32_t index) {
    return index == BattleDataManager::Ins()->GIANT_NODE_INDEX;
}

}  // namespace

Ref<Transform> BattleCampNodeCache::GetTransformByType(int32_t slotIndex, BattleSlotNodeCache::E_SLOTTYPE slotType) {
    const auto type = static_cast<int32_t>(slotType);
    // The special indices are tested before the list bounds, because 98 for the giant would fail
    // the range test of a six-entry list. For a plain unit, slot 2 with `CHAR` reads
    // `nodeList[2].nodeCache[1]`.
    if (IsGiantIndex(slotIndex)) return ElementOrNone(bossNode.nodeCache, type);
    if (IsHeroIndex(slotIndex)) return nodeHero.charTrans;
    if (slotIndex < 0 || slotIndex >= static_cast<int32_t>(nodeList.size())) return nullptr;
    return ElementOrNone(nodeList[static_cast<size_t>(slotIndex)].nodeCache, type);
}

Ref<engine::BoxCollider> BattleCampNodeCache::GetColliderByType(int32_t slotIndex) {
    if (IsGiantIndex(slotIndex)) return bossNode.collider;
    if (IsHeroIndex(slotIndex)) return nodeHero.collider;
    if (slotIndex < 0 || slotIndex >= static_cast<int32_t>(nodeList.size())) return nullptr;
    return nodeList[static_cast<size_t>(slotIndex)].collider;
}

bool BattleCampNodeCache::validXlineIndex(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(nodeXLineArray.size());
}

bool BattleCampNodeCache::validYlineIndex(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(nodeYLineArray.size());
}

Ref<Transform> BattleCampNodeCache::GetXLine(int32_t rowIndex) {
    return validXlineIndex(rowIndex) ? nodeXLineArray[static_cast<size_t>(rowIndex)] : nullptr;
}

Ref<Transform> BattleCampNodeCache::GetYLine(int32_t columIndex) {
    return validYlineIndex(columIndex) ? nodeYLineArray[static_cast<size_t>(columIndex)] : nullptr;
}

Ref<FormationNode> BattleCampNodeCache::GetFormationNode(int32_t idx) {
    // Unlike the anchors, the hero-skill node has no input component of its own.
    if (IsGiantIndex(idx)) return bossNode.nodeMB;
    if (idx == BattleDataManager::Ins()->HERO_NODE_INDEX) return nodeHero.nodeMB;
    if (idx >= 0 && idx < static_cast<int32_t>(nodeList.size())) return nodeList[static_cast<size_t>(idx)].nodeMB;
    QVLog::Error("GetFormationNodex Failed : {0}", idx);
    return nullptr;
}

// The index given to a node is the one `GetFormationNode` accepts for it, so a side and index
// taken from a node lead back to that node. Positions without an input component are skipped.
void BattleCampNodeCache::InitFormationNodesInfo(int32_t BattleSide) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    for (size_t i = 0; i < nodeList.size(); ++i) {
        if (const Ref<FormationNode> node = nodeList[i].nodeMB) node->InitSideInfo(BattleSide, static_cast<int32_t>(i));
    }
    if (bossNode.nodeMB) bossNode.nodeMB->InitSideInfo(BattleSide, data->GIANT_NODE_INDEX);
    if (nodeHero.nodeMB) nodeHero.nodeMB->InitSideInfo(BattleSide, data->HERO_NODE_INDEX);
}

// Sides count from 1. With two camp caches, 1 and 2 pass, while 0, 3 and negative values fail.
bool BattleFieldsCache::validSide(int32_t side) {
    return side >= 1 && side <= static_cast<int32_t>(campCache.size());
}

void BattleFieldsCache::InitFormationNodesInfo() {
    for (size_t i = 0; i < campCache.size(); ++i) {
        // Camps before this entry have been set up by the time the loop gives up; the remaining
        // ones keep whatever side info they had.
        if (i >= GlobalDataDefine::campInit.size()) {
            QVLog::Error("The battlefield has {0} camps, but the board knows only {1}", campCache.size(),
                         GlobalDataDefine::campInit.size());
            return;
        }
        // The list position is translated to a camp value here, because the nodes are told their
        // side and not their place in `campCache`.
        campCache[i].InitFormationNodesInfo(GlobalDataDefine::GetCampValueByIndex(static_cast<int32_t>(i)));
    }
}

Ref<Transform> BattleFieldsCache::GetSlotRefTrans(int32_t side, int32_t slotIndex,
                                                  BattleSlotNodeCache::E_SLOTTYPE slotType) {
    if (!validSide(side)) return nullptr;
    // Side 2 reads entry 1. The side check must come first, since side 0 would turn into a huge
    // unsigned index.
    return campCache[static_cast<size_t>(side - 1)].GetTransformByType(slotIndex, slotType);
}

Ref<engine::BoxCollider> BattleFieldsCache::GetOperationCollider(int32_t side, int32_t slotIndex) {
    if (!validSide(side)) return nullptr;
    return campCache[static_cast<size_t>(side - 1)].GetColliderByType(slotIndex);
}

Ref<Transform> BattleFieldsCache::GetBattleFullField(int32_t side) {
    if (!validSide(side)) return nullptr;
    return campCache[static_cast<size_t>(side - 1)].nodeAll;
}

Ref<Transform> BattleFieldsCache::GetBattleHalfField(int32_t side) {
    if (!validSide(side)) return nullptr;
    return campCache[static_cast<size_t>(side - 1)].nodeHalf;
}

Ref<Transform> BattleFieldsCache::GetBattleXLine(int32_t side, int32_t rowIndex) {
    if (!validSide(side)) return nullptr;
    return campCache[static_cast<size_t>(side - 1)].GetXLine(rowIndex);
}

Ref<Transform> BattleFieldsCache::GetBattleYLine(int32_t side, int32_t columIndex) {
    if (!validSide(side)) return nullptr;
    return campCache[static_cast<size_t>(side - 1)].GetYLine(columIndex);
}

Ref<FormationNode> BattleFieldsCache::GetFormationNode(int32_t side, int32_t idx) {
    // An invalid side gives null silently, whereas an invalid index on a valid side is logged by
    // the camp's own lookup.
    if (!validSide(side)) return nullptr;
    return campCache[static_cast<size_t>(side - 1)].GetFormationNode(idx);
}

void BattleFieldsCache::OnCreate() {
    GoCacheMgr::Ins()->CacheBattleField(Ref<BattleFieldsCache>(this));
}

void BattleFieldsCache::OnDestroy() {
    GoCacheMgr::Ins()->ClearBattleFieldCache();
}

}  // namespace QVClient::Battle

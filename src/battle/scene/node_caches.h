// The battlefield's node caches, authored on the board scene: each position's anchors (tile, character, face-down
// card), its touch collider and input component, and each camp's row, column, half and whole-field nodes.

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
}

namespace QVClient::Battle {

class FormationNode;

/// One unit position, or the giant position.
struct BattleSlotNodeCache {
    enum class E_SLOTTYPE : int32_t {
        FANBAN = 0,
        CHAR = 1,
        KOUPAI = 2,
    };

    /// The anchors by slot type.
    AUTHORED std::vector<Ref<Transform>> nodeCache;
    AUTHORED Ref<engine::BoxCollider> collider;
    AUTHORED Ref<FormationNode> nodeMB;
};

/// The hero position: one anchor, whatever the slot type.
struct BattleSlotHeroNodeCache {
    AUTHORED Ref<Transform> charTrans;
    AUTHORED Ref<engine::BoxCollider> collider;
    AUTHORED Ref<FormationNode> nodeMB;
};

struct BattleCampNodeCache {
    /// Tile, character or face-down card anchor; the hero's character anchor for the hero and hero-skill nodes.
    Ref<Transform> GetTransformByType(int32_t slotIndex, BattleSlotNodeCache::E_SLOTTYPE slotType);
    Ref<engine::BoxCollider> GetColliderByType(int32_t slotIndex);
    bool validXlineIndex(int32_t index);
    bool validYlineIndex(int32_t index);
    Ref<Transform> GetXLine(int32_t rowIndex);
    Ref<Transform> GetYLine(int32_t columIndex);
    /// Logs and gives none for an index that is no position.
    Ref<FormationNode> GetFormationNode(int32_t idx);
    /// Gives every input component its side and index: units 0 to 5 in list order, the giant 98, the hero 100.
    void InitFormationNodesInfo(int32_t BattleSide);

    /// Entry i for slot index i.
    AUTHORED std::vector<BattleSlotNodeCache> nodeList;
    AUTHORED BattleSlotNodeCache bossNode;
    AUTHORED std::vector<Ref<Transform>> nodeXLineArray;
    AUTHORED std::vector<Ref<Transform>> nodeYLineArray;
    AUTHORED Ref<Transform> nodeHalf;
    AUTHORED Ref<Transform> nodeAll;
    AUTHORED BattleSlotHeroNodeCache nodeHero;
};

/// The board's camps, entry i for camp value i + 1. Every lookup gives none for an invalid side.
class BattleFieldsCache : public engine::Component {
public:
    void InitFormationNodesInfo();
    Ref<Transform> GetSlotRefTrans(int32_t side, int32_t slotIndex, BattleSlotNodeCache::E_SLOTTYPE slotType);
    Ref<engine::BoxCollider> GetOperationCollider(int32_t side, int32_t slotIndex);
    Ref<Transform> GetBattleFullField(int32_t side);
    Ref<Transform> GetBattleHalfField(int32_t side);
    Ref<Transform> GetBattleXLine(int32_t side, int32_t rowIndex);
    Ref<Transform> GetBattleYLine(int32_t side, int32_t columIndex);
    Ref<FormationNode> GetFormationNode(int32_t side, int32_t idx);

    AUTHORED std::vector<BattleCampNodeCache> campCache;

protected:
    /// Registers with the scene reference cache.
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// A camp value from 1 up to the number of camp caches.
    bool validSide(int32_t side);
};

}  // namespace QVClient::Battle

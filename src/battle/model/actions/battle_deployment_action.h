// A step of the player's deployment that the server must learn of: a card put on a node (with a spell's target), a
// push, the hero's skill, an attack order. A round keeps its own in input order and sends them when the player
// confirms.
//
//   auto put = BattleUtils::CreateBattleDeployPutAction(card, slotPointer, card->IsHeroSkillCard());
//   put->SetCreatureTargetInfo(targetPointer, targetCard->CardUID);

#pragma once

#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/pooled_object.h"
#include "protocol/records/battle_action.h"

namespace QVClient::Battle {

class ZRCard;

/// The unit a spell aims at.
struct BattleSpellCardTarget {
    /// 1 own, 2 enemy; -1 when no unit was chosen.
    int32_t ClientSide = -1;
    /// The target card's unique id; -1 when none.
    int32_t TargetUID = -1;

    /// `ClientSide` is above 0.
    bool IsValid() const;
};

class BattleDeploymentAction : public PooledObject {
public:
    Protocol::DeployActionSimple::ActionType actionType = Protocol::DeployActionSimple::ActionType::PUT;
    /// The node put on, pushed into, or the hero-skill node; 0 for an attack.
    int32_t GenericIndex = 0;
    /// The card's unique id; a hero-skill card's type id.
    int32_t CardID = 0;
    /// The card played; referred to, never given back to its pool from here.
    Ref<ZRCard> zrCardData;
    /// Where a spell aims, or the node a pushed unit stands on; otherwise invalid.
    BattlePosPointer GenericFieldPtr = BattlePosPointer::INVALID_POINTER;
    BattleSpellCardTarget CreatureTarget;
    /// Where the put card lay in the hand before it was played, so that an undo gives it back its place; -1 when
    /// not known.
    int32_t HandIndex = -1;

    /// Aims at a unit: the pointer's side and the given unique id.
    void SetCreatureTargetInfo(BattlePosPointer targetPtr, int32_t targetUID);

protected:
    /// Clears everything but `actionType`, which each creator sets.
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle

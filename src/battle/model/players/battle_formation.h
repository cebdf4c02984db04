// One node of a player's formation mirror, and the path a pushed card took this round. The lists belong to the
// player data.
//
//   auto node = player->GetFormation(2);
//   if (node && node->hasCard && !node->isBorned) ...   // a card that waits face down

#pragma once

#include <vector>

#include "core/runtime/pooled_object.h"

namespace QVClient::Battle {

class ZRCard;

class BattleFormation : public PooledObject {
public:
    /// Gives the card back to its pool and forgets it.
    void ReleaseCardData();

    int32_t index = -1;
    /// Owned by the entry.
    Ref<ZRCard> card;
    bool hasCard = false;
    /// The card is materialised on the board.
    bool isBorned = false;
    /// A card is present but not materialised.
    bool isInSleep = false;
    /// The node the card started from this round; -1 for none.
    int32_t orgIndex = -1;

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;
};

class BattleFormationPush : public PooledObject {
public:
    /// Records the path from `oriIndex` to `curIndex`.
    void Init(int32_t curIndex, int32_t oriIndex, int32_t side);
    /// A walk that steps onto a node it has visited counts as stuck, so bad formation data cannot make it loop.
    void GetPushPath(int32_t curIndex, int32_t tarIndex, std::vector<int32_t>& closeList);
    /// The next node towards the target, or -1.
    int32_t GetNextPathIndex(int32_t curIndex, int32_t tarIndex);

    /// The node the card stands on now.
    int32_t battleIndex = -1;
    int32_t battleSide = -1;
    /// From the starting node towards `battleIndex`.
    std::vector<int32_t> pathIndexList;

protected:
    void OnReturnToPool() override;

private:
    /// The card on `node` came this round and has no other start, and the board did not show it before.
    bool IsPassable(int32_t node, int32_t tarIndex) const;
};

}  // namespace QVClient::Battle

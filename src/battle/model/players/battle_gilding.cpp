/*
 * Ties a finish id to the card groups it covers, so that a player's finishes can be searched by
 * group.
 */
#include "battle/model/players/battle_gilding.h"

#include <algorithm>

#include "protocol/records/collection.h"

namespace QVClient::Battle {

void BattleGilding::Init(const Protocol::GildingSimple& simple) {
    gildingId = simple.gildingId;
    // Appends to what is there; `OnReturnToPool` leaves the list empty for the next use.
    cardGroupIdList.insert(cardGroupIdList.end(), simple.cardGroups->begin(), simple.cardGroups->end());
}

bool BattleGilding::CheckHasGroupId(int32_t groupId) const {
    return std::ranges::find(cardGroupIdList, groupId) != cardGroupIdList.end();
}

void BattleGilding::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    cardGroupIdList.clear();
    gildingId = 0;
}

}  // namespace QVClient::Battle

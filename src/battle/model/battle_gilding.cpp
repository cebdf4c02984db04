/*
 * Holds a gilding's id and its card group ids, answers by linear search whether a group is among
 * them, and clears both when returned to the pool.
 */
#include "battle/model/battle_gilding.h"

#include <algorithm>

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleGilding::Init(const Protocol::GildingSimple& /*simple*/) {
    BATTLE_UNBUILT();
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

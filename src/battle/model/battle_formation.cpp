/*
 * Manages what pooled formation entries and push paths carry between uses. A formation gives up
 * its card both when taken from the pool and when returned, and a push path forgets its indices
 * and list on return.
 */
#include "battle/model/battle_formation.h"

#include "battle/model/unbuilt.h"
#include "battle/model/zr_card.h"

namespace QVClient::Battle {

void BattleFormation::ReleaseCardData() {
    // The card goes back to its own pool before the reference is dropped. Clearing the reference
    // makes a repeated call harmless.
    if (card) card->ReturnToPool();
    card = nullptr;
}

void BattleFormation::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    index = -1;
    ReleaseCardData();
    hasCard = false;
    isBorned = false;
    isInSleep = false;
    orgIndex = -1;
}

void BattleFormation::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    ReleaseCardData();
}

void BattleFormationPush::Init(int32_t /*curIndex*/, int32_t /*oriIndex*/, int32_t /*side*/) {
    BATTLE_UNBUILT();
}

void BattleFormationPush::GetPushPath(int32_t /*curIndex*/, int32_t /*tarIndex*/, std::vector<int32_t>& /*closeList*/) {
    BATTLE_UNBUILT();
}

int32_t BattleFormationPush::GetNextPathIndex(int32_t /*curIndex*/, int32_t /*tarIndex*/) {
    BATTLE_UNBUILT();
    return -1;
}

void BattleFormationPush::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    battleIndex = -1;
    battleSide = -1;
    pathIndexList.clear();
}

}  // namespace QVClient::Battle

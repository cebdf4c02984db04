/*
 * Fills and resets the pooled record of one deployment step, where a spell target counts as chosen
 * once its client side is above 0, so the default of -1 does not.
 */
#include "battle/model/actions/battle_deployment_action.h"

#include "battle/model/units/zr_card.h"

namespace QVClient::Battle {

bool BattleSpellCardTarget::IsValid() const {
    return ClientSide > 0;
}

void BattleDeploymentAction::SetCreatureTargetInfo(BattlePosPointer targetPtr, int32_t targetUID) {
    CreatureTarget = {targetPtr.ClientSide(), targetUID};
}

void BattleDeploymentAction::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    GenericIndex = 0;
    CardID = 0;
    zrCardData = nullptr;
    GenericFieldPtr = BattlePosPointer::INVALID_POINTER;
    CreatureTarget = {};
    HandIndex = -1;
}

}  // namespace QVClient::Battle

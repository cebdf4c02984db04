/*
 * Supplies the body of the hook through which a `BattlePosBase` goes back to its pool.
 */
#include "battle/model/battle_pos_base.h"

#include "battle/model/unbuilt.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

void BattlePosBase::OnReturnToPool() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

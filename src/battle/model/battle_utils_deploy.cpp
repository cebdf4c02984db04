#include "battle/model/battle_utils.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

Ref<Protocol::DeployActionSimple> BattleUtils::ChangeNetDeployAction(Ref<BattleDeploymentAction> /*action*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

}  // namespace QVClient::Battle

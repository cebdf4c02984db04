#include "battle/model/battle_utils.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeployPutAction(Ref<ZRCard> /*card*/,
                                                                     BattlePosPointer /*genericPtr*/,
                                                                     bool /*isHeroSkill*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeployPushAction(int32_t /*curIndex*/, int32_t /*curBattleSide*/,
                                                                      int32_t /*targetIndex*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeploySkillAction(int32_t /*cardID*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeployAttackAction(Ref<FormationNode> /*node*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Protocol::DeployActionSimple> BattleUtils::ChangeNetDeployAction(Ref<BattleDeploymentAction> /*action*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

}  // namespace QVClient::Battle

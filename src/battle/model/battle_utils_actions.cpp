#include "battle/model/battle_utils.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

Ref<ClientAction> BattleUtils::ChangeLocalAction(const Protocol::Action& /*netAction*/, int32_t /*Round*/,
                                                 int32_t /*Index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<List<BattleActionSkillExpander>> BattleUtils::ChangeLocalSkillExpanders(
    const std::vector<Ref<Protocol::SkillExpander>>& /*skillExpanders*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleUtils::GetAdjacentSameGroupActionList(Ref<ClientAction> /*action*/,
                                                 std::vector<Ref<ClientAction>>& /*retList*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::GetAdjacentDeadActionList(std::vector<Ref<ClientAction>>& /*retList*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::GetAdjacentDisappearList(std::vector<Ref<ClientAction>>& /*retList*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::GetAdjacentAppearList(std::vector<Ref<ClientAction>>& /*retList*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::GetAdjacentChangeHandCostList(std::vector<Ref<ClientAction>>& /*retList*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::GetAdjacentDisappearByHugeList(std::vector<Ref<ClientAction>>& /*retList*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::GetAdjacentAppearByHugeList(std::vector<Ref<ClientAction>>& /*retList*/) {
    BATTLE_UNBUILT();
}

bool BattleUtils::CheckEmergingActionOfThisSlot(Delegate<bool(Ref<ClientAction>)> /*filterFunc*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleUtils::CheckEmergingActionOfThisRound(Delegate<bool(Ref<ClientAction>)> /*filterFunc*/) {
    BATTLE_UNBUILT();
    return false;
}

}  // namespace QVClient::Battle

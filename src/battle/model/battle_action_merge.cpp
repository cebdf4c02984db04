/*
 * Registers the merge passes and sorts skill effects into summoning and slot-moving ones. The
 * constructor binds the skill pass and then the flying-unit pass into mergeMethodList, so a walk
 * from the front runs them in that order. summonType searches a shared static list, while
 * slotMoveType compares with two fixed values. Init and UnInit are empty, and the remaining
 * methods call BATTLE_UNBUILT().
 */
#include "battle/model/battle_action_merge.h"

#include <algorithm>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

// A vector despite its name: lookups scan it from the front, which is cheap for six entries, and
// their order does not matter. It is built during static initialisation, so static initialisers in
// other source files must not rely on it being filled.
const std::vector<Table::ActiveEffect> BattleActionMerge::serFilterTypeHashSet{
    Table::ActiveEffect::SpecialSummon,   Table::ActiveEffect::SummonHand, Table::ActiveEffect::SummonCopy,
    Table::ActiveEffect::CreateAndSummon, Table::ActiveEffect::Revive,     Table::ActiveEffect::SummonDeck};

// Filling the list here adds each pass once per object; doing it at battle start would add both
// again with every battle. An OnMerge takes no argument, so whatever a pass works on has to be in
// this object's members before the pass is called.
BattleActionMerge::BattleActionMerge() {
    mergeMethodList.push_back(Bind(this, &BattleActionMerge::OnSkillMerge));
    mergeMethodList.push_back(Bind(this, &BattleActionMerge::OnFlyMonsterAttackMerge));
}

void BattleActionMerge::Init() {}

void BattleActionMerge::UnInit() {}

void BattleActionMerge::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void BattleActionMerge::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void BattleActionMerge::MergeActions(const std::vector<Ref<Protocol::Action>>& /*netActions*/, int32_t /*Round*/,
                                     Ref<QVActionList> /*actionList*/) {
    BATTLE_UNBUILT();
}

bool BattleActionMerge::CheckSameBuffType(const std::vector<int32_t>& /*buffs*/, Table::ActiveEffect& /*type*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckSameSkillType(Ref<Table::SkillsDefine> /*skill1*/, Ref<Table::SkillsDefine> /*skill2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckIsFixedSkillGroup(Ref<ClientAction> /*act*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckSameSkillTrigger(Ref<Table::SkillsDefine> /*skill1*/,
                                              Ref<Table::SkillsDefine> /*skill2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckActionSerialized(Ref<ClientAction> /*prevAction*/, Ref<ClientAction> /*nextAction*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckGroupId(Ref<ClientAction> /*a1*/, Ref<ClientAction> /*a2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckIfAttackType(Ref<ClientAction> /*action*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckSkillCanMerge(Ref<ClientAction> /*a1*/, Ref<ClientAction> /*a2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckIsSameTargetWithNext(Ref<ClientAction> /*prevAction*/, Ref<ClientAction> /*nextAction*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::summonType(Table::ActiveEffect type) {
    // Revive is in the list and gives true; Move is not and gives false.
    return std::ranges::find(serFilterTypeHashSet, type) != serFilterTypeHashSet.end();
}

bool BattleActionMerge::slotMoveType(Table::ActiveEffect type) {
    // Neither effect stands in serFilterTypeHashSet, so an effect accepted here is refused by
    // summonType. Adding one of them to that list would put it in both groups.
    return type == Table::ActiveEffect::Control || type == Table::ActiveEffect::Move;
}

bool BattleActionMerge::CheckSameTypeOverride(Ref<ClientAction> /*a1*/, Ref<ClientAction> /*a2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckPassiveMerge(Ref<ClientAction> /*a1*/, Ref<ClientAction> /*a2*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleActionMerge::CheckSkillCanMergeOverride(Ref<ClientAction> /*a1*/, Ref<ClientAction> /*a2*/) {
    BATTLE_UNBUILT();
    return false;
}

void BattleActionMerge::OnSkillMerge() {
    BATTLE_UNBUILT();
}

void BattleActionMerge::OnFlyMonsterAttackMerge() {
    BATTLE_UNBUILT();
}

Ref<ClientAction> BattleActionMerge::GetSameIndexNormalAttack(int32_t /*BattleSide*/, int32_t /*BattleIndex*/,
                                                              FlyMergeTranverseConfig /*config*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

}  // namespace QVClient::Battle

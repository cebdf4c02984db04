/*
 * Turns the server's wire actions into pooled client actions and finds related actions in the
 * running battle's record. The `GetAdjacent...` methods append what they find to the caller's
 * list, while the two `CheckEmerging...` methods hand a filter to the record together with the
 * action type that ends the search. These searches read the record through `BattleDataManager`,
 * and outside a battle they leave the list unchanged or answer false.
 */
#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "protocol/records/battle_board.h"
#include "tables/card.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

using AttackType = Protocol::Action::AttackType;

// The running battle's record, or none outside a battle.
Ref<QVBattleData> CurrentBattleData() {
    return BattleDataManager::Ins()->BattleData();
}

// Moves the play position over the run of following actions of one kind, handing them to the caller.
void CollectFollowing(AttackType kind, std::vector<Ref<ClientAction>>& retList) {
    Ref<QVBattleData> data = CurrentBattleData();
    if (!data) return;
    // Results go to a fresh list first and are then appended, so whatever `retList` already holds
    // stays in front.
    auto found = MakeList<Ref<ClientAction>>();
    data->GetNextActions(kind, found);
    retList.insert(retList.end(), found->begin(), found->end());
}

}  // namespace

// The lists `hits` and `heros` must be present, as must `talkIDs` when there is a talk, because
// they are dereferenced directly. Single entries of `hits` and `heros` may be none and are
// skipped.
Ref<ClientAction> BattleUtils::ChangeLocalAction(const Protocol::Action& netAction, int32_t Round, int32_t Index) {
    Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
    action->actionType = netAction.attackType;
    action->InitAction(Round, Index);
    action->AddBattlePointer(netAction.b1);
    action->AddBattlePointer(netAction.b2);
    for (const auto& hit : *netAction.hits) {
        if (hit) action->AddBattleHits(hit);
    }
    action->SkillId = netAction.skillId;
    action->IsPassive = netAction.isPassive;
    // Set explicitly because the action comes from a pool: without wire talk it must end up with
    // none, whatever the object held before.
    action->talk = nullptr;
    if (netAction.talk) {
        Ref<BattleActionTalk> talk = MemObjPool<BattleActionTalk>::GetObj();
        // A talk without a field is still kept, and its position then stays `INVALID_POINTER`.
        talk->field = BattlePosPointer::INVALID_POINTER;
        if (netAction.talk->field) talk->AddBattleActionPointer(*netAction.talk->field);
        // This appends rather than replaces, so the pooled talk has to arrive with an empty
        // `talkIDs`.
        talk->talkIDs.insert(talk->talkIDs.end(), netAction.talk->talkIDs->begin(), netAction.talk->talkIDs->end());
        action->talk = talk;
    }
    for (const auto& netHero : *netAction.heros) {
        if (!netHero) continue;
        BattleActionHero hero;
        // The side goes through a setter, whereas the numbers below are copied exactly as the
        // server sent them.
        hero.SetHeroSide(netHero->side);
        hero.heroID = netHero->heroID;
        hero.heroSkillID = netHero->heroSkillID;
        hero.heroSkillCD = netHero->heroSkillCD;
        hero.curMana = netHero->curMana;
        hero.tmpMana = netHero->tmpMana;
        hero.maxMana = netHero->maxMana;
        hero.curHP = netHero->curHP;
        hero.maxHP = netHero->maxHP;
        hero.atk = netHero->atk;
        hero.handCount = netHero->handCount;
        hero.deckCount = netHero->deckCount;
        hero.cemeteryCount = netHero->cemeteryCount;
        action->AddBattleActionHero(hero);
    }
    return action;
}

// Keeps the order of the wire list but drops entries that are none, so an index in the result can
// differ from the one in the input. The result is a list even when nothing was converted.
Ref<List<BattleActionSkillExpander>> BattleUtils::ChangeLocalSkillExpanders(
    const std::vector<Ref<Protocol::SkillExpander>>& skillExpanders) {
    auto list = MakeList<BattleActionSkillExpander>();
    for (const auto& expander : skillExpanders) {
        if (expander) list->emplace_back(*expander);
    }
    return list;
}

// The group comes from the skill row's `SkillBuilderEffect`. An active skill with value 3 searches
// for group 3; one with value 0, or without a row, belongs to no group and returns with `retList`
// untouched.
void BattleUtils::GetAdjacentSameGroupActionList(Ref<ClientAction> action, std::vector<Ref<ClientAction>>& retList) {
    if (!action) return;
    // A passive action skips the table lookup and searches with group 0, which no active skill can
    // reach because those need at least 1. The `IsPassive` flag passed along tells the two cases
    // apart.
    int32_t group = 0;
    if (!action->IsPassive) {
        auto skill = ZRTable::Instance()->card()->GetSkillsByID(action->SkillId);
        if (!skill || skill->SkillBuilderEffect() < 1) return;
        group = skill->SkillBuilderEffect();
    }
    Ref<QVBattleData> data = CurrentBattleData();
    if (!data) return;
    auto found = MakeList<Ref<ClientAction>>();
    data->GetSameBuilderGroupAction(action->Index, action->AttackerPointer(), AttackType::Skill, group,
                                    action->IsPassive, found);
    retList.insert(retList.end(), found->begin(), found->end());
}

void BattleUtils::GetAdjacentDeadActionList(std::vector<Ref<ClientAction>>& retList) {
    CollectFollowing(AttackType::Dead, retList);
}

void BattleUtils::GetAdjacentDisappearList(std::vector<Ref<ClientAction>>& retList) {
    CollectFollowing(AttackType::Disappear, retList);
}

void BattleUtils::GetAdjacentAppearList(std::vector<Ref<ClientAction>>& retList) {
    CollectFollowing(AttackType::Appear, retList);
}

void BattleUtils::GetAdjacentChangeHandCostList(std::vector<Ref<ClientAction>>& retList) {
    CollectFollowing(AttackType::ChangeHandCost, retList);
}

void BattleUtils::GetAdjacentDisappearByHugeList(std::vector<Ref<ClientAction>>& retList) {
    CollectFollowing(AttackType::DisappearByHuge, retList);
}

void BattleUtils::GetAdjacentAppearByHugeList(std::vector<Ref<ClientAction>>& retList) {
    CollectFollowing(AttackType::AppearByHuge, retList);
}

bool BattleUtils::CheckEmergingActionOfThisSlot(Delegate<bool(Ref<ClientAction>)> filterFunc) {
    Ref<QVBattleData> data = CurrentBattleData();
    // Outside a battle the left side is false, so the filter is not called.
    return data && data->CheckEmergingActionUntilTargetType(AttackType::FieldWarn, filterFunc);
}

bool BattleUtils::CheckEmergingActionOfThisRound(Delegate<bool(Ref<ClientAction>)> filterFunc) {
    Ref<QVBattleData> data = CurrentBattleData();
    // Differs from the slot check in its end type alone: `RoundEndStep` instead of `FieldWarn`.
    return data && data->CheckEmergingActionUntilTargetType(AttackType::RoundEndStep, filterFunc);
}

}  // namespace QVClient::Battle

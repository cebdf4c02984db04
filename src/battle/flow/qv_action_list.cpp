/*
 * Keeps a list of actions and moves one integer, the play cursor, along it. With a cursor of k the
 * current action has index k - 1 and the next one index k. Methods that consume actions move the
 * cursor, while the look-aheads walk a local one. GetActionByIndex answers null outside the list,
 * and the open-ended loops rely on that null to stop.
 */
#include "battle/flow/qv_action_list.h"

#include "battle/flow/client_action.h"
#include "battle/scene/entity_manager.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

using AttackType = Protocol::Action::AttackType;

/// Whether the action plays in the skill group of the attacker `b1`; passives are not compared by builder group.
bool InSameBuilderGroup(const ClientAction& action, const BattlePosPointer& b1, AttackType attackType,
                        int32_t builderGroupId, bool isPassive) {
    // The table lookup comes last, after the cheap comparisons; a skill id without a row counts as
    // no match.
    if (!action.AttackerPointer().IsEqualTo(b1) || action.actionType != attackType) return false;
    if (!action.IfSelectedAsSameGroup() || action.IsPassive != isPassive) return false;
    if (isPassive) return true;
    const Ref<Table::SkillsDefine> skill = ZRTable::Instance()->card()->GetSkillsByID(action.SkillId);
    return skill && skill->SkillBuilderEffect() == builderGroupId;
}

}  // namespace

void QVActionList::SetServerConfirmed() {
    curPlayIndex = SERVER_CONFIRMED;
}

void QVActionList::SetLocalConfirmed() {
    curPlayIndex = LOCAL_CONFIRMED;
}

void QVActionList::ReverLocalConfirmed() {
    curPlayIndex = UNCONFIRMED;
}

bool QVActionList::IsServerValid() const {
    return curPlayIndex == SERVER_CONFIRMED;
}

bool QVActionList::IsLocalValid() const {
    return curPlayIndex >= LOCAL_CONFIRMED;
}

// Expects a cursor of 0 or more: a step from -2 would land on -1, the value of a local
// confirmation.
void QVActionList::GotoNextAction() {
    ++curPlayIndex;
}

Ref<ClientAction> QVActionList::GetActionByIndex(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(mActionsList->size())) return nullptr;
    return mActionsList->at(static_cast<size_t>(i));
}

Ref<ClientAction> QVActionList::GetCurrentAction() const {
    return GetActionByIndex(curPlayIndex - 1);
}

Ref<ClientAction> QVActionList::GetNextAction() const {
    return GetActionByIndex(curPlayIndex);
}

void QVActionList::GetRemainActions(ActionList list) const {
    const auto count = static_cast<int32_t>(mActionsList->size());
    // A list that the server has not confirmed hands out nothing, even when it is filled.
    if (curPlayIndex < 0 || curPlayIndex > count) return;
    for (int32_t i = curPlayIndex; i < count; ++i) list->push_back(mActionsList->at(static_cast<size_t>(i)));
}

// Steps first and looks afterwards, so the cursor ends one too far and is put back. From 2, with
// matches at indexes 2 and 3, it goes to 3, 4 and 5 and ends at 4. Without a match it is
// unchanged.
void QVActionList::GetNextActionsOfType(AttackType attackType, ActionList list) {
    while (true) {
        ++curPlayIndex;
        const Ref<ClientAction> action = GetCurrentAction();
        if (!action || action->actionType != attackType) break;
        list->push_back(action);
    }
    --curPlayIndex;
}

// `startIndex` is a list index, not a cursor, and the scan begins right behind it. The first
// action that does not fit ends the run; the last one taken becomes the current action.
void QVActionList::GetSameBuilderGroupAction(int32_t startIndex, BattlePosPointer b1, AttackType attackType,
                                             int32_t builderGroupId, bool isPassive, ActionList list) {
    // A builder group of 0 groups nothing, except for passives, which are matched without it.
    if (builderGroupId == 0 && !isPassive) return;
    for (int32_t i = startIndex + 1;; ++i) {
        const Ref<ClientAction> action = GetActionByIndex(i);
        if (!action || !InSameBuilderGroup(*action, b1, attackType, builderGroupId, isPassive)) return;
        list->push_back(action);
        curPlayIndex = i + 1;
    }
}

Ref<ClientAction> QVActionList::GetNextDeadActionWithPointer(BattlePosPointer pointer) const {
    // A look-ahead: the cursor walks a copy.
    for (int32_t cursor = curPlayIndex + 1;; ++cursor) {
        const Ref<ClientAction> action = GetActionByIndex(cursor - 1);
        // A FieldWarn action bounds the search, so a death behind it is not reported.
        if (!action || action->actionType == AttackType::FieldWarn) return nullptr;
        if (action->actionType == AttackType::Dead && action->AttackerPointer().IsEqualTo(pointer)) return action;
    }
}

bool QVActionList::CheckEmergingActionUntilTargetType(AttackType targetType,
                                                      Delegate<bool(Ref<ClientAction>)> filter) const {
    // The filter stands left of the ||, so it keeps running after the result has turned true. It
    // must accept null, and it also sees the target action.
    bool result = false;
    for (int32_t cursor = curPlayIndex + 1;; ++cursor) {
        const Ref<ClientAction> action = GetActionByIndex(cursor - 1);
        // Every following action is offered, and none as well when the list ends first.
        result = filter(action) || result;
        if (!action || action->actionType == targetType) return result;
    }
}

void QVActionList::PendingSpellCardEntityId(uint32_t entityId) {
    mHashEId.insert(entityId);
}

bool QVActionList::IsWillDeadSpellCard(uint32_t entityId) const {
    return mHashEId.contains(entityId);
}

void QVActionList::DoClearAllSpellCard() {
    // Removing one may run code that pends another: walk a copy.
    const auto ids = mHashEId;
    for (uint32_t id : ids) EntityManager::Ins()->RemoveEntity(id, true);
    mHashEId.clear();
}

void QVActionList::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    curPlayIndex = UNCONFIRMED;
}

void QVActionList::OnReturnToPool() {
    curPlayIndex = UNCONFIRMED;
    // The actions may be handed out again while this walk runs, so it goes over a copy.
    const std::vector<Ref<ClientAction>> actions = *mActionsList;
    // Emptied before the actions go back, so that none that was returned can be reached through
    // this list.
    mActionsList->clear();
    for (const Ref<ClientAction>& action : actions) {
        if (action) action->ReturnToPool();
    }
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle

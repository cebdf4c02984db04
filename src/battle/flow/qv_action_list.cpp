#include "battle/flow/qv_action_list.h"

#include "battle/flow/client_action.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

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

void QVActionList::GetRemainActions(ActionList) const {
    BATTLE_UNBUILT();
}

void QVActionList::GetNextActionsOfType(AttackType, ActionList) {
    BATTLE_UNBUILT();
}

void QVActionList::GetSameBuilderGroupAction(int32_t, BattlePosPointer, AttackType, int32_t, bool, ActionList) {
    BATTLE_UNBUILT();
}

Ref<ClientAction> QVActionList::GetNextDeadActionWithPointer(BattlePosPointer) const {
    BATTLE_UNBUILT();
    return nullptr;
}

bool QVActionList::CheckEmergingActionUntilTargetType(AttackType, Delegate<bool(Ref<ClientAction>)>) const {
    BATTLE_UNBUILT();
    return false;
}

void QVActionList::PendingSpellCardEntityId(uint32_t entityId) {
    mHashEId.insert(entityId);
}

bool QVActionList::IsWillDeadSpellCard(uint32_t entityId) const {
    return mHashEId.contains(entityId);
}

void QVActionList::DoClearAllSpellCard() {
    BATTLE_UNBUILT();
}

void QVActionList::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    curPlayIndex = UNCONFIRMED;
}

void QVActionList::OnReturnToPool() {
    BATTLE_UNBUILT();
    curPlayIndex = UNCONFIRMED;
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle

// One list of a round's client actions in server order, with the play cursor that says who has confirmed it and how
// far its playback has gone.
//
//   -2 unconfirmed, -1 confirmed by the player, 0 confirmed by the server, k >= 1: k actions started.

#pragma once

#include <unordered_set>

#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/pooled_object.h"
#include "protocol/records/battle_action.h"

namespace QVClient::Battle {

class ClientAction;

class QVActionList : public PooledObject {
public:
    using AttackType = Protocol::Action::AttackType;
    using ActionList = Ref<List<Ref<ClientAction>>>;

    static constexpr int32_t UNCONFIRMED = -2;
    static constexpr int32_t LOCAL_CONFIRMED = -1;
    static constexpr int32_t SERVER_CONFIRMED = 0;

    /// The list itself; the intake empties and refills it.
    ActionList Value() const { return mActionsList; }
    int32_t CurPlayIndex() const { return curPlayIndex; }
    void SetCurPlayIndex(int32_t value) { curPlayIndex = value; }

    void SetServerConfirmed();
    void SetLocalConfirmed();
    void ReverLocalConfirmed();
    /// Only while no action has been started.
    bool IsServerValid() const;
    /// Confirmed by the player or the server, or playing.
    bool IsLocalValid() const;

    void GotoNextAction();
    /// None outside the list.
    Ref<ClientAction> GetActionByIndex(int32_t i) const;
    /// The action being played.
    Ref<ClientAction> GetCurrentAction() const;
    /// The next one to play.
    Ref<ClientAction> GetNextAction() const;
    /// Appends the actions not yet started to the caller's list.
    void GetRemainActions(ActionList list) const;
    /// Consumes the run of directly following actions of that type, appending them to the caller's list.
    void GetNextActionsOfType(AttackType attackType, ActionList list);
    /// Consumes the following actions that play together with a skill, appending them to the caller's list.
    void GetSameBuilderGroupAction(int32_t startIndex, BattlePosPointer b1, AttackType attackType,
                                   int32_t builderGroupId, bool isPassive, ActionList list);
    /// Looks ahead for a Dead action of that place; the cursor stays.
    Ref<ClientAction> GetNextDeadActionWithPointer(BattlePosPointer pointer) const;
    /// Looks ahead; the cursor stays.
    bool CheckEmergingActionUntilTargetType(AttackType targetType, Delegate<bool(Ref<ClientAction>)> filter) const;

    /// Marks a spell card's entity for removal when the playback ends.
    void PendingSpellCardEntityId(uint32_t entityId);
    bool IsWillDeadSpellCard(uint32_t entityId) const;
    /// Removes the marked entities with their scene objects, and forgets them.
    void DoClearAllSpellCard();

    const Ref<List<Ref<ClientAction>>> mActionsList = MakeList<Ref<ClientAction>>();
    NO_SCRIPT std::unordered_set<uint32_t> mHashEId;

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;

private:
    int32_t curPlayIndex = UNCONFIRMED;
};

}  // namespace QVClient::Battle

/*
 * Builds the player's deployment actions (put, push, hero skill, attack) and converts them into
 * the message sent to the server. Actions come from an object pool and are filled in client terms,
 * with local sides. ChangeNetDeployAction is the one place here where those sides are turned into
 * network sides, so the creators must not convert them beforehand.
 */
#include "battle/flow/formation_node.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/units/zr_card.h"
#include "core/runtime/mem_obj_pool.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_board.h"
#include "tables/rows/cards.h"

namespace QVClient::Battle {

namespace {

using ActionType = Protocol::DeployActionSimple::ActionType;

/// A fresh action of that kind; a returned action has already been cleared of its previous use.
Ref<BattleDeploymentAction> TakeAction(ActionType type) {
    // Fields a creator does not set keep their cleared values, so a creator needs to write only
    // what its kind of action uses.
    Ref<BattleDeploymentAction> action = MemObjPool<BattleDeploymentAction>::GetObj();
    action->actionType = type;
    return action;
}

}  // namespace

// Serves both for playing a card and for a hero skill that is aimed at a position, depending on
// isHeroSkill.
Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeployPutAction(Ref<ZRCard> card, BattlePosPointer genericPtr,
                                                                     bool isHeroSkill) {
    Ref<BattleDeploymentAction> action = TakeAction(isHeroSkill ? ActionType::SKILL : ActionType::PUT);
    if (isHeroSkill) {
        // CardID has two meanings: for a hero skill it is the table ID of the card, for a played
        // card the unique ID of that one copy. Two copies of the same card share the first and
        // differ in the second. Without a card it is 0.
        action->CardID = card && card->info() ? card->info()->ID() : 0;
    } else {
        action->CardID = card ? card->CardUID : 0;
    }
    // The card is moved away here, so its IDs have to be read before this line.
    action->zrCardData = std::move(card);
    action->CreatureTarget = {-1, -1};
    action->GenericIndex = genericPtr.Index();
    action->GenericFieldPtr = BattlePosPointer::INVALID_POINTER;
    return action;
}

// GenericIndex carries the destination, and GenericFieldPtr the place the unit is pushed from.
Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeployPushAction(int32_t curIndex, int32_t curBattleSide,
                                                                      int32_t targetIndex) {
    Ref<BattleDeploymentAction> action = TakeAction(ActionType::PUSH);
    action->GenericIndex = targetIndex;
    action->GenericFieldPtr = BattlePosPointer(curBattleSide, curIndex);
    return action;
}

// Takes cardID as given and aims at the fixed hero skill node; no card object is attached.
Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeploySkillAction(int32_t cardID) {
    Ref<BattleDeploymentAction> action = TakeAction(ActionType::SKILL);
    action->CardID = cardID;
    action->GenericIndex = BattleDataManager::Ins()->HERO_SKILL_NODE_INDEX;
    return action;
}

// A node without a card still gives its side, with a target UID of 0. Without a node the action is
// an ATTACK whose target is left as it came from the pool.
Ref<BattleDeploymentAction> BattleUtils::CreateBattleDeployAttackAction(Ref<FormationNode> node) {
    Ref<BattleDeploymentAction> action = TakeAction(ActionType::ATTACK);
    if (node) {
        const Ref<ZRCard> card = node->GetZRCard();
        action->CreatureTarget = {node->BattleSide, card ? card->CardUID : 0};
    }
    return action;
}

// A null action yields a default message, never null. The optional parts, field and target, are
// created only when the action has them, so the receiver can tell "not given" from index 0.
Ref<Protocol::DeployActionSimple> BattleUtils::ChangeNetDeployAction(Ref<BattleDeploymentAction> action) {
    auto net = Make<Protocol::DeployActionSimple>();
    if (!action) return net;
    net->type = action->actionType;
    net->cardUid = action->CardID;
    net->index = action->GenericIndex;
    // Local sides start at 1 for this test; a smaller value means that no field was chosen.
    if (action->GenericFieldPtr.ClientSide() >= 1) {
        net->field = Make<Protocol::Battlefield>();
        // Only the side is translated. The index goes out unchanged.
        net->field->side = TransferSideLocalToNet(action->GenericFieldPtr.ClientSide());
        net->field->index = action->GenericFieldPtr.Index();
    }
    if (action->CreatureTarget.IsValid()) {
        net->target = Make<Protocol::BattleTarget>();
        net->target->side = TransferSideLocalToNet(action->CreatureTarget.ClientSide);
        net->target->uid = action->CreatureTarget.TargetUID;
    }
    return net;
}

}  // namespace QVClient::Battle

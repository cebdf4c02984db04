/*
 * Brings one board position in line with its side's formation data. DoExcecuteEvent looks for the
 * card among the side's entities and for a push record at the target index, then takes one of
 * three routes: correct a card already in place, put a card that has no record, or replay a
 * recorded push node by node. Puts go through PlainPut into the base class and end in this class's
 * CallBackAfterPut. What a position shows is judged by the card registered under its entity's id,
 * so that registration has to stay current.
 */
#include "battle/acts/sub/battle_sub_put_card_move_card.h"

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/entity.h"

namespace QVClient::Battle {
BattleSubPutCard_MoveCard::Param::Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card)
    : PutCardParamBase(std::move(sName), pointer, std::move(card)) {}

std::string BattleSubPutCard_MoveCard::CoTag() const {
    return "BattleSubPutCard_MoveCard";
}

Ref<ZRCard> BattleSubPutCard_MoveCard::GetZRCard(BattlePosPointer pointer) {
    return detail::CardStandingAt(pointer);
}

// Compares the id of the card registered for each slot's main entity. Empty slots and entities
// without a registered card are passed over, and null means that the side does not show the card.
Ref<Entity> BattleSubPutCard_MoveCard::GetEntityByCardUId(int32_t uId, int32_t side) {
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (!field) return nullptr;
    for (const Ref<BaseUnitSlot>& slot : field->GeetSlotsByCamp(side)) {
        const Ref<Entity> entity = slot ? slot->MainEntity() : nullptr;
        if (!entity) continue;
        const Ref<ZRCard> card = BattleDataManager::Ins()->GetZRCard(entity->EntityId());
        if (card && card->CardUID == uId) return entity;
    }
    return nullptr;
}

Routine BattleSubPutCard_MoveCard::PlainPut(std::string scopeName, BattlePosPointer pointer, Ref<ZRCard> card) {
    // The qualified call skips this class's override. A virtual call would come back into
    // DoExcecuteEvent below, which itself uses PlainPut, and the put would never be reached.
    co_yield TimingMgr::BattleWaitUntilDone(
        BattleSubPutCardBase::DoExcecuteEvent(Param(std::move(scopeName), pointer, std::move(card))), Segment::Manual);
}

Routine BattleSubPutCard_MoveCard::DoExcecuteEvent(Boxed<ISubCoParam> param) {
    const Param& put = param.As<Param>();
    const std::string scopeName = put.scopeName;
    const BattlePosPointer pointer = put.pointer();
    const Ref<ZRCard> card = put.cardData();
    if (!card) co_return;
    const int32_t side = pointer.ClientSide();
    const Ref<Entity> showing = GetEntityByCardUId(card->CardUID, side);
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    const Ref<BattleFormationPush> push = player ? player->GetFormationPushData(pointer.Index()) : nullptr;

    // Being somewhere on the side is not enough. A card found at node 3 while the target is node 1
    // goes on to the replay or the plain put.
    if (showing && showing->BattleIndex() == pointer.Index()) {
        // With a push record, the replay of the node it came through has shown it already.
        if (!push) {
            co_yield TimingMgr::BattleWaitUntilDone(TryCorrectExistsDeployment(scopeName, pointer, player, false),
                                                    Segment::Manual);
        }
        co_return;
    }
    if (!push) {
        co_yield TimingMgr::BattleWaitUntilDone(PlainPut(scopeName, pointer, card), Segment::Manual);
        co_return;
    }

    // The path is copied: the formation data may be rebuilt while the puts wait.
    const std::vector<int32_t> path = push->pathIndexList;
    // With the path 3, 2, 1 the first pass pushes 3 to 2 and puts node 3's card, and the second
    // pushes 2 to 1 and puts node 2's card; node 1 only receives a push. Writing the bound as i +
    // 1 keeps an empty path from wrapping the unsigned size, and a path of one node does nothing.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const int32_t node = path[i];
        const BattlePosPointer position(side, node);
        // The start of the path must show the card that was pushed from it before the first push
        // event moves it on.
        if (i == 0) {
            co_yield TimingMgr::BattleWaitUntilDone(TryCorrectExistsDeployment(scopeName, position, player, true),
                                                    Segment::Manual);
        }
        BattleAPI::FireEventPushCard(side, node, path[i + 1], EventCampPushSlot::E_PUSHTYPE::FORWARD);
        // Looked up by the node's present index, so this is the card that belongs there after the
        // push, not the one just sent forward.
        const Ref<BattleFormation> entry = player->GetFormation(node);
        co_yield TimingMgr::BattleWaitUntilDone(PlainPut(scopeName, position, entry ? entry->card : nullptr),
                                                Segment::Manual);
    }
}

Routine BattleSubPutCard_MoveCard::TryCorrectExistsDeployment(std::string scopeName, BattlePosPointer pointer,
                                                              Ref<BattlePlayerData> playerData, bool isPush) {
    if (!playerData) co_return;
    const Ref<BattleFormation> entry =
        isPush ? playerData->GetFormationByOriIndex(pointer.Index(), true) : playerData->GetFormation(pointer.Index());
    if (!entry || !entry->card) co_return;
    const Ref<ZRCard> card = entry->card;
    const Ref<ZRCard> shown = GetZRCard(pointer);
    // An empty position counts as showing the same card, so only a wrong card is cleared here. The
    // empty position falls through and gets a put only if its card is born.
    if (!detail::ShowsSameCard(shown, card)) {
        BattleUtils::RemoveFromBattleField(pointer);
        co_yield TimingMgr::BattleWaitUntilDone(PlainPut(std::move(scopeName), pointer, card), Segment::Manual);
        co_return;
    }
    if (!card->isBorned) co_return;
    // Both cards are born and the same, so the entity stays. Only its registered card is exchanged
    // for the formation's object, and the buff HUD is then shown from that one.
    if (shown && shown->isBorned) {
        BattleAPI::FireEventSelChess(pointer, card);
        const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
        const Ref<Entity> entity = field ? field->GetEntity(pointer) : nullptr;
        if (!entity) co_return;
        BattleDataManager::Ins()->ReplaceZRCard(entity->EntityId(), card);
        BattleAPI::FireEventBattleHUDBuffShow(card, entity->EntityId());
        co_return;
    }
    // Reached when the formation card is born but the position is empty or still shows it unborn,
    // so a full put is needed to bring out the born unit.
    entry->isInSleep = false;
    co_yield TimingMgr::BattleWaitUntilDone(PlainPut(std::move(scopeName), pointer, card), Segment::Manual);
}

Routine BattleSubPutCard_MoveCard::CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) {
    const ISubPutCardParam& put = param.As<ISubPutCardParam>();
    BattlePosPointer pointer = put.pointer();
    const Ref<ZRCard> card = put.cardData();
    const Ref<Entity> entity = fullField ? fullField->GetEntity(pointer) : nullptr;
    // An unborn card stops here and gets no buff HUD, selection or light.
    if (!entity || !card || !card->isBorned) co_return;
    const Ref<ZRCard> registered = BattleDataManager::Ins()->GetZRCard(entity->EntityId());
    BattleAPI::FireEventBattleHUDBuffShow(registered, entity->EntityId());
    BattleAPI::FireEventSelChess(pointer, registered);
    BattleAPI::FireEventKoupaiAppear(pointer);
    BattleAPI::FireEventFanbanLight(pointer);
}

}  // namespace QVClient::Battle

/*
 * Forwards pointer actions on a board node to the event bus, tagged with the node's side and
 * index. Down, up, click and drop pass a check for used events and then a virtual method that a
 * subclass can replace, while enter and exit fire directly. InitSideInfo must have run first, or
 * events carry side 0 and index 0.
 */
#include "battle/flow/formation_node.h"

#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/entity.h"
#include "engine/ui/events/ui_event.h"
#include "events/game_event_service.h"

namespace QVClient::Battle {

namespace {

using E_INTERACTIONTYPE = EventInteractionWithSlot::E_INTERACTIONTYPE;

// A null event counts as used, so the handlers that ask here drop it.
bool Unused(const Ref<engine::PointerEvent>& eventData) {
    return eventData && !eventData->used;
}

}  // namespace

void FormationNode::InitSideInfo(int32_t battleSide, int32_t i) {
    BattleSide = battleSide;
    Index = i;
}

// Looks the entity up on the field at each call, so the result follows whatever stands on the node
// now. No field or no entity gives null.
Ref<ZRCard> FormationNode::GetZRCard() const {
    const Ref<Battle::BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (!field) return nullptr;
    BattlePosPointer pointer(BattleSide, Index);
    const Ref<Entity> entity = field->GetEntity(pointer);
    return entity ? BattleDataManager::Ins()->GetZRCard(entity->EntityId()) : nullptr;
}

// A drop ends in the same CONFIRM as a click, so listeners cannot tell the two apart by opType.
void FormationNode::OnDrop(Ref<engine::PointerEvent> eventData) {
    if (Unused(eventData)) InteractionWithSlot(eventData);
}

void FormationNode::OnPointerDown(Ref<engine::PointerEvent> eventData) {
    if (Unused(eventData)) DoOnPointerDown(eventData);
}

void FormationNode::OnPointerUp(Ref<engine::PointerEvent> eventData) {
    if (Unused(eventData)) DoOnPointerUp(eventData);
}

void FormationNode::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    if (Unused(eventData)) InteractionWithSlot(eventData);
}

// Enter and exit skip the Unused check, so they are reported even for an event already used, and
// opEvtData may be null.
void FormationNode::OnPointerEnter(Ref<engine::PointerEvent> eventData) {
    touchEvent(E_INTERACTIONTYPE::POINTER_ENTER, eventData);
}

void FormationNode::OnPointerExit(Ref<engine::PointerEvent> eventData) {
    touchEvent(E_INTERACTIONTYPE::POINTER_EXIT, eventData);
}

void FormationNode::DoOnPointerUp(Ref<engine::PointerEvent> eventData) {
    touchEvent(E_INTERACTIONTYPE::POINTER_UP, eventData);
}

void FormationNode::DoOnPointerDown(Ref<engine::PointerEvent> eventData) {
    touchEvent(E_INTERACTIONTYPE::POINTER_DOWN, eventData);
}

void FormationNode::InteractionWithSlot(Ref<engine::PointerEvent> eventData) {
    touchEvent(E_INTERACTIONTYPE::CONFIRM, eventData);
}

// Does not mark the event as used; that is left to whoever receives it.
void FormationNode::touchEvent(EventInteractionWithSlot::E_INTERACTIONTYPE evtType,
                               Ref<engine::PointerEvent> eventData) {
    EventInteractionWithSlot evt;
    evt.touchPtr = BattlePosPointer(BattleSide, Index);
    evt.opEvtData = std::move(eventData);
    evt.opType = evtType;
    Scope::GameEventService::Fire(std::move(evt));
}

}  // namespace QVClient::Battle

#include "battle/flow/formation_node.h"

#include "battle/model/unbuilt.h"
#include "engine/ui/events/ui_event.h"

namespace QVClient::Battle {

void FormationNode::InitSideInfo(int32_t battleSide, int32_t i) {
    BattleSide = battleSide;
    Index = i;
}

Ref<ZRCard> FormationNode::GetZRCard() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void FormationNode::OnDrop(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::OnPointerDown(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::OnPointerUp(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::OnPointerClick(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::OnPointerEnter(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::OnPointerExit(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::DoOnPointerUp(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::DoOnPointerDown(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::InteractionWithSlot(Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

void FormationNode::touchEvent(EventInteractionWithSlot::E_INTERACTIONTYPE, Ref<engine::PointerEvent>) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle

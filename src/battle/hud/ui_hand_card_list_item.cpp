/*
 * Answers for a hand card's slot by reading `HandCardIndex`: the free flag and the battle side
 * both come from that one value, so no copy is held here that could fall out of step. The pointer
 * and drag handlers, the start hook and the two reference getters hold only the `BATTLE_UNBUILT`
 * marker, after which the getters return null.
 */
#include "battle/hud/ui_hand_card_list_item.h"

#include "battle/model/unbuilt.h"

namespace QVClient {

void UIHandCardListItem::OnPointerDown(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

void UIHandCardListItem::OnDrag(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

void UIHandCardListItem::OnBeginDrag(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

void UIHandCardListItem::OnEndDrag(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

void UIHandCardListItem::OnInitializePotentialDrag(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

Ref<UIHandCardList> UIHandCardListItem::uiList() const {
    BATTLE_UNBUILT();
    return nullptr;
}

bool UIHandCardListItem::IsFree() const {
    return HandCardIndex.IsFree;
}

int32_t UIHandCardListItem::GetSide() const {
    return HandCardIndex.BattleSide;
}

Ref<Battle::QVOperationData> UIHandCardListItem::OperationAgency() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void UIHandCardListItem::OnStart() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient

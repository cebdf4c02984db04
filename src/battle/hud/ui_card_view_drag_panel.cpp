/*
 * Takes the begin, move and end of a drag on the card view; each handler invokes BATTLE_UNBUILT
 * and leaves the event unread.
 */
#include "battle/hud/ui_card_view_drag_panel.h"

#include "battle/model/unbuilt.h"

namespace ZR {

void UICardViewDragPanel::OnBeginDrag(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

void UICardViewDragPanel::OnDrag(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

void UICardViewDragPanel::OnEndDrag(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

}  // namespace ZR

#include "battle/hud/panel/ui_card_view_drag_panel.h"

#include <cmath>

#include "lua/facades/ui_interface.h"

namespace ZR {

namespace {

constexpr int32_t kSwipeRight = -1;
constexpr int32_t kSwipeLeft = 1;

}  // namespace

void UICardViewDragPanel::OnBeginDrag(Ref<engine::PointerEvent> eventData) {
    if (isDrag || !eventData) return;
    isDrag = true;
    startPos = eventData->position;
}

void UICardViewDragPanel::OnDrag(Ref<engine::PointerEvent> eventData) {
    if (!isDrag || flipValue != 0 || !eventData) return;
    // One fast step decides; a slow swipe, however long, does not.
    const float step = eventData->delta.x;
    if (std::abs(step) > flipThreshold) flipValue = step > 0 ? kSwipeRight : kSwipeLeft;
}

void UICardViewDragPanel::OnEndDrag(Ref<engine::PointerEvent>) {
    if (!isDrag) return;
    isDrag = false;
    if (flipValue == 0) return;
    QVClient::LuaInterface::UIInterface::SetDeckBuildCardViewDrag(flipValue == kSwipeRight ? 1 : -1);
    flipValue = 0;
}

void UICardViewDragPanel::OnDisable() {
    // A switched-off panel hears no end of the drag.
    isDrag = false;
    flipValue = 0;
}

}  // namespace ZR

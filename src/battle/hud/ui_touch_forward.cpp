/*
 * Receives pointer clicks in a handler that holds only the `BATTLE_UNBUILT` marker.
 */
#include "battle/hud/ui_touch_forward.h"

#include "battle/model/unbuilt.h"

namespace ZR {

void UITouchForward::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    BATTLE_UNBUILT();
    (void)eventData;
}

}  // namespace ZR

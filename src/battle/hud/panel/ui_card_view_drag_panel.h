// The horizontal swipe of the card viewer: a drag step that moves further than `flipThreshold` decides the flip, and
// the end of the drag tells the scripts.

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace ZR {

class UICardViewDragPanel : public Component,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler {
public:
    void OnBeginDrag(Ref<engine::PointerEvent> eventData) override;
    void OnDrag(Ref<engine::PointerEvent> eventData) override;
    void OnEndDrag(Ref<engine::PointerEvent> eventData) override;
    /// A drag cut off by the panel going away ends without a flip, so that the next one is heard.
    void OnDisable() override;

    AUTHORED float flipThreshold = 5;
    bool isDrag = false;
    /// 0 undecided, -1 a swipe to the right, 1 to the left.
    int32_t flipValue = 0;
    Vec2 startPos;
};

}  // namespace ZR

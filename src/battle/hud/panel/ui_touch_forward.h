// The layer of the battle panel that passes a click on its empty parts through to the objects below it, and tells
// the bus (event 117) when nothing took it.

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/ui/events/handlers.h"
#include "ui/windows/ui_controller.h"

namespace ZR {

class UITouchForward : public Framework::UIController, public engine::PointerClickHandler {
public:
    void OnPointerClick(Ref<engine::PointerEvent> eventData) override;

    /// Reused from click to click.
    std::vector<engine::PointerHit> mResult;
};

}  // namespace ZR

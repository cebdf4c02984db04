// Opens an item's or a card's tip once the item has been pressed for a quarter of a second, and closes it on release.
//
// One press opens at most one tip. Without `itemInfo` a press shows nothing and a release closes nothing.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace Table {
class CardsDefine;
class ItemDefine;
}  // namespace Table

namespace ZR {

class UIItemEventListener : public Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr float DELAY_TIME = 0.25f;

    void OnPointerDown(Ref<engine::PointerEvent> event) override;
    void OnPointerUp(Ref<engine::PointerEvent> event) override;
    void CloseTips();

    void OnUpdate() override;
    void OnDisable() override;

    /// Set by the scripts.
    Ref<Table::ItemDefine> itemInfo;
    int32_t count = 0;
    Ref<Table::CardsDefine> cardInfo;

    bool isPress = false;
    bool showedTips = false;
    /// Seconds pressed; -1 once the tip has opened.
    float elaspedTime = 0;
};

}  // namespace ZR

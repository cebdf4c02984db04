/*
 * Times a press in the per-frame update and drives the Lua tip panels from it. A press starts the
 * timer, the update opens the tip once the delay has passed, and both release and disabling end in
 * `CloseTips`. The two flags and `elaspedTime` carry the state between these calls.
 */
#include "ui/widgets/components/ui_item_event_listener.h"

#include "engine/time/clock.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/items.h"

namespace ZR {
namespace {

bool IsCard(const Table::ItemDefine& item) {
    return item.ItemType() == Table::ItemType::Card;
}

}  // namespace

void UIItemEventListener::OnPointerDown(Ref<engine::PointerEvent> /*event*/) {
    isPress = true;
    elaspedTime = 0;
}

void UIItemEventListener::OnPointerUp(Ref<engine::PointerEvent> /*event*/) {
    CloseTips();
}

void UIItemEventListener::OnDisable() {
    CloseTips();
}

void UIItemEventListener::OnUpdate() {
    if (!isPress || elaspedTime <= -1) return;
    elaspedTime += engine::Clock::DeltaTime();
    if (elaspedTime < DELAY_TIME || !itemInfo) return;
    const Ref<Table::ItemDefine> item = itemInfo;
    if (IsCard(*item)) {
        QVClient::QVLuaManager::ShowCardTips(item->ID());
    } else {
        QVClient::QVLuaManager::ShowItemTips(item->ID());
    }
    QVClient::QVLuaManager::TipsStartShow();
    showedTips = true;
    // The guard at the top turns away this value, so holding on does not open the tip again.
    elaspedTime = -1;
}

void UIItemEventListener::CloseTips() {
    isPress = false;
    elaspedTime = 0;
    if (!itemInfo || !showedTips) return;
    QVClient::QVLuaManager::CloseLuaUI(IsCard(*itemInfo) ? "UIPanelCardTips" : "UIPanelItemTips", true);
    showedTips = false;
    QVClient::QVLuaManager::TipsEndShow();
}

}  // namespace ZR

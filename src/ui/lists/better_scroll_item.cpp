/*
 * Shows or hides a list item as its rectangle is set or cleared, and passes new data on to
 * OnRenderer.
 */
#include "ui/lists/better_scroll_item.h"

#include "engine/scene/scene_object.h"
#include "lua/facades/ui_interface.h"
#include "ui/lists/better_scroll_rect.h"
#include "ui/windows/ui_util.h"

namespace ZR {

void BetterScrollItem::OnRenderer() {}

void BetterScrollItem::OnCreateBlueprint() {}

void BetterScrollItem::SetDRect(std::optional<DynamicRect> value) {
    // Stored before either way of showing, so DRect also holds when the first one returns early.
    mDRect = value;
    // A registered item shows and hides through its own canvas group; any other gets one.
    if (QVClient::LuaInterface::UIInterface::SetCActive(GetSceneObject()->InstanceId(), mDRect.has_value())) return;
    Framework::UIUtil::SetActive(GetSceneObject(), mDRect.has_value(), 1);
}

void BetterScrollItem::SetParentScrollRect(Ref<BetterScrollRect> list) {
    parentScrollRect = list;
}

void BetterScrollItem::SetData(std::any data) {
    if (!data.has_value()) return;
    // Stored first, so that OnRenderer can read it through GetData.
    mData = std::move(data);
    OnRenderer();
}

void BetterScrollItem::OnDestroy() {
    parentScrollRect = nullptr;
    UISubController::OnDestroy();
}

}  // namespace ZR

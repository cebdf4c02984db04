/*
 * Passes preferred sizes to the item's layout element and reports the item to the scripts through
 * two events with the same arguments: list handle, item handle, 1-based index and template type.
 * OnScrollItemUpdate stores the index that OnSnapItemFinished later sends, so a snap reports the
 * data index the item last showed.
 */
#include "ui/lists/better_scroll_v2_item.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_element.h"
#include "lua/qv_lua_manager.h"

namespace ZR {

void BetterScrollV2Item::SetPreferSize(int32_t axis, float val) {
    if (axis == 0) {
        layoutElement->SetPreferredWidth(val);
    } else if (axis == 1) {
        layoutElement->SetPreferredHeight(val);
    }
}

float BetterScrollV2Item::PreferWidth() const {
    return layoutElement->PreferredWidth();
}

float BetterScrollV2Item::PreferHeight() const {
    return layoutElement->PreferredHeight();
}

engine::Bounds BetterScrollV2Item::localBounds() const {
    const engine::Rect rect = GetUiTransform()->GetRect();
    return {Vec3(rect.Center(), 0), Vec3(rect.Size(), 0)};
}

// Looked up on the first call and kept, since snapping asks for it for every live item.
Ref<engine::UiTransform> BetterScrollV2Item::rectTrans() {
    if (!mrectTran) mrectTran = GetUiTransform();
    return mrectTran;
}

int32_t BetterScrollV2Item::ItemSceneNodeId() const {
    return GetSceneObject()->InstanceId();
}

void BetterScrollV2Item::OnScrollItemUpdate(int32_t csItemIdx, int32_t parentGoId) {
    // Stored before the event goes out, so code reached from the script already reads the new
    // index. Data index 4 is sent as 5.
    Index = csItemIdx;
    QVClient::QVLuaManager::FireEventToLuaInt("UpdateBetterScrollV2Item", parentGoId, ItemSceneNodeId(), Index + 1,
                                              BlueprintTypeInt);
}

void BetterScrollV2Item::OnSnapItemFinished(int32_t parentGoId) {
    QVClient::QVLuaManager::FireEventToLuaInt("SnapItemBetterScrollV2Item", parentGoId, ItemSceneNodeId(), Index + 1,
                                              BlueprintTypeInt);
}

void BetterScrollV2Item::OnOverlapSnapDesc() {}

void BetterScrollV2Item::OnDeOverlapSnapDesc() {}

}  // namespace ZR

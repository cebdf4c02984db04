#include "tower/ui/ui_panel_infi_map.h"

#include "core/log/unbuilt.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "tower/ui/infi_map_item_new.h"

namespace ZR {

UIPanelInfiMap::UIPanelInfiMap() = default;

void UIPanelInfiMap::SetPanelData() {
    UNBUILT();
}

void UIPanelInfiMap::OnShowUI() {
    UNBUILT();
}

void UIPanelInfiMap::OnInfiStartUI() {}

void UIPanelInfiMap::OnDisableUI() {
    UNBUILT();
}

void UIPanelInfiMap::OnReceive(Ref<Framework::GameEvent>) {
    UNBUILT();
}

void UIPanelInfiMap::DialogFinish() {
    UNBUILT();
}

void UIPanelInfiMap::CreateEnv() {
    UNBUILT();
}

void UIPanelInfiMap::OnSceneCompleted() {
    UNBUILT();
}

void UIPanelInfiMap::rerollLayout() {
    UNBUILT();
}

void UIPanelInfiMap::AddExistItem(Ref<SceneObject>) {
    UNBUILT();
}

Ref<InfiMapItemNew> UIPanelInfiMap::CreateMapItem(Ref<SceneObject>, Ref<Transform>, int32_t, bool, Ref<Transform>&) {
    UNBUILT();
    return nullptr;
}

void UIPanelInfiMap::SetStartRole(Ref<SceneObject>) {
    UNBUILT();
}

void UIPanelInfiMap::CheckBigFloorChange() {
    UNBUILT();
}

void UIPanelInfiMap::OpenHelpPanel() {
    UNBUILT();
}

}  // namespace ZR

#include "tower/ui/ui_panel_infi_tower_main.h"

#include "core/log/unbuilt.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "ui/widgets/effects/efx_curve.h"

namespace ZR {

void UIPanelInfiTowerMain::OnInitUI() {}

void UIPanelInfiTowerMain::OnStartUI() {
    UNBUILT();
}

void UIPanelInfiTowerMain::OnEnableUI() {
    UNBUILT();
}

void UIPanelInfiTowerMain::OnDisableUI() {
    UNBUILT();
}

void UIPanelInfiTowerMain::OnDestroyUI() {
    UNBUILT();
}

void UIPanelInfiTowerMain::OnUpdateUI() {}

void UIPanelInfiTowerMain::OnTitleBack() {}

void UIPanelInfiTowerMain::OnUpdate() {
    UNBUILT();
}

void UIPanelInfiTowerMain::OnReceive(Ref<Framework::GameEvent>) {
    UNBUILT();
}

void UIPanelInfiTowerMain::OnReceivePanelRefresh(Ref<ZRGE_InfiUIMSG>) {
    RefreshProcedure();
}

void UIPanelInfiTowerMain::OnPopDeckView(Ref<ZRGE_InfiUIMSG>) {}

void UIPanelInfiTowerMain::OnPopTreasure(Ref<ZRGE_InfiUIMSG>) {
    UNBUILT();
}

void UIPanelInfiTowerMain::RefreshProcedure() {}

void UIPanelInfiTowerMain::InitInfiEfx() {
    UNBUILT();
}

void UIPanelInfiTowerMain::UpdateGetEfx() {
    UNBUILT();
}

void UIPanelInfiTowerMain::TryPlayEffect() {
    UNBUILT();
}

void UIPanelInfiTowerMain::startInfiTask(Ref<ZR::EfxCurve>, Ref<engine::UiTransform>, int32_t) {
    UNBUILT();
}

bool UIPanelInfiTowerMain::closeDeckView() {
    UNBUILT();
    return true;
}

}  // namespace ZR

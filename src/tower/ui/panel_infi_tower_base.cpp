#include "tower/ui/panel_infi_tower_base.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"

namespace ZR {

void PanelInfiTowerBase::ShowUI() {
    UNBUILT();
}

void PanelInfiTowerBase::HideUI() {
    OnHideUI();
}

void PanelInfiTowerBase::OnStartUI() {
    UISubController::OnStartUI();
    OnInfiStartUI();
}

void PanelInfiTowerBase::SetPanelData() {}

void PanelInfiTowerBase::OnShowUI() {}

void PanelInfiTowerBase::OnHideUI() {}

void PanelInfiTowerBase::OnInfiStartUI() {}

}  // namespace ZR

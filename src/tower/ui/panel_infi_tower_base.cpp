/*
 * Runs the common show, hide and start steps of the tower's panels and leaves the panel's own work
 * to empty virtual hooks, so a subclass overrides just those it needs.
 */
#include "tower/ui/panel_infi_tower_base.h"

#include "engine/animation/animator.h"

namespace ZR {

void PanelInfiTowerBase::ShowUI() {
    mAnimator = GetComponent<engine::Animator>();
    if (mAnimator) mAnimator->SetTrigger("UIAnimEnter");
    OnShowUI();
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

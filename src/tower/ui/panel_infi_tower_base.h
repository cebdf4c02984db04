// The base of the tower's inner panels (entry, camp, event, map), which the scripts open inside the main tower panel.
// Showing one plays its enter animation and runs its hooks; neither showing nor hiding changes the object's activity.
//
//   class UIPanelInfiCamp : public PanelInfiTowerBase {
//       void OnShowUI() override;       // wire the buttons
//       void SetPanelData() override;   // fill from the services
//   };
//   panel->ShowUI();
//   panel->SetPanelData();

#pragma once

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Animator;
}  // namespace engine

namespace ZR {

class PanelInfiTowerBase : public Framework::UISubController {
public:
    /// Sets the animator's "UIAnimEnter" trigger when there is one, then `OnShowUI`.
    void ShowUI();
    /// `OnHideUI` alone.
    void HideUI();
    /// The window framework's own start first, then `OnInfiStartUI`.
    void OnStartUI() override;

    virtual void SetPanelData();
    virtual void OnShowUI();
    virtual void OnHideUI();
    virtual void OnInfiStartUI();

protected:
    /// The panel object's animator, looked up again at every `ShowUI`.
    Ref<engine::Animator> mAnimator;
};

}  // namespace ZR

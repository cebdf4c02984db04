// The host part of the tower's camp panel: the camp model on a render texture, the recovery text, and the leave
// button that sends the exit-stage request.
//
//   panel->ShowUI();
//   panel->SetPanelData();

#pragma once

#include "core/runtime/prelude.h"
#include "tower/ui/panel_infi_tower_base.h"

namespace engine {
class Button;
class Label;
class RawImage;
}  // namespace engine

namespace ZR {

class UIPanelInfiCamp : public PanelInfiTowerBase {
public:
    /// Wires the leave button.
    void OnShowUI() override;
    void SetPanelData() override;
    void OnDisableUI() override;

    AUTHORED Ref<engine::Button> LeaveCamp;
    AUTHORED Ref<engine::Label> lb_recover;
    AUTHORED Ref<engine::RawImage> ModelRT;

private:
    void LoadModel3DRes();
    void leaveCb();
};

}  // namespace ZR

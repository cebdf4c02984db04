#include "tower/ui/ui_panel_infi_camp.h"

#include "core/log/unbuilt.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR {

void UIPanelInfiCamp::OnShowUI() {
    UNBUILT();
}

void UIPanelInfiCamp::SetPanelData() {
    UNBUILT();
}

void UIPanelInfiCamp::OnDisableUI() {
    UNBUILT();
}

void UIPanelInfiCamp::LoadModel3DRes() {
    UNBUILT();
}

void UIPanelInfiCamp::leaveCb() {
    UNBUILT();
}

}  // namespace ZR

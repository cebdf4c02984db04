#include "tower/ui/ui_panel_infi_event.h"

#include "core/log/unbuilt.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "tables/rows/tower_map.h"
#include "tower/ui/infi_event_option.h"

namespace ZR {

void UIPanelInfiEvent::OnShowUI() {
    UNBUILT();
}

void UIPanelInfiEvent::SetPanelData() {
    UNBUILT();
}

void UIPanelInfiEvent::OnReceive(Ref<Framework::GameEvent>) {
    UNBUILT();
}

void UIPanelInfiEvent::OnDisableUI() {
    UNBUILT();
}

void UIPanelInfiEvent::OnDestroyUI() {
    UNBUILT();
}

void UIPanelInfiEvent::AddOptionItem() {
    UNBUILT();
}

void UIPanelInfiEvent::SetPanelShow(const Ref<Table::InfiEventDefine>&) {
    UNBUILT();
}

bool UIPanelInfiEvent::TrySetEvetnPicture(const Ref<Table::InfiEventDefine>&) {
    UNBUILT();
    return false;
}

void UIPanelInfiEvent::LoadModel3DRes(int32_t) {
    UNBUILT();
}

void UIPanelInfiEvent::SetAfterSelect(int32_t) {
    UNBUILT();
}

void UIPanelInfiEvent::SetLeaveBtn(std::string) {
    UNBUILT();
}

}  // namespace ZR

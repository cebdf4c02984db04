/*
 * Fills the camp panel and borrows the shared model stage while it is shown. SetPanelData requests
 * the model and sets the recovery text, and OnDisableUI empties the stage and unhooks the leave
 * button that OnShowUI hooked up. The panel does not close itself on a click; leaveCb only sends
 * the request.
 */
#include "tower/ui/ui_panel_infi_camp.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "tables/card.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/infi_camp_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/ui/qv_game_model_service.h"

namespace ZR {

void UIPanelInfiCamp::OnShowUI() {
    // Once, however often the panel is shown before it is disabled.
    if (LeaveCamp) {
        LeaveCamp->onClick -= Bind(this, &UIPanelInfiCamp::leaveCb);
        LeaveCamp->onClick += Bind(this, &UIPanelInfiCamp::leaveCb);
    }
}

void UIPanelInfiCamp::SetPanelData() {
    LoadModel3DRes();
    if (lb_recover) lb_recover->SetText(InfiCampService::Instance()->GetRecoverShowText());
}

void UIPanelInfiCamp::OnDisableUI() {
    PanelInfiTowerBase::OnDisableUI();
    QVGameModelService::Instance()->DeleteHero();
    if (LeaveCamp) LeaveCamp->onClick -= Bind(this, &UIPanelInfiCamp::leaveCb);
}

void UIPanelInfiCamp::LoadModel3DRes() {
    const Ref<Table::InfiGlobalDefine> global = ZRTable::Instance()->card()->GetInfiGlobal();
    // Without the global row no model is requested, but the caller still sets the recovery text.
    if (!global) return;
    QVGameModelService::Instance()->SetRenderTexture(ModelRT, global->CampModelInfo());
}

void UIPanelInfiCamp::leaveCb() {
    InfiProcedureService::Instance()->SendNetExitStage();
}

}  // namespace ZR

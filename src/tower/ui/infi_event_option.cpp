/*
 * Runs one option item in two modes, told apart by isLeave. SetData puts it in option mode and
 * SetLeavingString in leave mode, and each sets the button, icons and text to match.
 * OnPointerClick reads the mode to decide between returning to the map and sending the stored
 * option.
 */
#include "tower/ui/infi_event_option.h"

#include "core/app/zr_root.h"
#include "engine/object/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/interface.h"
#include "tables/rows/tower_map.h"
#include "tower/infi_procedure_service.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

constexpr float kShownAlpha = 1;

void Show(const Ref<SceneObject>& go, bool shown) {
    if (go) Framework::UIUtil::SetActive(go, shown, kShownAlpha);
}

// A missing root object counts as the debug switch being off.
bool DebugEventOptions() {
    const Ref<ZRRoot::ZRRootBehaviour> root = ZRRoot::Instance()->zrRootBehaviour;
    return root && root->DBGInfiEvtOpt;
}

}  // namespace

void InfiEventOption::OnStartUI() {
    PanelInfiTowerControl::OnStartUI();
    if (Btn) Btn->onClick += Bind(this, &InfiEventOption::OnPointerClick);
}

void InfiEventOption::SetData(Ref<InfiEventService::InfiEvtOptData> data) {
    // The mode and the data are replaced before the null check, so after null data a tap does
    // nothing, even if the item was the leave button before.
    isLeave = false;
    optData = data;
    if (!data) return;
    const bool choosable =
        InfiEventService::Instance()->CheckOptionInteractable(data) == Table::InfiEvtChkCode::SUCCESS;
    if (Btn) Btn->SetInteractable(choosable);
    Show(selectIcon, choosable);
    Show(disableIcon, !choosable);
    Show(itemMask, !choosable);
    std::string text = InfiEventService::Instance()->FormatOptionText(data->index);
    if (DebugEventOptions())
        text = engine::Format("{0}【index:{1}】【evtId:{2}】", text, data->index, data->eventOptID);
    if (lb_content) lb_content->SetText(std::move(text));
}

void InfiEventOption::SetLeavingString(std::string content) {
    isLeave = true;
    if (lb_content) lb_content->SetText(std::move(content));
    if (Btn) Btn->SetInteractable(true);
    Show(selectIcon, true);
    Show(disableIcon, false);
    Show(itemMask, false);
}

// Leaving sets the map state and clears the selected index before it asks for the refresh.
void InfiEventOption::OnPointerClick() {
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    if (isLeave) {
        procedure->SetCurProcedure(E_INFIPROCEDURE::MAP);
        InfiEventService::Instance()->SetCurSelectedIndex(-1);
        QVClient::QVLuaManager::CloseLuaUI("UIPanelInfiEvent", false);
        procedure->UIMSGRefreshProc(Table::LoadingType::None);
        return;
    }
    // The data is tested first, so SendProtection is not called for an item without an option.
    if (optData && procedure->SendProtection()) procedure->SendNetSelEvtWithPreOp(optData);
}

}  // namespace ZR

/*
 * Swaps the help window's content object and wires clicks on its trigger area to CloseThis.
 */
#include "ui/widgets/components/help_panel.h"

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/ui/events/event_trigger.h"

namespace ZR {

using QVClient::QVLog;

void HelpPanel::SetHelpPanelObj(Ref<SceneObject> panelTemplate) {
    // The field is emptied first, so a missing template leaves the window without content and
    // curPanelObj null, not pointing at the destroyed object. On the first call there is nothing
    // to destroy.
    if (const Ref<SceneObject> current = std::exchange(curPanelObj, nullptr)) current->Destroy();
    if (!panelTemplate) {
        QVLog::Error("HelpPanel: no help content to show");
        return;
    }
    curPanelObj = engine::Instantiate(panelTemplate, GetSceneObject());
}

void HelpPanel::OnStartUI() {
    UIController::OnStartUI();
    if (!triggerCtl) {
        QVLog::Error("HelpPanel: {0} has no event trigger, so a click cannot close it", GetSceneObject()->Name());
        return;
    }
    triggerCtl->Add(engine::UiEventKind::PointerClick, Bind(this, &HelpPanel::OnTriggerClick));
}

void HelpPanel::OnTriggerClick(Ref<engine::UiEvent> /*event*/) {
    CloseThis();
}

}  // namespace ZR

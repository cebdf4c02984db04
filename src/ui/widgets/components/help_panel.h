// The help window, "HelpPanel": it shows one content object at a time, and a click anywhere on its trigger area
// closes it.
//
//   auto help = Cast<HelpPanel>(UIControllerManager::Instance()->ShowUI("HelpPanel"));
//   help->SetHelpPanelObj(towerHelpTemplate);

#pragma once

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class EventTrigger;
class UiEvent;
}  // namespace engine

namespace ZR {

class HelpPanel : public Framework::UIController {
public:
    /// Replaces the content: the current object is destroyed and a copy of the template is made under the window.
    void SetHelpPanelObj(Ref<SceneObject> panelTemplate);

    /// Closes the window on a click on `triggerCtl`.
    void OnStartUI() override;

    AUTHORED Ref<engine::EventTrigger> triggerCtl;
    Ref<SceneObject> curPanelObj;

private:
    void OnTriggerClick(Ref<engine::UiEvent> event);
};

}  // namespace ZR

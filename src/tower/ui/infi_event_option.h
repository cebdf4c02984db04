// One option item of the tower event panel: the option's text, choosable or greyed by its check, or the leave button
// once the outcome shows. A tap sends the choice through the send lock; the leave button returns to the map.
//
//   item->SetData(InfiEventService::Instance()->GetOptDataByIndex(i));
//   item->SetLeavingString(leaveText);

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/color.h"
#include "tower/infi_event_service.h"
#include "tower/ui/panel_infi_tower_control.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace ZR {

class InfiEventOption : public PanelInfiTowerControl {
public:
    /// Registers `OnPointerClick` on the button.
    void OnStartUI() override;
    /// Shows one option, enabled or refused by its check code.
    void SetData(Ref<InfiEventService::InfiEvtOptData> data);
    /// Turns the item into the leave button with that text.
    void SetLeavingString(std::string content);
    void OnPointerClick();

    AUTHORED Ref<engine::Label> lb_content;
    AUTHORED Ref<engine::Button> Btn;
    /// For the scripts; the host does not use it.
    AUTHORED engine::Color InvalidColor{};
    /// Shown on a choosable item and on the leave button.
    AUTHORED Ref<SceneObject> selectIcon;
    /// Shown on a refused item.
    AUTHORED Ref<SceneObject> disableIcon;
    /// Shown on a refused item.
    AUTHORED Ref<SceneObject> itemMask;

private:
    Ref<InfiEventService::InfiEvtOptData> optData;
    bool isLeave = false;
};

}  // namespace ZR

/*
 * Hooks the button at start and sets the target's active state on each click, as `type` says.
 */
#include "ui/widgets/scene/switch_scene_node.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"

namespace ZR {

void SwitchSceneNode::OnStart() {
    // The button must be assigned before this runs, whereas `targetObj` is read at each click.
    if (button) button->onClick += Bind(this, &SwitchSceneNode::OnClose);
}

void SwitchSceneNode::OnClose() {
    if (!targetObj) return;
    switch (type) {
        case SwitchType::Close: targetObj->SetActive(false); break;
        case SwitchType::Open: targetObj->SetActive(true); break;
        case SwitchType::Switch: targetObj->SetActive(!targetObj->IsActive()); break;
    }
}

}  // namespace ZR

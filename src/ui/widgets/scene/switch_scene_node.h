// A button that closes, opens or switches another node.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace ZR {

enum class SwitchType : int32_t { Close = 0, Open = 1, Switch = 2 };

class SwitchSceneNode : public Component {
public:
    void OnStart() override;
    /// What a click does. `Switch` goes by the node's own switch, not by its state in the hierarchy.
    void OnClose();

    AUTHORED Ref<SceneObject> targetObj;
    AUTHORED Ref<engine::Button> button;
    AUTHORED SwitchType type = SwitchType::Close;
};

}  // namespace ZR

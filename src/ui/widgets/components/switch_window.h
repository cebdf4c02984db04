// A button that opens or closes one of the framework's windows by name.

#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
}

class SwitchWindow : public engine::Component {
public:
    enum class SwitchWindowType : int32_t { Open = 0, Close = 1 };

    void OnStart() override;
    void OnClick();

    AUTHORED SwitchWindowType type = SwitchWindowType::Open;
    AUTHORED std::string windowName;
    AUTHORED engine::Ref<engine::Button> btn;
};

// Open a web address: `OpenUrl` when its button is clicked, `LinkOpener` for the link clicked in its label's text.

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace engine {
class Button;
}

namespace ZR::Framework {

class OpenUrl : public Component {
public:
    void OnStart() override;
    void OnClick();

    AUTHORED std::string url;
    Ref<engine::Button> btn;
};

/// Opens the id of the link under the click, as it stands in the text.
class LinkOpener : public Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(Ref<engine::PointerEvent> eventData) override;
};

}  // namespace ZR::Framework

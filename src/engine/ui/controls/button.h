#pragma once

#include "engine/ui/controls/control.h"

namespace engine {

class Button : public Control, public PointerClickHandler, public SubmitHandler {
public:
    /// For a click, and for the submit key while it is selected.
    Delegate<void()> onClick;

    void OnPointerClick(Ref<PointerEvent> event) override;
    void OnSubmit(Ref<UiEvent> event) override;
    void OnDestroy() override;
};

}  // namespace engine

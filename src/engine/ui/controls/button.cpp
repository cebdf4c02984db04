/*
 * Calls onClick for a left click or a submit while the button is usable.
 */
#include "engine/ui/controls/button.h"

namespace engine {

void Button::OnPointerClick(Ref<PointerEvent> event) {
    if (Accepts(event)) onClick();
}

void Button::OnSubmit(Ref<UiEvent>) {
    if (IsUsable()) onClick();
}

void Button::OnDestroy() {
    onClick = nullptr;
}

}  // namespace engine

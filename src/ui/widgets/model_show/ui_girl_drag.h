// Turns the character of the character-touch screen by drags, within `range` degrees either side unless it is idle, and
// turns it back from its head and body buttons.
//
// `dragRate` is pointer pixels per degree; at 0 or below a drag turns nothing.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace ZR {

class UIGirlDrag : public Component,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    void OnCreate() override;
    void OnBeginDrag(Ref<engine::PointerEvent> event) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
    void OnHeadBtn();
    void OnBodyBtn();

    /// Set by the scripts.
    Ref<SceneObject> model;
    Ref<engine::Animator> animator;
    AUTHORED Ref<engine::Button> headBtn;
    AUTHORED Ref<engine::Button> bodyBtn;
    AUTHORED float range = 0;
    AUTHORED float dragRate = 0;
    bool canDragMax = false;
    float cacheRotation = 0;

private:
    void SetButtonsEnabled(bool enabled);
    void ResetModel();
};

}  // namespace ZR

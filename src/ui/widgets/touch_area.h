// Hands the pointer events of its rectangle to whoever listens, and does nothing else with them.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/handlers.h"

namespace engine {
class UiTransform;
}

namespace ZR::Framework {

// The handler bases are the interfaces through which the events come in, and each has one override
// and one public delegate. The seven delegate aliases name the same type, so the compiler will not
// notice a listener put on the wrong event.
class TouchArea : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public engine::BeginDragHandler,
                  public engine::EndDragHandler,
                  public engine::DragHandler,
                  public engine::PointerClickHandler,
                  public engine::PointerExitHandler {
public:
    using OnTouchAreaPointerDown = Delegate<void(Ref<engine::PointerEvent>)>;
    using OnTouchAreaPointerUp = Delegate<void(Ref<engine::PointerEvent>)>;
    using OnTouchAreaBeginDrag = Delegate<void(Ref<engine::PointerEvent>)>;
    using OnTouchAreaEndDrag = Delegate<void(Ref<engine::PointerEvent>)>;
    using OnTouchAreaDrag = Delegate<void(Ref<engine::PointerEvent>)>;
    using OnTouchAreaPointerClick = Delegate<void(Ref<engine::PointerEvent>)>;
    using OnTouchAreaPointerExit = Delegate<void(Ref<engine::PointerEvent>)>;

    void OnPointerDown(Ref<engine::PointerEvent> event) override;
    void OnPointerUp(Ref<engine::PointerEvent> event) override;
    void OnBeginDrag(Ref<engine::PointerEvent> event) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;
    void OnPointerClick(Ref<engine::PointerEvent> event) override;
    // Exit has no enter counterpart in this class, so listeners cannot learn from it when a
    // pointer comes in without a press.
    void OnPointerExit(Ref<engine::PointerEvent> event) override;

    // Method and delegate names differ only in the first letter's case: OnPointerDown receives the
    // event, onPointerDown is what it calls.
    OnTouchAreaPointerDown onPointerDown;
    OnTouchAreaPointerUp onPointerUp;
    OnTouchAreaBeginDrag onBeginDrag;
    OnTouchAreaEndDrag onEndDrag;
    OnTouchAreaDrag onDrag;
    OnTouchAreaPointerClick onPointerClick;
    OnTouchAreaPointerExit onPointerExit;
    /// Authored for the listeners; the area itself does not read it.
    AUTHORED Ref<engine::UiTransform> viewport;
};

}  // namespace ZR::Framework

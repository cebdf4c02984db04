// The kinds of events. A component receives a kind by deriving from its handler, for as long as it is enabled.
//
//   class Card : public Component, public PointerClickHandler {
//   public:
//       void OnPointerClick(Ref<PointerEvent> event) override;
//   };
//
// Any other interface of this shape is a kind as well, and `UiEvents` sends it in the same ways.

#pragma once

#include "engine/ui/events/ui_event.h"

namespace engine {

/// The pointer has come over the object, or over one below it.
struct NO_SCRIPT PointerEnterHandler {
    virtual void OnPointerEnter(Ref<PointerEvent> event) = 0;
    virtual ~PointerEnterHandler() = default;
};

struct NO_SCRIPT PointerExitHandler {
    virtual void OnPointerExit(Ref<PointerEvent> event) = 0;
    virtual ~PointerExitHandler() = default;
};

struct NO_SCRIPT PointerDownHandler {
    virtual void OnPointerDown(Ref<PointerEvent> event) = 0;
    virtual ~PointerDownHandler() = default;
};

/// Goes to the receiver of the press, wherever the pointer is; also when another object's drag takes over.
struct NO_SCRIPT PointerUpHandler {
    virtual void OnPointerUp(Ref<PointerEvent> event) = 0;
    virtual ~PointerUpHandler() = default;
};

/// A press and a release on the same receiver.
struct NO_SCRIPT PointerClickHandler {
    virtual void OnPointerClick(Ref<PointerEvent> event) = 0;
    virtual ~PointerClickHandler() = default;
};

/// A press that may become a drag. This and the drag's begin and end go to the nearest object with a `DragHandler`.
struct NO_SCRIPT PotentialDragHandler {
    virtual void OnInitializePotentialDrag(Ref<PointerEvent> event) = 0;
    virtual ~PotentialDragHandler() = default;
};

struct NO_SCRIPT BeginDragHandler {
    virtual void OnBeginDrag(Ref<PointerEvent> event) = 0;
    virtual ~BeginDragHandler() = default;
};

struct NO_SCRIPT DragHandler {
    virtual void OnDrag(Ref<PointerEvent> event) = 0;
    virtual ~DragHandler() = default;
};

struct NO_SCRIPT EndDragHandler {
    virtual void OnEndDrag(Ref<PointerEvent> event) = 0;
    virtual ~EndDragHandler() = default;
};

/// A drag has ended over the object. It comes before the dragged object's `OnEndDrag`.
struct NO_SCRIPT DropHandler {
    virtual void OnDrop(Ref<PointerEvent> event) = 0;
    virtual ~DropHandler() = default;
};

struct NO_SCRIPT ScrollHandler {
    virtual void OnScroll(Ref<PointerEvent> event) = 0;
    virtual ~ScrollHandler() = default;
};

struct NO_SCRIPT SelectHandler {
    virtual void OnSelect(Ref<UiEvent> event) = 0;
    virtual ~SelectHandler() = default;
};

struct NO_SCRIPT DeselectHandler {
    virtual void OnDeselect(Ref<UiEvent> event) = 0;
    virtual ~DeselectHandler() = default;
};

/// Each frame while it is selected. Marking the event used keeps the keys from also moving, submitting or cancelling.
struct NO_SCRIPT UpdateSelectedHandler {
    virtual void OnUpdateSelected(Ref<UiEvent> event) = 0;
    virtual ~UpdateSelectedHandler() = default;
};

struct NO_SCRIPT MoveHandler {
    virtual void OnMove(Ref<MoveEvent> event) = 0;
    virtual ~MoveHandler() = default;
};

struct NO_SCRIPT SubmitHandler {
    virtual void OnSubmit(Ref<UiEvent> event) = 0;
    virtual ~SubmitHandler() = default;
};

struct NO_SCRIPT CancelHandler {
    virtual void OnCancel(Ref<UiEvent> event) = 0;
    virtual ~CancelHandler() = default;
};

}  // namespace engine

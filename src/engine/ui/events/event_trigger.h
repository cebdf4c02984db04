/*
 * Declares a component that lets code listen to UI events by adding callbacks instead of deriving
 * from handlers. An event arrives through the handler method of its kind, and `Run` calls the
 * entries whose kind matches. The entries live in one list until they are cleared or the component
 * is destroyed; single callbacks cannot be taken out.
 */
#pragma once

#include <vector>

#include "engine/ui/events/handlers.h"

namespace engine {

/// Scripts pass these by number.
enum class UiEventKind {
    // The values are implicit and count from 0, so a kind inserted or moved here would change the
    // numbers of those after it.
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    // Arrives each frame while the object is selected, so its callbacks should be cheap.
    UpdateSelected,
    Select,
    Deselect,
    Move,
    // Number 12, sent by `OnInitializePotentialDrag`: the press that comes before `BeginDrag`, and
    // may never lead to it.
    PotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    // Number 16. A new kind goes after it, which leaves the existing numbers alone.
    Cancel,
};

/// Turns events into callbacks. It takes every kind, listened to or not, so none goes on to the objects above it.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public UpdateSelectedHandler,
                     public MoveHandler,
                     public SubmitHandler,
                     public CancelHandler {
public:
    /// Callbacks run in the order of adding. The event of a pointer's kind is a `PointerEvent`.
    void Add(UiEventKind kind, Delegate<void(Ref<UiEvent>)> callback);
    void Clear();

    void OnPointerEnter(Ref<PointerEvent> event) override;
    void OnPointerExit(Ref<PointerEvent> event) override;
    void OnPointerDown(Ref<PointerEvent> event) override;
    void OnPointerUp(Ref<PointerEvent> event) override;
    void OnPointerClick(Ref<PointerEvent> event) override;
    void OnInitializePotentialDrag(Ref<PointerEvent> event) override;
    void OnBeginDrag(Ref<PointerEvent> event) override;
    void OnDrag(Ref<PointerEvent> event) override;
    void OnEndDrag(Ref<PointerEvent> event) override;
    void OnDrop(Ref<PointerEvent> event) override;
    void OnScroll(Ref<PointerEvent> event) override;
    void OnSelect(Ref<UiEvent> event) override;
    void OnDeselect(Ref<UiEvent> event) override;
    void OnUpdateSelected(Ref<UiEvent> event) override;
    void OnMove(Ref<MoveEvent> event) override;
    void OnSubmit(Ref<UiEvent> event) override;
    void OnCancel(Ref<UiEvent> event) override;
    void OnDestroy() override;

private:
    struct Entry {
        UiEventKind kind;
        Delegate<void(Ref<UiEvent>)> callback;
    };

    // Calls the callbacks of one kind and leaves the other entries untouched.
    void Run(UiEventKind kind, const Ref<UiEvent>& event);

    // In the order of adding, with the kinds mixed; the same kind may occur many times.
    std::vector<Entry> entries;
};

}  // namespace engine

// The module for touches, the mouse and the navigation keys. `Process` is made of the protected steps, so a derived
// module can put them together in its own way.

#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/events/input_module.h"

namespace engine {

/// One button of the mouse in this frame. It may go both down and up.
struct NO_SCRIPT MouseButtonState {
    Ref<PointerEvent> event;
    bool pressed = false;
    bool released = false;
};

/// By `MouseButton`.
using MouseState = std::array<MouseButtonState, 3>;

class StandardInputModule : public InputModule {
public:
    /// Presses on one receiver count up while they are less than this many seconds apart.
    static constexpr float kMultiClickInterval = 0.3f;

    /// Remembers the mouse's position; without the focus, ends the presses and drags instead.
    void UpdateModule() override;
    void Process() override;
    /// Ends the presses and drags, leaves what the pointers are over, forgets them and clears the selection.
    void DeactivateModule() override;
    void OnDestroy() override;

    /// Lists its pointers.
    std::string ToString() const override;

protected:
    // The pointers that it keeps, by their `pointerId`.
    const std::vector<Ref<PointerEvent>>& Pointers() const { return pointers; }
    Ref<PointerEvent> FindPointer(int32_t id) const;
    /// In place of any with the same id.
    void AddPointer(Ref<PointerEvent> event);
    /// Answers whether there was one.
    bool RemovePointer(int32_t id);
    /// The one that it keeps under that id, or else a new one at this position, which it keeps from now on.
    Ref<PointerEvent> PointerFor(int32_t id, Vec2 position);

    /// Fills the hit list, and makes its first the event's current hit.
    void Raycast(Ref<PointerEvent> event);
    /// Of the latest `Raycast`.
    const std::vector<PointerHit>& Hits() const { return hits; }

    /// Sends the selected object its update and, unless that is used, a move, or else a submit or cancel.
    void ProcessSelection();
    /// Answers whether there is any touch.
    bool ProcessTouches();
    /// Presses, moves and drags with the three buttons, and scrolls.
    void ProcessMouse();
    /// The three buttons' events, brought up to date with the mouse.
    NO_SCRIPT virtual MouseState GetMousePointerEventData(int32_t id);
    NO_SCRIPT MouseButtonState StateOf(Ref<PointerEvent> event) const;

    /// A finger's press or release, or both: as below, but it also enters what it lands on and leaves it as it lifts.
    void ProcessTouchPress(Ref<PointerEvent> event, bool pressed, bool released);
    /// Deselects, sends the pointer down, counts the click and finds what may be dragged.
    void ProcessPress(Ref<PointerEvent> event);
    /// Sends the pointer up, then the click or the drop, then the end of the drag.
    void ProcessRelease(Ref<PointerEvent> event);
    /// Enters and leaves objects as the current hit changes.
    void ProcessMove(Ref<PointerEvent> event);
    /// Begins the drag once the pointer is far enough from its press, and goes on with it.
    void ProcessDrag(Ref<PointerEvent> event);
    /// Leaves and enters objects so that the pointer is over this one, which may be none.
    void MoveOver(Ref<PointerEvent> event, Ref<SceneObject> object);
    /// Clears the selection unless the object belongs to the selected one.
    void DeselectUnlessWithin(Ref<SceneObject> object, Ref<UiEvent> cause);

    Vec2 mousePosition;
    Vec2 previousMousePosition;

private:
    Ref<UiEvent> FreshEvent();
    bool SendMove(const Ref<SceneObject>& selected);
    void EndPress(const Ref<PointerEvent>& event);
    void CancelPress(const Ref<PointerEvent>& event);

    std::vector<Ref<PointerEvent>> pointers;
    std::vector<PointerHit> hits;
    Ref<UiEvent> selectionEvent;
    MoveDirection heldDirection = MoveDirection::None;
    float nextMoveTime = 0;
};

}  // namespace engine

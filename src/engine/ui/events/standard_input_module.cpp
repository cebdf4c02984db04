/*
 * Polls the input source each frame and turns it into events for scene objects: navigation for the
 * selected object first, then touches, or the mouse when there are none. Each pointer has one
 * PointerEvent that stays in `pointers` between frames and carries its press, hover and drag
 * state. A frame updates the position, casts rays for the current hit, and lets the press, hover,
 * drag and release steps work from that hit. Receivers run in the middle of these steps and may
 * disable the module or change its lists, so the loops are written to survive that.
 */
#include "engine/ui/events/standard_input_module.h"

#include <algorithm>
#include <cmath>

#include "engine/input/virtual_input.h"
#include "engine/object/list.h"
#include "engine/os/cursor.h"
#include "engine/time/clock.h"
#include "engine/ui/events/ui_events.h"

namespace engine {
namespace {

// A held arrow key moves once, waits, and then repeats.
constexpr float kMoveRepeatDelay = 0.5f;
constexpr float kMoveRepeatInterval = 0.1f;
constexpr float kMoveDeadZone = 0.6f;

constexpr Vec2 kLockedCursorPosition{-1, -1};

MoveDirection HeldDirection() {
    const Vec2 axes{VirtualInput::Axis("Horizontal"), VirtualInput::Axis("Vertical")};
    if (axes.Length() < kMoveDeadZone) return MoveDirection::None;
    if (std::abs(axes.x) > std::abs(axes.y)) return axes.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return axes.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

void StandardInputModule::UpdateModule() {
    if (GetEventSystem()->HasFocus()) {
        previousMousePosition = std::exchange(mousePosition, Source()->MousePosition());
        return;
    }
    // Receivers of the release may change the list, so the size is read again at each step, and
    // the copied Ref keeps the event alive during the call.
    for (size_t i = 0; i < pointers.size(); ++i) CancelPress(Ref(pointers[i]));
}

void StandardInputModule::Process() {
    if (!GetEventSystem()->HasFocus()) return;
    ProcessSelection();
    if (!ProcessTouches() && Source()->IsMousePresent()) ProcessMouse();
}

void StandardInputModule::DeactivateModule() {
    // The list is emptied before any receiver is called, so a change that one makes to it cannot
    // disturb this loop.
    for (const Ref<PointerEvent>& event : std::exchange(pointers, {})) {
        CancelPress(event);
        MoveOver(event, nullptr);
    }
    // SetSelected refuses and logs a call made while the selection is changing, which is possible
    // when a select or deselect receiver leads here.
    if (const Ref<UiEventSystem> system = GetComponent<UiEventSystem>(); system && !system->IsSelecting()) {
        system->SetSelected(nullptr);
    }
}

void StandardInputModule::OnDestroy() {
    // Nothing is sent here; the references are merely dropped.
    pointers.clear();
    hits.clear();
}

std::string StandardInputModule::ToString() const {
    std::string text = InputModule::ToString();
    for (const Ref<PointerEvent>& event : pointers) text += '\n' + event->ToString();
    return text;
}

Ref<PointerEvent> StandardInputModule::FindPointer(int32_t id) const {
    const auto found = std::ranges::find_if(pointers, [=](const auto& event) { return event->pointerId == id; });
    return found == pointers.end() ? nullptr : *found;
}

void StandardInputModule::AddPointer(Ref<PointerEvent> event) {
    // Removing first keeps the ids unique, which FindPointer relies on as it stops at the first
    // match.
    RemovePointer(event->pointerId);
    pointers.push_back(std::move(event));
}

bool StandardInputModule::RemovePointer(int32_t id) {
    return RemoveFirst(pointers, FindPointer(id));
}

Ref<PointerEvent> StandardInputModule::PointerFor(int32_t id, Vec2 position) {
    // A kept event still has its old position, from which the callers work out the movement. A new
    // one starts at the given position, so its first delta is zero.
    if (Ref<PointerEvent> kept = FindPointer(id)) return kept;
    const Ref<PointerEvent> made = Make<PointerEvent>(GetEventSystem());
    made->pointerId = id;
    made->position = position;
    pointers.push_back(made);
    return made;
}

void StandardInputModule::Raycast(Ref<PointerEvent> event) {
    GetEventSystem()->RaycastAll(event, hits);
    event->currentHit = hits.empty() ? PointerHit() : hits.front();
}

Ref<UiEvent> StandardInputModule::FreshEvent() {
    // One event serves the update, submit and cancel, so `used` must be cleared before each
    // sending or an earlier answer would carry over.
    if (!selectionEvent) selectionEvent = Make<UiEvent>(GetEventSystem());
    selectionEvent->used = false;
    return selectionEvent;
}

void StandardInputModule::ProcessSelection() {
    const Ref<UiEventSystem> system = GetEventSystem();
    if (!system->Selected()) return;
    const Ref<UiEvent> update = FreshEvent();
    // The selection is read again for each sending, because a receiver may have changed it. If it
    // is now empty, the sending reaches nobody.
    UiEvents::Send(system->Selected(), &UpdateSelectedHandler::OnUpdateSelected, update);
    if (update->used || !system->sendNavigationEvents || SendMove(system->Selected())) return;
    if (VirtualInput::WentDown("Submit")) UiEvents::Send(system->Selected(), &SubmitHandler::OnSubmit, FreshEvent());
    if (VirtualInput::WentDown("Cancel")) UiEvents::Send(system->Selected(), &CancelHandler::OnCancel, FreshEvent());
}

// Answers whether a receiver used the move.
bool StandardInputModule::SendMove(const Ref<SceneObject>& selected) {
    const MoveDirection direction = HeldDirection();
    // The direction is stored before the early return, so letting go records None and the next
    // push moves at once. Right held from time 10 moves at 10, then from 10.5 and from 10.6 on; a
    // change of direction does not wait.
    const bool repeats = std::exchange(heldDirection, direction) == direction;
    if (direction == MoveDirection::None || (repeats && Clock::UnscaledTime() < nextMoveTime)) return false;
    nextMoveTime = Clock::UnscaledTime() + (repeats ? kMoveRepeatInterval : kMoveRepeatDelay);

    const Ref<MoveEvent> move = Make<MoveEvent>(GetEventSystem());
    move->direction = direction;
    UiEvents::Send(selected, &MoveHandler::OnMove, move);
    return move->used;
}

bool StandardInputModule::ProcessTouches() {
    const Ref<InputSource> input = Source();
    // A receiver may disable the module, which ends the loop before the next touch.
    for (int32_t i = 0; i < input->TouchCount() && IsActiveAndEnabled(); ++i) {
        const Touch touch = input->GetTouch(i);
        if (touch.type == TouchType::Indirect) continue;
        // A touch whose beginning was not seen still counts as pressed when its id is unknown.
        const bool pressed = !FindPointer(touch.id) || touch.phase == TouchPhase::Began;
        const Ref<PointerEvent> event = PointerFor(touch.id, touch.position);
        event->used = false;
        // This must come before the position is overwritten, as it needs the one from the previous
        // frame.
        event->delta = pressed ? Vec2::Zero() : touch.position - event->position;
        event->position = touch.position;
        if (touch.phase == TouchPhase::Cancelled) {
            // With no hit, the release below finds no click or drop receiver, so a cancelled touch
            // sends the pointer up and ends its drag without clicking.
            event->currentHit = {};
        } else {
            Raycast(event);
        }

        ProcessTouchPress(event, pressed, touch.IsOver());
        if (touch.IsOver()) {
            // The event goes only after the release and the exits have used it. A later touch with
            // the same id gets a new one.
            RemovePointer(touch.id);
        } else {
            ProcessMove(event);
            ProcessDrag(event);
        }
    }
    return input->TouchCount() > 0;
}

MouseButtonState StandardInputModule::StateOf(Ref<PointerEvent> event) const {
    return {event, Source()->MouseWentDown(event->button), Source()->MouseWentUp(event->button)};
}

MouseState StandardInputModule::GetMousePointerEventData(int32_t) {
    const bool locked = Cursor::IsLocked();
    const Vec2 position = locked ? kLockedCursorPosition : Source()->MousePosition();
    MouseState state;
    for (int32_t button = 0; button < std::ssize(state); ++button) {
        // Buttons 0, 1 and 2 give the ids -1, -2 and -3, which are the constants in PointerEvent.
        const Ref<PointerEvent> event = PointerFor(PointerEvent::kLeftMouseId - button, position);
        event->used = false;
        event->button = static_cast<MouseButton>(button);
        event->delta = locked ? Vec2::Zero() : position - event->position;
        event->position = position;
        event->scrollDelta = Source()->ScrollDelta();
        // Rays are cast once, for the left button, and the others copy its hit. The left one must
        // therefore come first in the loop, with its state already stored.
        if (event->button == MouseButton::Left) {
            Raycast(event);
        } else {
            event->currentHit = state.front().event->currentHit;
            event->enterTarget = state.front().event->enterTarget;
        }
        state[button] = StateOf(event);
    }
    return state;
}

void StandardInputModule::ProcessMouse() {
    const MouseState state = GetMousePointerEventData(0);
    const Ref<PointerEvent>& left = state.front().event;
    // Only the left button's event hovers, so objects are entered and left once and not once per
    // button.
    ProcessMove(left);
    for (const auto& [event, pressed, released] : state) {
        if (!IsActiveAndEnabled()) return;
        // A button that went both ways and is now held ended one press and began the next.
        const bool releasedFirst = pressed && released && Source()->IsMouseHeld(event->button);
        if (releasedFirst) ProcessRelease(event);
        if (pressed) ProcessPress(event);
        // The last movement still belongs to the drag.
        ProcessDrag(event);
        // A button that went down and up within the frame and is no longer held was pressed above
        // and is released here, which makes a complete click.
        if (released && !releasedFirst) ProcessRelease(event);
    }
    if (left->IsScrolling()) UiEvents::SendUp(left->currentHit.object, &ScrollHandler::OnScroll, left);
}

void StandardInputModule::ProcessTouchPress(Ref<PointerEvent> event, bool pressed, bool released) {
    if (pressed) {
        // What the finger lands on is entered before it is pressed, and left only after the
        // release.
        MoveOver(event, event->currentHit.object);
        ProcessPress(event);
    }
    if (released) {
        ProcessRelease(event);
        MoveOver(event, nullptr);
    }
}

void StandardInputModule::ProcessPress(Ref<PointerEvent> event) {
    // The release of the press before may have been missed.
    CancelPress(event);
    const Ref<SceneObject> object = event->currentHit.object;
    event->eligibleForClick = true;
    event->useDragThreshold = true;
    event->delta = Vec2::Zero();
    event->pressPosition = event->position;
    event->pressHit = event->currentHit;
    // This comes before the pointer goes down, so that a receiver which selects itself in
    // OnPointerDown is not deselected again.
    DeselectUnlessWithin(object, event);

    Ref<SceneObject> target = UiEvents::SendUp(object, &PointerDownHandler::OnPointerDown, event);
    // Without a receiver for the press, the one for the click stands in, so that ProcessRelease
    // can match it.
    if (!target) target = UiEvents::Nearest<PointerClickHandler>(object);
    const float now = Clock::UnscaledTime();
    // EndPress leaves previousPressTarget alone for this comparison. Presses on one receiver at
    // 1.0, 1.2 and 1.4 count 1, 2 and 3; one at 1.8 starts again at 1, because the gap is measured
    // from the latest press.
    const bool again = target == event->previousPressTarget && now - event->clickTime < kMultiClickInterval;
    event->clickCount = again ? event->clickCount + 1 : 1;
    event->clickTime = now;
    event->pressTarget = event->previousPressTarget = target;
    event->rawPressTarget = object;

    event->dragTarget = UiEvents::Nearest<DragHandler>(object);
    // Sent at the press, before any movement, so a receiver can still clear useDragThreshold for
    // this press.
    UiEvents::Send(event->dragTarget, &PotentialDragHandler::OnInitializePotentialDrag, event);
}

void StandardInputModule::ProcessRelease(Ref<PointerEvent> event) {
    const Ref<SceneObject> object = event->currentHit.object;
    UiEvents::Send(event->pressTarget, &PointerUpHandler::OnPointerUp, event);
    // A click needs the press receiver to be the nearest click receiver under the release. If a
    // child took the press and only its parent handles clicks, there is no click.
    if (event->eligibleForClick && event->pressTarget == UiEvents::Nearest<PointerClickHandler>(object)) {
        UiEvents::Send(event->pressTarget, &PointerClickHandler::OnPointerClick, event);
    } else if (event->dragging && event->dragTarget) {
        UiEvents::SendUp(object, &DropHandler::OnDrop, event);
    }
    EndPress(event);
}

// A release without click or drop. On an event that has no press or drag it sends nothing.
void StandardInputModule::CancelPress(const Ref<PointerEvent>& event) {
    UiEvents::Send(event->pressTarget, &PointerUpHandler::OnPointerUp, event);
    EndPress(event);
}

void StandardInputModule::EndPress(const Ref<PointerEvent>& event) {
    event->eligibleForClick = false;
    event->pressTarget = event->rawPressTarget = nullptr;
    // `dragging` and dragTarget are cleared only after the sending, so the receiver still sees the
    // drag that it ends.
    if (event->dragging) UiEvents::Send(event->dragTarget, &EndDragHandler::OnEndDrag, event);
    event->dragging = false;
    event->dragTarget = nullptr;
}

void StandardInputModule::ProcessMove(Ref<PointerEvent> event) {
    // While the cursor is locked, the pointer leaves everything that it was over.
    MoveOver(event, Cursor::IsLocked() ? nullptr : event->currentHit.object);
}

void StandardInputModule::ProcessDrag(Ref<PointerEvent> event) {
    if (!event->IsMoving() || !event->dragTarget || Cursor::IsLocked()) return;
    if (!event->dragging) {
        const float threshold = event->useDragThreshold ? GetEventSystem()->dragThreshold : 0;
        // Both sides are squared, which saves a root. With a threshold of 10 and a press at (100,
        // 100), moving to (106, 107) gives 85 and waits, while (106, 108) gives 100 and begins the
        // drag.
        if ((event->position - event->pressPosition).SquaredLength() < threshold * threshold) return;
        UiEvents::Send(event->dragTarget, &BeginDragHandler::OnBeginDrag, event);
        event->dragging = true;
    }
    // When the drag belongs to another object than the press, such as a list around a button, the
    // pressed object is released and loses its click. On later frames pressTarget is already null,
    // so nothing is sent twice.
    if (event->pressTarget != event->dragTarget) {
        UiEvents::Send(event->pressTarget, &PointerUpHandler::OnPointerUp, event);
        event->eligibleForClick = false;
        event->pressTarget = event->rawPressTarget = nullptr;
    }
    UiEvents::Send(event->dragTarget, &DragHandler::OnDrag, event);
}

// Both go from the innermost object outwards. A receiver may change the list, so each step looks at it afresh.
void StandardInputModule::MoveOver(Ref<PointerEvent> event, Ref<SceneObject> object) {
    if (!object) object = nullptr;
    std::vector<Ref<SceneObject>>& hovered = event->hovered;
    // An entered object stays if the new one lies within it. Going from an icon in a button to a
    // label beside that button leaves the icon and the button, but not the panel around them all.
    const auto isLeft = [&](const Ref<SceneObject>& entered) { return !object || !object->IsWithin(entered); };
    for (auto left = hovered.end(); (left = std::ranges::find_if(hovered, isLeft)) != hovered.end();) {
        const Ref<SceneObject> gone = *left;
        // Removed before the sending, so that a nested call cannot send the same exit again. The
        // copy above is needed because erasing invalidates the iterator.
        hovered.erase(left);
        UiEvents::Send(gone, &PointerExitHandler::OnPointerExit, event);
    }

    event->enterTarget = object;
    size_t place = 0;
    for (Ref<SceneObject> entered = object; entered; entered = entered->Parent()) {
        if (Contains(hovered, entered)) continue;
        // `place` counts the insertions, so new objects go in front of the kept ancestors,
        // innermost first. The minimum keeps the index valid if a receiver has shortened the list.
        hovered.insert(hovered.begin() + std::min(place++, hovered.size()), entered);
        UiEvents::Send(entered, &PointerEnterHandler::OnPointerEnter, event);
    }
}

void StandardInputModule::DeselectUnlessWithin(Ref<SceneObject> object, Ref<UiEvent> cause) {
    const Ref<UiEventSystem> system = GetEventSystem();
    // A press on a child of the selected object keeps the selection, and a press on nothing clears
    // it. Selecting something new is left to the receivers.
    if (UiEvents::Nearest<SelectHandler>(object) != system->Selected()) system->SetSelected(nullptr, cause);
}

}  // namespace engine

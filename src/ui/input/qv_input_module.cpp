/*
 * Turns the touches of a frame, or the mouse when there are none, into UI events. Process asks
 * _processCheck first and then picks by touch count between the mouse, the two-finger gesture and
 * single pointers. A finger's record is found by its id or taken from a pool, brought up to date
 * and raycast, and then goes through press, release, move and drag. The record carries position,
 * press target and drag target from one frame to the next, so it has to stay tracked until the
 * finger lifts; only then does it go back to its pool.
 */
#include "ui/input/qv_input_module.h"

#include <algorithm>

#include "core/log/qv_log.h"
#include "engine/os/cursor.h"
#include "engine/time/clock.h"
#include "engine/ui/events/ui_events.h"
#include "ui/input/qv_touch_input.h"
#include "ui/input/two_fingers_events.h"

namespace QVClient::CustomInput {

using engine::MouseButton;
using engine::PointerEvent;
using engine::Touch;
using engine::TouchPhase;
using engine::UiEvents;

namespace {

constexpr Vec2 kLockedCursorPosition{-1, -1};

}  // namespace

QVInputModule::QVInputModule() {
    // The delegate lives in the module it captures, so a strong reference would form a cycle and
    // keep the module alive for good. When the module is gone, the record is made without an event
    // system.
    createFunc = [module = Weak<QVInputModule>(this)]() -> Ref<QVPointerEventData> {
        return Make<QVPointerEventData>(module.Lock() ? module.Lock()->GetEventSystem() : nullptr);
    };
    // A factory of its own, because each record type has its own pool and GetObj casts what it
    // gets to that type.
    twofingers_createFunc = [module = Weak<QVInputModule>(this)]() -> Ref<QVPointerEventData> {
        return Make<TwoFingersPointerData>(module.Lock() ? module.Lock()->GetEventSystem() : nullptr);
    };
}

void QVInputModule::Process() {
    if (!_processCheck()) return;
    const int32_t count = customInput() ? customInput()->GetUniformInputCount() : Source()->TouchCount();
    if (count < 1) {
        // Without this the mouse of a desktop would never reach the UI.
        if (Source()->IsMousePresent()) ProcessMouse();
        return;
    }
    // The answer is not needed here: when the fingers are on different objects, the call has
    // already processed each of them as a single pointer.
    if (count == 2 && Enable2FingersGesture) {
        ProcessTouchEvents_TwoFingers();
        return;
    }
    if (!ProcessTouchEvents() && Source()->IsMousePresent()) ProcessMouse();
}

bool QVInputModule::_processCheck() {
    if (!GetEventSystem()->HasFocus() && ShouldIgnoreEventsOnNoFocus()) return false;
    // Runs before any pointer work, and on frames without a touch as well.
    ProcessSelection();
    return true;
}

int32_t QVInputModule::TouchCount() const {
    return Source()->TouchCount();
}

Touch QVInputModule::TouchAt(int32_t index) const {
    return customInput() ? customInput()->GetUniformTouchInfo(index) : Source()->GetTouch(index);
}

void QVInputModule::DeactivateModule() {
    ClearSelection();
}

void QVInputModule::UpdateModule() {
    if (GetEventSystem()->HasFocus() || !ShouldIgnoreEventsOnNoFocus()) {
        previousMousePosition = std::exchange(mousePosition, Source()->MousePosition());
        return;
    }
    // A receiver that was told of the start of a move gets its end here, since no release will be
    // processed without the focus. The event goes out before the record returns to its pool.
    if (const Ref<TwoFingersPointerData> data = mCurTwoFingersData; data && data->dragTarget && data->dragging) {
        UiEvents::Send(data->dragTarget, QVExecuteEvents::TwoFingersMovingEndHandler(), data);
    }
    RemovePointerData_TwoFingers();
}

Ref<QVTouchInput> QVInputModule::customInput() const {
    return Cast<QVTouchInput>(Source());
}

Ref<SceneObject> QVInputModule::GetSingleFingerRayCastResult(int32_t index) const {
    int32_t counted = 0;
    // Hits without an object are not counted. With the hits A, none, B, index 2 gives B and index
    // 3 gives nothing; index 0 matches nothing either, as the count is raised before it is
    // compared.
    for (const engine::PointerHit& hit : Hits()) {
        if (hit.object && ++counted == index) return hit.object;
    }
    return nullptr;
}

bool QVInputModule::GetQVPointerData(int32_t id, Ref<QVPointerEventData>& data, bool create) {
    data = Cast<QVPointerEventData>(FindPointer(id));
    // False has two meanings, found and not found, so a caller that passes create as false must
    // test data itself.
    if (data || !create) return false;
    data = PointerDataPool::GetObj<QVPointerEventData>(createFunc);
    data->pointerId = id;
    AddPointer(data);
    return true;
}

Ref<QVPointerEventData> QVInputModule::GetTouchQVPointerEventData(const Touch& touch, bool& pressed, bool& released) {
    Ref<QVPointerEventData> record;
    const bool created = GetQVPointerData(touch.id, record, true);
    record->RecordTouchInfo(touch);
    record->used = false;

    // A finger seen for the first time counts as pressed even if its Began phase was missed. If
    // that first phase is already an end, pressed and released are both true in one frame.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.IsOver();
    if (created) record->position = touch.position;
    // Must come before the position is overwritten. A finger going from (100, 200) to (104, 203)
    // gets a delta of (4, 3); a press gets zero, so an old position cannot show up as movement.
    record->delta = pressed ? Vec2::Zero() : touch.position - record->position;
    record->position = touch.position;
    record->button = MouseButton::Left;

    // The hit list keeps this touch's hits until the next raycast, for the click that passes through.
    if (touch.phase == TouchPhase::Cancelled) {
        // A cancelled touch points at nothing, so whatever reads currentHit afterwards finds no
        // object under it.
        record->currentHit = {};
    } else {
        Raycast(record);
    }
    return record;
}

void QVInputModule::processSinglePointer(Ref<QVPointerEventData> record, bool pressed, bool released) {
    // Press and release go through one call, so a tap that begins and ends in the same frame is
    // still handled whole.
    ProcessTouchPress(record, pressed, released);
    if (released) {
        // A released record is back in the pool after this and may be handed to another finger, so
        // it must not be moved or dragged any more.
        RemovePointerData(record);
        return;
    }
    ProcessMove(record);
    ProcessDragWrapper(record);
}

void QVInputModule::ProcessDragWrapper(Ref<QVPointerEventData> record) {
    if (record->IsMoving() && !engine::Cursor::IsLocked() && record->dragTarget) _doSingleFingerDrag(record);
}

void QVInputModule::_doSingleFingerDrag(Ref<QVPointerEventData> record) {
    const float threshold = static_cast<float>(GetEventSystem()->dragThreshold);
    // Begin is sent once, when the threshold is reached, and the same frame goes on to send the
    // first OnDrag.
    if (!record->dragging &&
        ShouldStartDrag(record->pressPosition, record->position, threshold, record->useDragThreshold)) {
        UiEvents::Send(record->dragTarget, &engine::BeginDragHandler::OnBeginDrag, record);
        record->dragging = true;
    }
    if (!record->dragging) return;
    // The drag may belong to another object than the press, as when a button inside a scrolling
    // list is pressed and the list takes the drag. The button then gets its up event now and loses
    // the click; if one object has both roles, its press stays.
    if (record->pressTarget != record->dragTarget) {
        UiEvents::Send(record->pressTarget, &engine::PointerUpHandler::OnPointerUp, record);
        record->eligibleForClick = false;
        record->pressTarget = record->rawPressTarget = nullptr;
    }
    UiEvents::Send(record->dragTarget, &engine::DragHandler::OnDrag, record);
}

bool QVInputModule::ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold, bool useDragThreshold) {
    // Compares squares, which spares a square root. With a threshold of 10, a move of (6, 8) gives
    // 100 against 100 and starts the drag, while (6, 7) gives 85 and does not.
    return !useDragThreshold || (pressPos - currentPos).SquaredLength() >= threshold * threshold;
}

void QVInputModule::RemovePointerData(Ref<PointerEvent> record) {
    // The record leaves the tracked pointers before it enters the pool; otherwise it could be
    // handed out again while still found under its old id. If it was not tracked, it is not given
    // back here.
    if (!RemovePointer(record->pointerId)) {
        QVLog::Error("RemovePointerData Failed id : {0}", record->pointerId);
        return;
    }
    if (const Ref<QVPointerEventData> pooled = Cast<QVPointerEventData>(record)) {
        pooled->ReturnToPool();
    } else {
        QVLog::Info("RemovePointerData PointerEventData ReturnToPool Failed！ DataType : {0}",
                    record->GetType().FullName());
    }
}

void QVInputModule::ClearSelection() {
    // A copy, because RemovePointer changes the tracked pointers during the loop.
    const std::vector<Ref<PointerEvent>> records = Pointers();
    for (const Ref<PointerEvent>& record : records) {
        MoveOver(record, nullptr);
        RemovePointer(record->pointerId);
        if (const Ref<QVPointerEventData> pooled = Cast<QVPointerEventData>(record)) {
            pooled->ReturnToPool();
        } else {
            QVLog::Info("ClearSelection PointerEventData ReturnToPool Failed！ DataType : {0}",
                        record->GetType().FullName());
        }
    }
    // The selection is left alone while the event system is in the middle of changing it.
    if (const Ref<engine::UiEventSystem> system = GetComponent<engine::UiEventSystem>();
        system && !system->IsSelecting()) {
        system->SetSelected(nullptr);
    }
}

bool QVInputModule::ShouldIgnoreEventsOnNoFocus() {
#if defined(__ANDROID__)
    // With false, _processCheck lets each frame through and UpdateModule keeps a running gesture
    // when the focus is lost.
    return false;
#else
    return true;
#endif
}

bool QVInputModule::ProcessTouchEvents() {
    // With three touches and a limit of 2, the third is left out. The loop also stops as soon as a
    // handler called for an earlier touch disables the module.
    const int32_t count = std::min(TouchCount(), MaxMultiInputCnt);
    for (int32_t i = 0; i < count && IsActiveAndEnabled(); ++i) {
        const Touch touch = TouchAt(i);
        if (touch.type == engine::TouchType::Indirect) continue;
        bool pressed = false;
        bool released = false;
        const Ref<QVPointerEventData> record = GetTouchQVPointerEventData(touch, pressed, released);
        processSinglePointer(record, pressed, released);
    }
    // Indirect touches count here although the loop skips them, so they too keep the mouse from
    // being processed.
    return TouchCount() > 0;
}

engine::MouseState QVInputModule::GetMousePointerEventData(int32_t) {
    Ref<QVPointerEventData> left;
    const Vec2 mouse = Source()->MousePosition();
    // A new record starts at the mouse, so its first delta is zero and not the whole distance from
    // the origin.
    if (GetQVPointerData(PointerEvent::kLeftMouseId, left, true)) left->position = mouse;
    left->used = false;
    if (engine::Cursor::IsLocked()) {
        left->position = kLockedCursorPosition;
        left->delta = Vec2::Zero();
    } else {
        left->delta = mouse - left->position;
        left->position = mouse;
    }
    left->scrollDelta = Source()->ScrollDelta();
    left->button = MouseButton::Left;
    Raycast(left);

    m_MouseState[0] = StateOf(left);
    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        // Each button has its own record, and so its own press and drag. The ids run downwards
        // from the left button's by the value of the button, which is also its slot in
        // m_MouseState.
        const int32_t id = PointerEvent::kLeftMouseId - static_cast<int32_t>(button);
        const Ref<PointerEvent> record = PointerFor(id, left->position);
        record->used = false;
        // The other buttons normally share the left record's position and hit, so one raycast
        // serves all three.
        if (!SoloLeftButton) {
            record->position = left->position;
            record->delta = left->delta;
            record->scrollDelta = left->scrollDelta;
            record->currentHit = left->currentHit;
            record->enterTarget = left->enterTarget;
        }
        record->button = button;
        m_MouseState[static_cast<size_t>(button)] = StateOf(record);
    }
    return m_MouseState;
}

}  // namespace QVClient::CustomInput

/*
 * Treats two touches on one object as a single pointer at their midpoint. Both fingers first get
 * their own records updated and raycast, then are joined in mCurTwoFingersData, which lives from
 * frame to frame until the gesture is removed. If they hit the same object, press, drag and
 * release events go out for the pair; if not, each finger is processed as a single pointer. Press
 * has to run before drag, because it sets the target and the start position that the drag relies
 * on.
 */
#include "core/log/qv_log.h"
#include "engine/time/clock.h"
#include "engine/ui/events/ui_events.h"
#include "ui/input/qv_input_module.h"
#include "ui/input/two_fingers_events.h"

namespace QVClient::CustomInput {

using engine::Touch;
using engine::TouchPhase;
using engine::UiEvents;

bool QVInputModule::ProcessTouchEvents_TwoFingers() {
    if (TouchCount() != 2) return false;
    const Touch a = TouchAt(0);
    const Touch b = TouchAt(1);
    // Leaves before any record is touched, so an indirect touch changes no state.
    if (a.type == engine::TouchType::Indirect || b.type == engine::TouchType::Indirect) return false;

    bool pressed = false;
    bool released = false;
    // False here means that both fingers have already been processed singly, so nothing may
    // process them again this frame.
    if (!GetTouchPointerEventData_TwoFingers(a, b, pressed, released)) return false;
    ProcessTouchPress_TwoFingers(pressed, released);
    if (!released) {
        ProcessDrag_TwoFingers();
        return true;
    }
    // One lifted finger ends the gesture for both. The finger still down keeps its own record and
    // can go on as a single pointer without a new press.
    RemovePointerData_TwoFingers();
    // A finger that lifts now would otherwise keep its record, and with it a press or drag that never ends.
    for (const Touch& touch : {a, b}) {
        if (touch.IsOver()) ReleaseLiftedFinger(touch);
    }
    return true;
}

// As the single pointer's release, but the gesture had the finger: no click and no drop.
void QVInputModule::ReleaseLiftedFinger(const Touch& touch) {
    Ref<QVPointerEventData> record;
    // Looks the record up without creating one: a finger that is not tracked has nothing to
    // release.
    GetQVPointerData(touch.id, record, false);
    if (!record) return;
    // The finger may have pressed or dragged an object alone before the second one came down, and
    // that object still waits for its up and end events. They are sent before the targets are
    // cleared.
    UiEvents::Send(record->pressTarget, &engine::PointerUpHandler::OnPointerUp, record);
    record->eligibleForClick = false;
    record->pressTarget = record->rawPressTarget = nullptr;
    if (record->dragging) UiEvents::Send(record->dragTarget, &engine::EndDragHandler::OnEndDrag, record);
    record->dragging = false;
    record->dragTarget = nullptr;
    MoveOver(record, nullptr);
    RemovePointerData(record);
}

bool QVInputModule::GetTouchPointerEventData_TwoFingers(const Touch& a, const Touch& b, bool& pressed, bool& released) {
    bool aPressed = false;
    bool aReleased = false;
    bool bPressed = false;
    bool bReleased = false;
    const Ref<QVPointerEventData> recordA = GetTouchQVPointerEventData(a, aPressed, aReleased);
    const Ref<QVPointerEventData> recordB = GetTouchQVPointerEventData(b, bPressed, bReleased);
    // Either finger is enough for both flags. When a second finger joins one that has long been
    // down, the gesture counts as pressed in that frame.
    pressed = aPressed || bPressed;
    released = aReleased || bReleased;

    const Ref<TwoFingersPointerData> data = GetTwoFingersPointerData(recordA, recordB);
    // Fingers at (100, 100) and (300, 200) give the midpoint (200, 150).
    const Vec2 middle = (a.position + b.position) * 0.5f;
    if (pressed) {
        // A press starts the measuring afresh, since the midpoint jumps when a finger joins and
        // the jump is no movement.
        data->delta = Vec2::Zero();
        data->InitStartPosition(recordA, recordB);
    } else {
        data->delta = middle - data->position;
    }
    data->position = middle;

    const Ref<SceneObject> hitA = recordA->currentHit.object;
    // Two fingers over nothing have equal, empty hits, so hitA is tested as well to keep them from
    // passing as together.
    const bool together = a.phase != TouchPhase::Cancelled && b.phase != TouchPhase::Cancelled && hitA &&
                          hitA == recordB->currentHit.object;
    if (together) {
        data->currentHit = recordA->currentHit;
        return true;
    }
    // The records are already updated and raycast for this frame, so only the press, move and drag
    // steps are left to do.
    processSinglePointer(recordA, aPressed, aReleased);
    processSinglePointer(recordB, bPressed, bReleased);
    return false;
}

Ref<TwoFingersPointerData> QVInputModule::GetTwoFingersPointerData(Ref<QVPointerEventData> a,
                                                                   Ref<QVPointerEventData> b) {
    // The gesture's record is kept in this member and not under a pointer id, so it is given back
    // through RemovePointerData_TwoFingers and not through RemovePointerData.
    if (!mCurTwoFingersData) mCurTwoFingersData = PointerDataPool::GetObj<TwoFingersPointerData>(twofingers_createFunc);
    mCurTwoFingersData->UpdateSinglePointerDelta(std::move(a), std::move(b));
    return mCurTwoFingersData;
}

void QVInputModule::ProcessTouchPress_TwoFingers(bool pressed, bool released) {
    const Ref<TwoFingersPointerData> data = mCurTwoFingersData;
    if (!data) return;
    const Ref<SceneObject> hit = data->currentHit.object;
    if (pressed) {
        data->eligibleForClick = true;
        data->delta = Vec2::Zero();
        data->dragging = false;
        data->useDragThreshold = true;
        data->pressPosition = data->position;
        data->pressHit = data->currentHit;

        Ref<SceneObject> target = UiEvents::SendUp(hit, QVExecuteEvents::TwoFingersPointerDownHandler(), data);
        // If no object takes the down event, the nearest one that handles the click becomes the
        // press target, so a component with only a click handler still gets its click.
        if (!target) target = UiEvents::Nearest<ITwoFingersPointerClick>(hit);
        const float now = engine::Clock::UnscaledTime();
        if (target == data->previousPressTarget) {
            data->clickCount = now - data->clickTime < kMultiClickInterval ? data->clickCount + 1 : 1;
        } else {
            data->clickCount = 1;
        }
        data->pressTarget = data->previousPressTarget = target;
        data->rawPressTarget = hit;
        data->clickTime = now;
        // Looked up apart from the press target, so the move can belong to a parent of the pressed
        // object.
        data->dragTarget = UiEvents::Nearest<ITwoFingersMoving>(hit);
    }
    if (!released) return;
    UiEvents::Send(data->pressTarget, QVExecuteEvents::TwoFingersPointerUpHandler(), data);
    // A click needs the fingers to be still over the object that was pressed, and no move of
    // another object to have taken over since.
    if (data->eligibleForClick && data->pressTarget == UiEvents::Nearest<ITwoFingersPointerClick>(hit)) {
        UiEvents::Send(data->pressTarget, QVExecuteEvents::TwoFingersPointerClickHandler(), data);
    }
    data->eligibleForClick = false;
    data->pressTarget = data->rawPressTarget = nullptr;
    // The end is sent only if a start was, which keeps the two paired for the receiver.
    if (data->dragTarget && data->dragging) {
        UiEvents::Send(data->dragTarget, QVExecuteEvents::TwoFingersMovingEndHandler(), data);
    }
    data->dragging = false;
    data->dragTarget = nullptr;
}

void QVInputModule::ProcessDrag_TwoFingers() {
    const Ref<TwoFingersPointerData> data = mCurTwoFingersData;
    if (!data || !data->IsMoving() || !data->dragTarget) return;
    // The distance is that of the midpoint. With a threshold of 3, one finger moving 4 pixels
    // while the other rests shifts it by 2 and starts nothing; 6 pixels shift it by 3 and start
    // the move.
    if (!data->dragging && ShouldStartDrag(data->pressPosition, data->position,
                                           static_cast<float>(PixelTwoFingersDragThreshold), data->useDragThreshold)) {
        UiEvents::Send(data->dragTarget, QVExecuteEvents::TwoFingersMovingStartHandler(), data);
        data->dragging = true;
    }
    if (!data->dragging) return;
    // When another object takes the move, the pressed one gets its up event at once and can no
    // longer be clicked.
    if (data->pressTarget != data->dragTarget) {
        UiEvents::Send(data->pressTarget, QVExecuteEvents::TwoFingersPointerUpHandler(), data);
        data->eligibleForClick = false;
        data->pressTarget = data->rawPressTarget = nullptr;
    }
    UiEvents::Send(data->dragTarget, QVExecuteEvents::TwoFingersMovingHandler(), data);
}

void QVInputModule::RemovePointerData_TwoFingers() {
    if (!mCurTwoFingersData) return;
    // The member is emptied before the record goes back, so it does not point at a record that the
    // pool may hand out again.
    std::exchange(mCurTwoFingersData, nullptr)->ReturnToPool();
}

}  // namespace QVClient::CustomInput

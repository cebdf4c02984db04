/*
 * Passes one-finger events to TriggerEvent, which reports them unless the trigger is exclusive and
 * its ExclusiveTriggerValid refuses. Drag and swipe kinds hear the same callbacks and give
 * opposite answers from IfSwipeOrDrag, so exclusive ones split gestures between them, while one
 * that is not exclusive reports both. The long press alone runs a clock: a press arms it, OnUpdate
 * counts, and release, movement or disabling disarms it.
 */
#include "ui/triggers/qv_ui_pointer_triggers.h"

#include "engine/time/clock.h"
#include "ui/input/qv_pointer_event_data.h"

namespace QVClient {

using CustomInput::QVPointerEventData;

void QVUIEventPointerDown::OnPointerDown(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

void QVUIEventPointerUp::OnPointerUp(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

void QVUIEventPointerPress::OnPointerDown(Ref<engine::PointerEvent> event) {
    mEventData = event;
    startPress = true;
    elaspedTime = 0;
}

void QVUIEventPointerPress::OnPointerUp(Ref<engine::PointerEvent>) {
    startPress = false;
}

void QVUIEventPointerPress::OnUpdate() {
    // Movement cancels the press for good: only a new OnPointerDown arms it again, so holding
    // still afterwards reports nothing.
    if (!mEventData || mEventData->IsMoving()) {
        startPress = false;
        return;
    }
    if (!startPress) return;
    elaspedTime += engine::Clock::DeltaTime();
    if (elaspedTime < kPressSeconds) return;
    // Disarmed before the report, so one press reports at most once, however long it is held. With
    // updates 0.125 s apart the time reads 0.125, 0.25, 0.375, and the third update reports.
    startPress = false;
    TriggerEvent(mEventData);
}

void QVUIEventPointerPress::OnDisable() {
    startPress = false;
}

bool QVUIEventBeginDrag::ExclusiveTriggerValid(Ref<QVPointerEventData> data) {
    return !data->IfSwipeOrDrag();
}

void QVUIEventBeginDrag::OnBeginDrag(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

bool QVUIEventDrag::ExclusiveTriggerValid(Ref<QVPointerEventData> data) {
    return !data->IfSwipeOrDrag();
}

void QVUIEventDrag::OnDrag(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

bool QVUIEventEndDrag::ExclusiveTriggerValid(Ref<QVPointerEventData> data) {
    return !data->IfSwipeOrDrag();
}

void QVUIEventEndDrag::OnEndDrag(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

bool QVUIEventBeginSwipe::ExclusiveTriggerValid(Ref<QVPointerEventData> data) {
    return data->IfSwipeOrDrag();
}

void QVUIEventBeginSwipe::OnBeginDrag(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

bool QVUIEventSwipe::ExclusiveTriggerValid(Ref<QVPointerEventData> data) {
    return data->IfSwipeOrDrag();
}

void QVUIEventSwipe::OnDrag(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

bool QVUIEventSwipeEnd::ExclusiveTriggerValid(Ref<QVPointerEventData> data) {
    return data->IfSwipeOrDrag();
}

void QVUIEventSwipeEnd::OnEndDrag(Ref<engine::PointerEvent> event) {
    TriggerEvent(event);
}

}  // namespace QVClient

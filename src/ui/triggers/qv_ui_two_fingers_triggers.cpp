/*
 * Forwards the pair's events to TriggerEvent. Both pinch kinds listen to the same moves, and the
 * gesture check that tells them apart counts only for an exclusive trigger; one that is not
 * exclusive reports moves in either direction. The press, release and click kinds keep the base's
 * check.
 */
#include "ui/triggers/qv_ui_two_fingers_triggers.h"

namespace QVClient {

using CustomInput::TwoFingersPointerData;
using Gesture = TwoFingersPointerData::E_GESTURE;

bool QVUIEventPinchIn::ExclusiveTwoFingersTriggerValid(Ref<TwoFingersPointerData> data) {
    return data->GetGesture() == Gesture::PINCH_IN;
}

void QVUIEventPinchIn::OnTwoFingersMoving(Ref<TwoFingersPointerData> data) {
    TriggerEvent(data);
}

bool QVUIEventPinchOut::ExclusiveTwoFingersTriggerValid(Ref<TwoFingersPointerData> data) {
    return data->GetGesture() == Gesture::PINCH_OUT;
}

void QVUIEventPinchOut::OnTwoFingersMoving(Ref<TwoFingersPointerData> data) {
    TriggerEvent(data);
}

bool QVUIEventPinchEnd::ExclusiveTwoFingersTriggerValid(Ref<TwoFingersPointerData>) {
    // The end is taken whatever gesture the record holds, so it serves a pinch in either
    // direction.
    return true;
}

void QVUIEventPinchEnd::OnTwoFingersMovingEnd(Ref<TwoFingersPointerData> data) {
    TriggerEvent(data);
}

void QVUIEventTwoFingersPointerDown::OnTowFingersPointerDown(Ref<TwoFingersPointerData> data) {
    TriggerEvent(data);
}

void QVUIEventTwoFingersPointerUp::OnTowFingersPointerUp(Ref<TwoFingersPointerData> data) {
    TriggerEvent(data);
}

void QVUIEventTwoFingersPointerClick::OnTowFingersPointerClick(Ref<TwoFingersPointerData> data) {
    TriggerEvent(data);
}

}  // namespace QVClient

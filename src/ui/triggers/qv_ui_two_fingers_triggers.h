// The triggers of two-finger gestures: the press, release and click of the pair, and its pinches.

#pragma once

#include "ui/input/two_fingers_events.h"
#include "ui/triggers/qv_ui_event_trigger_base.h"

namespace QVClient {

/// Takes the moves that bring the fingers together.
class QVUIEventPinchIn : public QVUIEventTwoFingersTriggerBase, public CustomInput::ITwoFingersMoving {
public:
    bool ExclusiveTwoFingersTriggerValid(Ref<CustomInput::TwoFingersPointerData> data) override;
    void OnTwoFingersMoving(Ref<CustomInput::TwoFingersPointerData> data) override;
};

/// Takes the moves that spread the fingers.
class QVUIEventPinchOut : public QVUIEventTwoFingersTriggerBase, public CustomInput::ITwoFingersMoving {
public:
    bool ExclusiveTwoFingersTriggerValid(Ref<CustomInput::TwoFingersPointerData> data) override;
    void OnTwoFingersMoving(Ref<CustomInput::TwoFingersPointerData> data) override;
};

/// Reached only on an object that also takes pinches.
class QVUIEventPinchEnd : public QVUIEventTwoFingersTriggerBase, public CustomInput::ITwoFingersMovingEnd {
public:
    bool ExclusiveTwoFingersTriggerValid(Ref<CustomInput::TwoFingersPointerData> data) override;
    void OnTwoFingersMovingEnd(Ref<CustomInput::TwoFingersPointerData> data) override;
};

class QVUIEventTwoFingersPointerDown : public QVUIEventTwoFingersTriggerBase, public CustomInput::ITwoFingersPointDown {
public:
    void OnTowFingersPointerDown(Ref<CustomInput::TwoFingersPointerData> data) override;
};

class QVUIEventTwoFingersPointerUp : public QVUIEventTwoFingersTriggerBase, public CustomInput::ITwoFingersPointUp {
public:
    void OnTowFingersPointerUp(Ref<CustomInput::TwoFingersPointerData> data) override;
};

class QVUIEventTwoFingersPointerClick : public QVUIEventTwoFingersTriggerBase,
                                        public CustomInput::ITwoFingersPointerClick {
public:
    void OnTowFingersPointerClick(Ref<CustomInput::TwoFingersPointerData> data) override;
};

}  // namespace QVClient

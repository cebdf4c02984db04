// Triggers tell the Lua screens what the player does with a UI object. The Lua facade adds one of a kind to an object,
// registers it and hands its id to Lua; from then on each event of that kind that the trigger accepts is reported as
// "TriggerUIOpEvents" with the id and a play-sound flag.
//
//   Ref<QVUIEventClickTrigger> click = object->GetOrAddComponent<QVUIEventClickTrigger>();
//   click->SetClickLimit(2);                                        // a double click
//   int32_t id = click->RegisterOperationEventInfo(0, false, 1);

#pragma once

#include "core/runtime/prelude.h"
#include "engine/ui/events/ui_event.h"
#include "ui/qv_ui_release.h"

namespace QVClient {

namespace CustomInput {
class QVPointerEventData;
class TwoFingersPointerData;
}  // namespace CustomInput

class QVUIEventTriggerBase : public engine::Component, public IQVUIRelease {
public:
    /// Forgets the registration; the exclusive flag and the pass-through count stay.
    void Clear() override;
    /// Whether an exclusive trigger takes this event.
    virtual bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data);
    /// Takes the trigger's own instance id as its id, and answers with it.
    virtual int32_t RegisterOperationEventInfo(float actionTh, bool exclusive, int32_t passEvtCnt);

    /// Reports the event, unless the trigger is exclusive and its kind refuses it.
    void TriggerEvent(Ref<engine::PointerEvent> data);
    void doTriggerEvent(Ref<engine::PointerEvent> data);
    void rawTriggerEvent(int32_t ifPlaySound);

    /// The pointer record of the latest report. A finger's record is handed to another finger once it lifts.
    Ref<engine::PointerEvent> OpEventData() const { return mEventData; }

    /// Seconds of unscaled time that must pass between two actions of a click trigger.
    float ActionTh = 0;
    float mLastActionTime = 0;
    bool mTriggerExclusivly = false;
    /// Hits 2 up to this number of the latest raycast also get a click.
    int32_t mPassEvtCnt = 0;
    int32_t mOpInsId = 0;

protected:
    Ref<engine::PointerEvent> mEventData;
};

/// The base of the triggers of two-finger events, which take only the gesture's record.
class QVUIEventTwoFingersTriggerBase : public QVUIEventTriggerBase {
public:
    bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data) override;
    virtual bool ExclusiveTwoFingersTriggerValid(Ref<CustomInput::TwoFingersPointerData> data);
};

/// The base of the triggers that report the value changes of a widget.
class QVUITesselComTrigger : public QVUIEventTriggerBase {
public:
    /// Binds the widget and registers the trigger, whose id it answers with.
    int32_t RegisterTesselComEventInfo(Ref<engine::Component> component, float actionTh);
    /// Also lets go of the widget.
    void Clear() override;

    Ref<engine::Component> tesselCom;

protected:
    virtual void _doOnRegister(float actionTh) = 0;
    virtual void _doOnUnRegister() = 0;
};

}  // namespace QVClient

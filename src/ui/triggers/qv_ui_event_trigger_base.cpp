/*
 * Carries a UI event from a trigger component to the scripts. Registration takes the component's
 * instance id as the operation id; a later event passes the virtual validators if the trigger is
 * exclusive, is kept in `mEventData`, and is reported to Lua by that id.
 */
#include "ui/triggers/qv_ui_event_trigger_base.h"

#include "core/log/qv_log.h"
#include "lua/facades/ui_interface.h"
#include "ui/input/two_fingers_pointer_data.h"

namespace QVClient {

using CustomInput::QVPointerEventData;
using CustomInput::TwoFingersPointerData;

// `mTriggerExclusivly` and `mPassEvtCnt` keep their values here until the next
// RegisterOperationEventInfo overwrites them.
void QVUIEventTriggerBase::Clear() {
    ActionTh = 0;
    mLastActionTime = 0;
    mOpInsId = 0;
    mEventData = nullptr;
}

bool QVUIEventTriggerBase::ExclusiveTriggerValid(Ref<QVPointerEventData>) {
    if (mTriggerExclusivly) QVLog::Error("Please Override ExclusiveTriggerValid : {0}", GetType().FullName());
    return true;
}

int32_t QVUIEventTriggerBase::RegisterOperationEventInfo(float actionTh, bool exclusive, int32_t passEvtCnt) {
    mOpInsId = InstanceId();
    mTriggerExclusivly = exclusive;
    // The click trigger hands a click to raycast results 2 up to this count, so 1 passes nothing
    // on and 3 reaches at most two objects.
    mPassEvtCnt = passEvtCnt;
    ActionTh = actionTh;
    return mOpInsId;
}

void QVUIEventTriggerBase::TriggerEvent(Ref<engine::PointerEvent> data) {
    if (!mTriggerExclusivly) {
        doTriggerEvent(data);
        return;
    }
    const Ref<QVPointerEventData> pointer = Cast<QVPointerEventData>(data);
    if (!pointer) {
        QVLog::Error("Process Exclusively Failed!! Invalid PointerType!! {0}", GetType().FullName());
        return;
    }
    if (ExclusiveTriggerValid(pointer)) doTriggerEvent(data);
}

void QVUIEventTriggerBase::doTriggerEvent(Ref<engine::PointerEvent> data) {
    // Stored first, since the call to Lua carries only the id and the sound flag.
    mEventData = std::move(data);
    rawTriggerEvent(1);
}

void QVUIEventTriggerBase::rawTriggerEvent(int32_t ifPlaySound) {
    LuaInterface::UIInterface::TriggerUIEvent(mOpInsId, ifPlaySound);
}

bool QVUIEventTwoFingersTriggerBase::ExclusiveTriggerValid(Ref<QVPointerEventData> data) {
    if (const Ref<TwoFingersPointerData> pair = Cast<TwoFingersPointerData>(data)) {
        return ExclusiveTwoFingersTriggerValid(pair);
    }
    QVLog::Error("ExclusiveTriggerValid Invalid Two FingersData : {0}", GetType().FullName());
    return false;
}

bool QVUIEventTwoFingersTriggerBase::ExclusiveTwoFingersTriggerValid(Ref<TwoFingersPointerData>) {
    if (mTriggerExclusivly) QVLog::Error("Please Override ExclusiveTwoFingersTriggerValid : {0}", GetType().FullName());
    return true;
}

int32_t QVUITesselComTrigger::RegisterTesselComEventInfo(Ref<engine::Component> component, float actionTh) {
    // Set before `_doOnRegister` so that the hook can use it; `mOpInsId` is assigned only
    // afterwards.
    tesselCom = std::move(component);
    _doOnRegister(actionTh);
    return RegisterOperationEventInfo(actionTh, false, 1);
}

void QVUITesselComTrigger::Clear() {
    QVUIEventTriggerBase::Clear();
    // The hook runs while `tesselCom` is still held, but after the base has zeroed `mOpInsId`.
    _doOnUnRegister();
    tesselCom = nullptr;
}

}  // namespace QVClient

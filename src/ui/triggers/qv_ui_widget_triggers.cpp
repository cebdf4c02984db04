/*
 * Reports the value changes of a bound toggle or drop-down through rawTriggerEvent. Registration
 * subscribes callOnValueChanged and notes the widget in `heard`; release or a new registration
 * unsubscribes from it. The setters store a sound flag before they change the widget, and the
 * callback uses it up and puts it back to 1.
 */
#include "ui/triggers/qv_ui_widget_triggers.h"

#include "core/log/qv_log.h"

namespace QVClient {

// A widget bound again, or another widget bound in its place, is heard once: each trigger listens to one widget.
void QVUIEventToggle::StopListening() {
    // Works on `heard` because tesselCom may already name the next widget. The reference is weak,
    // so a widget that is gone needs no unsubscribing.
    if (const Ref<engine::Toggle> toggle = heard.Lock())
        toggle->onValueChanged -= Bind(this, &QVUIEventToggle::callOnValueChanged);
    heard = nullptr;
}

void QVUIEventToggle::_doOnRegister(float) {
    StopListening();
    mIfPlaySound = 1;
    if (const Ref<engine::Toggle> toggle = toggleCom()) {
        // Switched off before subscribing, so that this reset is not reported.
        toggle->SetIsOn(false);
        toggle->onValueChanged += Bind(this, &QVUIEventToggle::callOnValueChanged);
        heard = toggle;
    }
    dynamicRegisterToggleGroup = false;
}

void QVUIEventToggle::_doOnUnRegister() {
    mIfPlaySound = 1;
    // Must come before the toggle is switched off below, or that change would be reported. A
    // toggle without a group keeps its state.
    StopListening();
    if (const Ref<engine::Toggle> toggle = toggleCom()) {
        if (const Ref<engine::ToggleGroup> group = toggle->Group()) {
            toggle->SetGroup(nullptr);
            toggle->SetIsOn(false);
            // A toggle that was authored in its group goes back to it, switched off.
            if (!dynamicRegisterToggleGroup) toggle->SetGroup(group);
        }
    }
    dynamicRegisterToggleGroup = false;
}

void QVUIEventToggle::RegisterToggleGroup(Ref<engine::ToggleGroup> group) {
    if (const Ref<engine::Toggle> toggle = toggleCom()) {
        toggle->SetGroup(std::move(group));
    } else {
        QVLog::Error("RegisterToggleGroup Failed!!! ToggleCom is null");
    }
    // Registration clears this flag, so the group has to be given after the widget is bound.
    dynamicRegisterToggleGroup = true;
}

void QVUIEventToggle::SetToggle(bool isToggled, int32_t playSound) {
    mIfPlaySound = playSound;
    if (const Ref<engine::Toggle> toggle = toggleCom()) toggle->SetIsOn(isToggled);
}

void QVUIEventToggle::callOnValueChanged(bool on) {
    // Only switching on can sound: SetToggle(true, 0) reports 0, and the next time the player
    // switches it on the report carries 1.
    rawTriggerEvent(on && mIfPlaySound > 0 ? 1 : 0);
    mIfPlaySound = 1;
}

void QVUIEventTmpDropDown::StopListening() {
    if (const Ref<engine::DropDown> dropDown = heard.Lock()) {
        dropDown->onValueChanged -= Bind(this, &QVUIEventTmpDropDown::callOnValueChanged);
    }
    heard = nullptr;
}

void QVUIEventTmpDropDown::_doOnRegister(float) {
    StopListening();
    mIfPlaySound = 1;
    if (const Ref<engine::DropDown> dropDown = dropDownCom()) {
        // Unlike the toggle, the drop-down keeps the value it had when bound.
        dropDown->onValueChanged += Bind(this, &QVUIEventTmpDropDown::callOnValueChanged);
        heard = dropDown;
    }
}

void QVUIEventTmpDropDown::_doOnUnRegister() {
    mIfPlaySound = 1;
    StopListening();
}

void QVUIEventTmpDropDown::SetTmpDropdownValue(int32_t value, int32_t playSound) {
    mIfPlaySound = playSound;
    if (const Ref<engine::DropDown> dropDown = dropDownCom()) dropDown->SetValue(value);
}

void QVUIEventTmpDropDown::callOnValueChanged(int32_t) {
    rawTriggerEvent(mIfPlaySound > 0 ? 1 : 0);
    mIfPlaySound = 1;
}

}  // namespace QVClient

// The triggers of a toggle's and a drop-down's value changes. A change made by code can carry its own sound flag for
// the one report that it causes.

#pragma once

#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/toggle.h"
#include "ui/triggers/qv_ui_event_trigger_base.h"

namespace QVClient {

class QVUIEventToggle : public QVUITesselComTrigger {
public:
    /// Takes the toggle into the group for as long as it is bound.
    void RegisterToggleGroup(Ref<engine::ToggleGroup> group);
    /// Switches the toggle; a change reports with `playSound` as its flag.
    void SetToggle(bool isToggled, int32_t playSound);
    void callOnValueChanged(bool on);

    Ref<engine::Toggle> toggleCom() const { return Cast<engine::Toggle>(tesselCom); }

    int32_t mIfPlaySound = 1;
    /// The toggle was put into its group at run time, and leaves it when released.
    bool dynamicRegisterToggleGroup = false;

protected:
    void _doOnRegister(float actionTh) override;
    void _doOnUnRegister() override;

private:
    void StopListening();

    Weak<engine::Toggle> heard;
};

class QVUIEventTmpDropDown : public QVUITesselComTrigger {
public:
    /// Chooses the value; a change reports with `playSound` as its flag.
    void SetTmpDropdownValue(int32_t value, int32_t playSound);
    void callOnValueChanged(int32_t index);

    Ref<engine::DropDown> dropDownCom() const { return Cast<engine::DropDown>(tesselCom); }

    int32_t mIfPlaySound = 1;

protected:
    void _doOnRegister(float actionTh) override;
    void _doOnUnRegister() override;

private:
    void StopListening();

    Weak<engine::DropDown> heard;
};

}  // namespace QVClient

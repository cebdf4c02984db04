/*
 * Switches toggles on and off and keeps the toggles of a group exclusive. Clicks, submits and both
 * setters end in `Switch`, which writes the value, lets the group correct it or switch the others
 * off, fades the check mark and calls the listeners last. A toggle joins its group's member list
 * when enabled and leaves it when disabled, so a disabled toggle neither counts as on nor is
 * switched off by the others.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/object/list.h"

namespace engine {
namespace {

constexpr float kCheckMarkFadeSeconds = 0.1f;

}  // namespace

void Toggle::SetIsOn(bool value) {
    Switch(value, true);
}

void Toggle::SetIsOnSilently(bool value) {
    Switch(value, false);
}

void Toggle::Switch(bool value, bool notify) {
    if (!Change(isOn, value)) return;
    // A listener may drop the last other reference to this toggle; this one lasts until the method
    // returns.
    const Ref<Toggle> keep = this;
    if (const Ref<ToggleGroup> own = Group(); own && own->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The only one that is on stays so, and says so again: pressing the current tab still reaches its listeners.
        if (!own->allowSwitchOff && !own->AnyOn()) isOn = true;
        if (isOn) own->SwitchOthersOff(this, notify);
    }
    ShowCheckMark(kCheckMarkFadeSeconds);
    if (notify) onValueChanged(isOn);
}

void Toggle::SetCheckMark(Ref<Graphic> value) {
    checkMark = std::move(value);
    ShowCheckMark(0);
}

void Toggle::ShowCheckMark(float seconds) {
    if (checkMark) checkMark->CrossFadeAlpha(isOn ? 1 : 0, seconds, true);
}

Ref<ToggleGroup> Toggle::Group() const {
    return group ? group.Lock() : nullptr;
}

void Toggle::SetGroup(Ref<ToggleGroup> value) {
    // Must come before the assignment, since the old group's list is reached through the field.
    LeaveGroup();
    group = value;
    if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::JoinGroup() {
    const Ref<ToggleGroup> own = Group();
    if (!own) return;
    own->members.emplace_back(this);
    // A toggle that arrives switched on wins over the one already on, whose listeners are told.
    if (isOn && own->IsActiveAndEnabled()) own->SwitchOthersOff(this, true);
}

void Toggle::LeaveGroup() {
    if (group) RemoveFirst(group->members, this);
}

void Toggle::OnPointerClick(Ref<PointerEvent> event) {
    if (Accepts(event)) SetIsOn(!isOn);
}

void Toggle::OnSubmit(Ref<UiEvent>) {
    if (IsUsable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    ShowCheckMark(0);
    JoinGroup();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Control::OnDisable();
}

void Toggle::OnDestroy() {
    onValueChanged = nullptr;
}

void Toggle::OnFieldsChanged() {
    Control::OnFieldsChanged();
    ShowCheckMark(0);
}

bool ToggleGroup::AnyOn() const {
    return !TogglesOn().empty();
}

std::vector<Ref<Toggle>> ToggleGroup::TogglesOn() const {
    std::vector<Ref<Toggle>> on;
    for (const Weak<Toggle>& member : members) {
        if (member && member->IsOn()) on.push_back(member.Lock());
    }
    return on;
}

void ToggleGroup::SwitchAllOff() {
    SwitchOthersOff(nullptr, true);
}

void ToggleGroup::SwitchOthersOff(const Toggle* kept, bool notify) {
    // `TogglesOn` builds a separate list, so a listener that enables, disables or regroups toggles
    // does not disturb this loop.
    for (const Ref<Toggle>& other : TogglesOn()) {
        // An earlier listener may have switched it already.
        if (other == kept || !std::exchange(other->isOn, false)) continue;
        other->ShowCheckMark(kCheckMarkFadeSeconds);
        if (notify) other->onValueChanged(false);
    }
}

}  // namespace engine

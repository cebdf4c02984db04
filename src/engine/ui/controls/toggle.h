#pragma once

#include <vector>

#include "engine/ui/controls/control.h"

namespace engine {

class ToggleGroup;

/// A switch with a check mark. In a group, switching one on switches the others off.
class Toggle : public Control, public PointerClickHandler, public SubmitHandler {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    /// The others of its group are switched silently too.
    void SetIsOnSilently(bool value);

    /// Faded in while it is on.
    Ref<Graphic> CheckMark() const { return checkMark; }
    void SetCheckMark(Ref<Graphic> value);
    Ref<ToggleGroup> Group() const;
    void SetGroup(Ref<ToggleGroup> value);

    /// Called inside whatever changes the value, code included, and after the rest of its group has been switched off.
    Delegate<void(bool)> onValueChanged;

    void OnPointerClick(Ref<PointerEvent> event) override;
    void OnSubmit(Ref<UiEvent> event) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFieldsChanged() override;

private:
    friend class ToggleGroup;

    void Switch(bool value, bool notify);
    void JoinGroup();
    void LeaveGroup();
    void ShowCheckMark(float seconds);

    AUTHORED bool isOn = false;
    AUTHORED Ref<Graphic> checkMark;
    AUTHORED Weak<ToggleGroup> group;
};

/// Keeps at most one of its enabled toggles on, for as long as it is enabled itself.
class ToggleGroup : public Component {
public:
    /// Whether the toggle that is on may be switched off, leaving none.
    AUTHORED bool allowSwitchOff = false;

    bool AnyOn() const;
    std::vector<Ref<Toggle>> TogglesOn() const;
    /// Works whether or not switching off is allowed.
    void SwitchAllOff();

private:
    friend class Toggle;

    void SwitchOthersOff(const Toggle* kept, bool notify);

    std::vector<Weak<Toggle>> members;
};

}  // namespace engine

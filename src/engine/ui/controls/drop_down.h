// One choice among several texts. A click opens their list over everything else.
//
// The list is a copy of a template, an inactive object below the drop-down that holds one item: a toggle with a label
// on it or below it. The item is repeated downwards inside its parent, which may be a scroll view's content.

#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/label.h"

namespace engine {

class Canvas;
class Toggle;

class DropDown : public Control, public PointerClickHandler, public SubmitHandler {
public:
    std::vector<std::string> Options() const { return options; }
    /// The value is kept within them, silently. An open list closes.
    void SetOptions(std::vector<std::string> texts);
    void AddOption(std::string text);
    /// The value becomes 0, silently.
    void ClearOptions();

    /// The place of the chosen option; 0 without options.
    int32_t Value() const { return value; }
    /// Clamped to the options.
    void SetValue(int32_t index);
    void SetValueSilently(int32_t index);

    /// Shows the chosen option.
    Ref<Label> Caption() const { return caption; }
    void SetCaption(Ref<Label> label);
    Ref<UiTransform> ListTemplate() const { return listTemplate; }
    void SetListTemplate(Ref<UiTransform> rect);

    bool IsOpen() const { return static_cast<bool>(list); }
    /// Below it, or above if there is room only there. Without a usable template it logs an error.
    void Open();
    void Close();
    /// Whether Escape in this frame belongs to a list: one is open, or Escape has closed one in this frame. Whatever
    /// else answers Escape leaves it alone then.
    static bool TakesEscape();

    /// Called inside whatever changes the value, code included.
    Delegate<void(int32_t)> onValueChanged;

    void OnPointerClick(Ref<PointerEvent> event) override;
    void OnSubmit(Ref<UiEvent> event) override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFieldsChanged() override;

private:
    void FillList(const Ref<Toggle>& pattern);
    void KeepListOn(const Ref<Canvas>& root);
    void ScrollToItem(const Ref<Toggle>& item);
    void MakeBlocker(const Ref<Canvas>& canvas);
    /// Closes the list for the user, who may go on with the keys from the drop-down.
    void Dismiss();

    AUTHORED std::vector<std::string> options;
    AUTHORED int32_t value = 0;
    AUTHORED Ref<Label> caption;
    AUTHORED Ref<UiTransform> listTemplate;

    Ref<SceneObject> list;
    /// Takes the clicks beside the list.
    Ref<SceneObject> blocker;
    std::vector<Ref<Toggle>> items;
};

}  // namespace engine

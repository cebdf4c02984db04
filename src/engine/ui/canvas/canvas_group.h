#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

/// Fades, locks or lets the pointer through everything on its object and below it. Groups within groups combine.
class CanvasGroup : public UiComponent {
public:
    /// Whether no group around the object forbids using its controls.
    static bool AllowsInteraction(Ref<SceneObject> object);
    /// Whether no group around the object lets the pointer through.
    static bool AllowsRaycasts(Ref<SceneObject> object);

    /// From 0 to 1. What is faded out completely costs no drawing, but is still hit by the pointer.
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;

private:
    static bool AllAgree(Ref<SceneObject> object, bool CanvasGroup::* flag);
    void TellControls();

    AUTHORED float alpha = 1;
    AUTHORED bool interactable = true;
    AUTHORED bool blocksRaycasts = true;
    AUTHORED bool ignoreParentGroups = false;

    bool toldInteractable = true;
};

}  // namespace engine

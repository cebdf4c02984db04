/*
 * Answers whether an object may be used or hit by combining the groups on it and above it, and
 * tells the controls below when the answer may have changed. Answers are worked out anew at each
 * call. `toldInteractable` holds the value last passed on, so that `OnFieldsChanged` can tell a
 * real change from an animated alpha.
 */
#include "engine/ui/canvas/canvas_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/control.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(Ref<SceneObject> object) {
    return AllAgree(std::move(object), &CanvasGroup::interactable);
}

bool CanvasGroup::AllowsRaycasts(Ref<SceneObject> object) {
    return AllAgree(std::move(object), &CanvasGroup::blocksRaycasts);
}

// One refusal is enough, and no groups at all means yes. A disabled group is skipped whole, so its
// `ignoreParentGroups` does not stop the walk either.
bool CanvasGroup::AllAgree(Ref<SceneObject> object, bool CanvasGroup::* flag) {
    for (; object; object = object->Parent()) {
        const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled() || group->IsUnloading()) continue;
        if (!(*group.*flag)) return false;
        // Comes after the group's own flag, which therefore still counts.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void CanvasGroup::SetAlpha(float value) {
    alpha = Math::Clamp01(value);
}

void CanvasGroup::SetInteractable(bool value) {
    if (Change(interactable, value)) TellControls();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycasts = value;
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (Change(ignoreParentGroups, value)) TellControls();
}

void CanvasGroup::OnEnable() {
    Canvas::MarkTreeChanged(*this);
    // A group with neither setting leaves every answer as it was, so the search for controls is
    // spared.
    if (!interactable || ignoreParentGroups) TellControls();
}

void CanvasGroup::OnDisable() {
    Canvas::MarkTreeChanged(*this);
    if (!interactable || ignoreParentGroups) TellControls();
}

// An animated alpha comes here every frame, and is no news to the controls.
void CanvasGroup::OnFieldsChanged() {
    if (toldInteractable != interactable) TellControls();
}

void CanvasGroup::TellControls() {
    toldInteractable = interactable;
    const Ref<SceneObject> object = GetSceneObject();
    if (!object || !object->IsActiveInHierarchy()) return;
    for (const Ref<Control>& control : object->GetComponentsInChildren<Control>()) control->ShowState();
}

}  // namespace engine

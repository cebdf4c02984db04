/*
 * Holds sizes set by hand and offers them to the layout at a higher priority than the default. A
 * change to any of them, or turning the element on or off, marks the layout that depends on the
 * object.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/scene/scene_object.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    if (Change(ignoreLayout, value)) MarkDirty();
}

void LayoutElement::SetMinWidth(float value) {
    if (Change(minWidth, value)) MarkDirty();
}

void LayoutElement::SetPreferredWidth(float value) {
    if (Change(preferredWidth, value)) MarkDirty();
}

void LayoutElement::SetFlexibleWidth(float value) {
    if (Change(flexibleWidth, value)) MarkDirty();
}

void LayoutElement::SetMinHeight(float value) {
    if (Change(minHeight, value)) MarkDirty();
}

void LayoutElement::SetPreferredHeight(float value) {
    if (Change(preferredHeight, value)) MarkDirty();
}

void LayoutElement::SetFlexibleHeight(float value) {
    if (Change(flexibleHeight, value)) MarkDirty();
}

void LayoutElement::OnEnable() {
    MarkDirty();
}

void LayoutElement::OnDisable() {
    MarkDirty();
}

void LayoutElement::OnFieldsChanged() {
    MarkDirty();
}

void LayoutElement::MarkDirty() {
    const Ref<SceneObject> object = GetSceneObject();
    // Asks whether the object is active, not whether this component is enabled: after the element
    // is disabled, the layout must still run again without its sizes.
    if (object && object->IsActiveInHierarchy()) Layout::MarkDirty(GetUiTransform());
}

}  // namespace engine

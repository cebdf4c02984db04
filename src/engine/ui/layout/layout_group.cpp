/*
 * Provides what arranging components share: the list of children that take part, the alignment
 * arithmetic and the marking of the layout when something changes. The list is collected in the
 * horizontal calculation and then serves all later steps of the rebuild, so that calculation has
 * to run first.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_element.h"

namespace engine {

void LayoutGroup::SetPadding(Insets value) {
    if (Change(padding, value)) MarkDirty();
}

void LayoutGroup::SetChildAlignment(Alignment value) {
    if (Change(childAlignment, value)) MarkDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    driven.Clear();
    layoutChildren.clear();
    for (const Ref<SceneObject>& child : GetSceneObject()->Children()) {
        Ref<UiTransform> rect = Cast<UiTransform>(child->GetTransform());
        if (!rect || !child->IsActiveInHierarchy()) continue;
        const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
        // A disabled element has no say, so its child takes part even if it is set to ignore
        // layout.
        if (!element || !element->Enabled() || !element->IgnoreLayout()) layoutChildren.push_back(std::move(rect));
    }
}

float LayoutGroup::AlignmentAlong(int32_t axis) const {
    const auto place = static_cast<int32_t>(childAlignment);
    // The alignments form rows of three: `MiddleRight` is 5, so 5 % 3 = 2 gives 1 across and 5 / 3
    // = 1 gives 0.5 down.
    return (axis == 0 ? place % 3 : place / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int32_t axis, float extent) const {
    // With a width of 300, padding of 10 on both sides and a block of 200, 80 are spare; centred,
    // the block starts at 10 + 40 = 50. The spare room is negative if the block is too large.
    const float spare = GetUiTransform()->Size()[axis] - padding.Along(axis) - extent;
    return (axis == 0 ? padding.left : padding.top) + spare * AlignmentAlong(axis);
}

void LayoutGroup::PlaceChild(Ref<UiTransform> child, int32_t axis, float position, float size) {
    if (!child) return;
    driven.Add(this, child);
    child->PlaceFromEdge(axis, position, size);
}

void LayoutGroup::MarkDirty() {
    if (IsActiveAndEnabled()) Layout::MarkDirty(GetUiTransform());
}

void LayoutGroup::OnDisable() {
    driven.Clear();
    const Ref<SceneObject> object = GetSceneObject();
    if (!object->IsActiveInHierarchy()) return;
    // What was part of this layout is now on its own, or lacks it.
    Layout::MarkDirty(GetUiTransform());
    // Children may have layouts of their own, which were reached through this group until now and
    // have to be queued by themselves.
    for (const Ref<SceneObject>& child : object->Children())
        Layout::MarkDirty(Cast<UiTransform>(child->GetTransform()));
}

void LayoutGroup::OnEnable() {
    MarkDirty();
}

void LayoutGroup::OnChildrenChanged() {
    MarkDirty();
}

void LayoutGroup::OnFieldsChanged() {
    MarkDirty();
}

void LayoutGroup::OnRectChanged() {
    MarkDirty();
}

}  // namespace engine

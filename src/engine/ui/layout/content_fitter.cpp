/*
 * Resizes its own rectangle to the minimum or preferred size that the sources on the same object
 * have calculated, chosen separately for width and height.
 */
#include "engine/ui/layout/content_fitter.h"

namespace engine {

void ContentFitter::SetHorizontalFit(FitMode value) {
    if (Change(horizontalFit, value)) MarkDirty();
}

void ContentFitter::SetVerticalFit(FitMode value) {
    if (Change(verticalFit, value)) MarkDirty();
}

void ContentFitter::SetLayoutHorizontal() {
    // The horizontal step comes first in a rebuild, so the record starts afresh here; clearing it
    // in the vertical step would lose this entry.
    driven.Clear();
    Fit(0, horizontalFit);
}

void ContentFitter::SetLayoutVertical() {
    Fit(1, verticalFit);
}

void ContentFitter::Fit(int32_t axis, FitMode fit) {
    if (fit == FitMode::None) return;
    const Ref<UiTransform> rect = GetUiTransform();
    const LayoutSizes sizes = Layout::SizesOf(rect, axis);
    driven.Add(this, rect);
    rect->SetSizeAlong(axis, fit == FitMode::Min ? sizes.min : sizes.preferred);
}

void ContentFitter::MarkDirty() {
    if (IsActiveAndEnabled()) Layout::MarkDirty(GetUiTransform());
}

void ContentFitter::OnDisable() {
    driven.Clear();
}

void ContentFitter::OnEnable() {
    MarkDirty();
}

void ContentFitter::OnFieldsChanged() {
    MarkDirty();
}

void ContentFitter::OnRectChanged() {
    // The resizing done in `Fit` does not queue the layout again, as `Layout::MarkDirty` passes
    // over a root that is running.
    MarkDirty();
}

}  // namespace engine

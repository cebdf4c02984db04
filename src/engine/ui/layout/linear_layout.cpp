/*
 * Measures a line of children and then places them, one axis at a time. Measuring adds sizes up
 * along the line, takes the largest across it, and stores the result with `SetTotal`.
 * `ArrangeAlong` reads that total back to decide how far each child grows, so an axis has to be
 * measured before it is arranged. Both passes ask `ChildSizes` for a child's sizes, which keeps
 * them in agreement.
 */
#include "engine/ui/layout/linear_layout.h"

#include <algorithm>

namespace engine {

void LinearLayout::SetSpacing(float value) {
    if (Change(spacing, value)) MarkDirty();
}

void LinearLayout::SetControlsSize(bool width, bool height) {
    controlWidth = width;
    controlHeight = height;
    MarkDirty();
}

void LinearLayout::SetExpands(bool width, bool height) {
    expandWidth = width;
    expandHeight = height;
    MarkDirty();
}

void LinearLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Measure(0);
}

void LinearLayout::CalculateLayoutInputVertical() {
    Measure(1);
}

void LinearLayout::SetLayoutHorizontal() {
    mainAxis == 0 ? ArrangeAlong() : ArrangeAcross();
}

void LinearLayout::SetLayoutVertical() {
    mainAxis == 1 ? ArrangeAlong() : ArrangeAcross();
}

// A child that the group does not size reports its size delta as both least and preferred, so no
// interpolation between the two can change it. Expanding raises the flexible share to at least 1
// and keeps a larger one.
LayoutSizes LinearLayout::ChildSizes(const Ref<UiTransform>& child, int32_t axis) const {
    const float own = child->SizeDelta()[axis];
    LayoutSizes sizes = ControlsSize(axis) ? Layout::SizesOf(child, axis) : LayoutSizes{own, own, 0};
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

// Children preferring 50 and 30, with spacing 10 and padding 20, make 50 + 40 + 20 = 110 along the
// line, but 50 + 20 = 70 across it. The first child brings no gap.
void LinearLayout::Measure(int32_t axis) {
    const auto combine = [&](float& total, float size) {
        total = axis == mainAxis ? total + size : std::max(total, size);
    };
    LayoutSizes total;
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const LayoutSizes sizes = ChildSizes(LayoutChildren()[i], axis);
        const float gap = axis == mainAxis && i > 0 ? spacing : 0;
        combine(total.min, sizes.min + gap);
        combine(total.preferred, sizes.preferred + gap);
        combine(total.flexible, sizes.flexible);
    }
    total.min += Padding().Along(axis);
    total.preferred += Padding().Along(axis);
    SetTotal(axis, total);
}

void LinearLayout::ArrangeAlong() {
    const int32_t axis = mainAxis;
    const LayoutSizes total = Total(axis);
    const float size = GetUiTransform()->Size()[axis];
    const float spare = std::max(0.f, size - total.preferred);
    // Totals and size both include padding and gaps, so they compare directly. With totals of 100
    // and 200, a size of 150 puts every child halfway between its least and preferred size. A size
    // of 260 leaves 60 spare, which is 20 per share for 3 flexible shares.
    const float towardPreferred = Math::InverseLerp(total.min, total.preferred, size);
    const float sparePerShare = total.flexible > 0 ? spare / total.flexible : 0;

    // A line that is too long starts at the padding, whatever the alignment.
    const float extent = spare > 0 && total.flexible == 0 ? total.preferred : size;
    // Only space that no child takes is left to the alignment. Otherwise the line counts as
    // filling the whole size.
    float position = StartOffset(axis, extent - Padding().Along(axis));
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const Ref<UiTransform> child = LayoutChildren()[i];
        const LayoutSizes sizes = ChildSizes(child, axis);
        const float room = Math::Lerp(sizes.min, sizes.preferred, towardPreferred) + sizes.flexible * sparePerShare;
        PlaceInCell(child, axis, position, room);
        position += room + spacing;
    }
}

void LinearLayout::ArrangeAcross() {
    const int32_t axis = 1 - mainAxis;
    const float inner = GetUiTransform()->Size()[axis] - Padding().Along(axis);
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const Ref<UiTransform> child = LayoutChildren()[i];
        const LayoutSizes sizes = ChildSizes(child, axis);
        // For an inner size of 100, a child of least 20 and preferred 60 gets 60, or all 100 if it
        // is flexible. One whose least size is 120 gets 120 and sticks out.
        const float room = Math::Clamp(inner, sizes.min, sizes.flexible > 0 ? Math::Infinity : sizes.preferred);
        PlaceInCell(child, axis, StartOffset(axis, room), room);
    }
}

// A controlled child fills its cell, so the alignment term is zero. One that keeps its size of 40
// in a room of 100 starts 30 further on at an alignment of 0.5.
void LinearLayout::PlaceInCell(const Ref<UiTransform>& child, int32_t axis, float start, float room) {
    const float size = ControlsSize(axis) ? room : child->SizeDelta()[axis];
    PlaceChild(child, axis, start + (room - size) * AlignmentAlong(axis), size);
}

}  // namespace engine

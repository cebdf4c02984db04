#pragma once

#include <array>
#include <vector>

#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_component.h"

namespace engine {

/// Where a block sits in a larger rectangle.
enum class Alignment {
    // clang-format off
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
    // clang-format on
};

struct Insets {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    bool operator==(const Insets& other) const = default;

    /// Both sides of an axis together.
    float Along(int32_t axis) const { return static_cast<float>(axis == 0 ? left + right : top + bottom); }
};

/// The base of the components that arrange their object's children. Positions count from the top left corner.
class LayoutGroup : public UiComponent, public LayoutSource, public LayoutController {
public:
    Insets Padding() const { return padding; }
    void SetPadding(Insets value);
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value);

    /// Collects the children that take part, so an override calls it first.
    void CalculateLayoutInputHorizontal() override;

    float MinWidth() override { return totals[0].min; }
    float PreferredWidth() override { return totals[0].preferred; }
    float FlexibleWidth() override { return totals[0].flexible; }
    float MinHeight() override { return totals[1].min; }
    float PreferredHeight() override { return totals[1].preferred; }
    float FlexibleHeight() override { return totals[1].flexible; }

    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;
    void OnFieldsChanged() override;
    void OnRectChanged() override;

protected:
    void MarkDirty();

    /// The active children with a rectangle that do not ignore layout, in order.
    const std::vector<Ref<UiTransform>>& LayoutChildren() const { return layoutChildren; }
    /// What the group itself asks for.
    LayoutSizes Total(int32_t axis) const { return totals[axis != 0]; }
    void SetTotal(int32_t axis, LayoutSizes sizes) { totals[axis != 0] = sizes; }

    /// 0 at the left or top, 1 at the right or bottom.
    float AlignmentAlong(int32_t axis) const;
    /// Where a block of that extent starts, given the padding and the alignment.
    float StartOffset(int32_t axis, float extent) const;
    void PlaceChild(Ref<UiTransform> child, int32_t axis, float position, float size);

    DrivenRects driven;

private:
    AUTHORED Insets padding;
    AUTHORED Alignment childAlignment = Alignment::UpperLeft;

    std::vector<Ref<UiTransform>> layoutChildren;
    std::array<LayoutSizes, 2> totals;
};

}  // namespace engine

#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine {

/// Lines the children up. They get their least sizes first, then their preferred ones, and the flexible ones share the
/// rest.
class LinearLayout : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value);

    /// Whether the group sizes its children along an axis; otherwise they keep the sizes that they have.
    bool ControlsSize(int32_t axis) const { return axis == 0 ? controlWidth : controlHeight; }
    void SetControlsSize(bool width, bool height);
    /// Whether every child counts as flexible along an axis.
    bool Expands(int32_t axis) const { return axis == 0 ? expandWidth : expandHeight; }
    void SetExpands(bool width, bool height);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit LinearLayout(int32_t mainAxis) : mainAxis(mainAxis) {}

private:
    LayoutSizes ChildSizes(const Ref<UiTransform>& child, int32_t axis) const;
    void Measure(int32_t axis);
    void ArrangeAlong();
    void ArrangeAcross();
    void PlaceInCell(const Ref<UiTransform>& child, int32_t axis, float start, float room);

    AUTHORED float spacing = 0;
    AUTHORED bool controlWidth = false;
    AUTHORED bool controlHeight = false;
    AUTHORED bool expandWidth = false;
    AUTHORED bool expandHeight = false;

    int32_t mainAxis;
};

/// From left to right.
class RowLayout : public LinearLayout {
public:
    RowLayout() : LinearLayout(0) {}
};

/// From top to bottom.
class ColumnLayout : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(1) {}
};

}  // namespace engine

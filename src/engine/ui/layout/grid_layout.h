#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
/// `Horizontal` fills a row before it starts the next.
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Puts the children into cells of one size.
class GridLayout : public LayoutGroup {
public:
    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 value);
    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 value);
    GridCorner StartCorner() const { return startCorner; }
    void SetStartCorner(GridCorner value);
    GridAxis StartAxis() const { return startAxis; }
    void SetStartAxis(GridAxis value);
    GridConstraint Constraint() const { return constraint; }
    void SetConstraint(GridConstraint value);
    /// At least 1.
    int32_t ConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
    void SetConstraintCount(int32_t value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    /// Only sizes the children, since where they go may depend on the height.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    /// How many columns (axis 0) or rows there is room for, or the constraint asks for; at least 1.
    int32_t CellCapacity(int32_t axis) const;
    /// Of that many cells and the gaps between them.
    float Extent(int32_t axis, int32_t cells) const;

private:
    AUTHORED Vec2 cellSize{100, 100};
    AUTHORED Vec2 spacing;
    AUTHORED GridCorner startCorner = GridCorner::UpperLeft;
    AUTHORED GridAxis startAxis = GridAxis::Horizontal;
    AUTHORED GridConstraint constraint = GridConstraint::Flexible;
    AUTHORED int32_t constraintCount = 2;
};

}  // namespace engine

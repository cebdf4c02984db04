/*
 * Lays children out in runs of equal cells, as rows or columns. The horizontal pass asks for a
 * width and sizes the children; the vertical pass derives the height from the columns that fit the
 * width by then, and places the children on both axes. `CellCapacity` is the shared basis: it
 * gives the number of cells along an axis from the constraint, the child count or the room.
 */
#include "engine/ui/layout/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// So that cells which fit exactly are not lost to rounding.
constexpr float kSlack = 0.001f;

/// How many runs of that length hold the cells.
int32_t RunsFor(size_t cells, int32_t perRun) {
    // Rounds up, so 7 cells at 3 per run need 9 / 3 = 3 runs, and no cells need none. `perRun`
    // must be at least 1.
    return static_cast<int32_t>((cells + perRun - 1) / perRun);
}

}  // namespace

void GridLayout::SetCellSize(Vec2 value) {
    if (Change(cellSize, value)) MarkDirty();
}

void GridLayout::SetSpacing(Vec2 value) {
    if (Change(spacing, value)) MarkDirty();
}

void GridLayout::SetStartCorner(GridCorner value) {
    if (Change(startCorner, value)) MarkDirty();
}

void GridLayout::SetStartAxis(GridAxis value) {
    if (Change(startAxis, value)) MarkDirty();
}

void GridLayout::SetConstraint(GridConstraint value) {
    if (Change(constraint, value)) MarkDirty();
}

void GridLayout::SetConstraintCount(int32_t value) {
    if (Change(constraintCount, value)) MarkDirty();
}

int32_t GridLayout::CellCapacity(int32_t axis) const {
    if (constraint != GridConstraint::Flexible) {
        // True when the constraint names the axis that was asked for. The other axis follows from
        // the children: 7 of them in 2 fixed columns need 4 rows.
        const bool fixed = (constraint == GridConstraint::FixedColumnCount) == (axis == 0);
        return fixed ? ConstraintCount() : std::max(1, RunsFor(LayoutChildren().size(), ConstraintCount()));
    }
    const float step = cellSize[axis] + spacing[axis];
    // Cells that do not advance fit without limit, and the division below needs a positive step.
    if (step <= 0) return INT32_MAX;
    // The last cell has no gap after it, so one spacing is added to let all cells count as a full
    // step: 320 units with cells of 100 and gaps of 10 give 330 / 110 = 3.
    const float room = GetUiTransform()->Size()[axis] - Padding().Along(axis) + spacing[axis] + kSlack;
    return std::max(1, Math::FloorToInt(room / step));
}

float GridLayout::Extent(int32_t axis, int32_t cells) const {
    return cells > 0 ? cells * cellSize[axis] + (cells - 1) * spacing[axis] : 0;
}

// Left to itself, a grid can be one column wide, and likes to be square.
void GridLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const bool flexible = constraint == GridConstraint::Flexible;
    const int32_t least = flexible ? 1 : CellCapacity(0);
    // The square root rounded up: 7 children ask for 3 columns.
    const int32_t preferred = flexible ? Math::CeilToInt(std::sqrt(LayoutChildren().size())) : least;
    SetTotal(0, {Padding().Along(0) + Extent(0, least), Padding().Along(0) + Extent(0, preferred), -1});
}

void GridLayout::CalculateLayoutInputVertical() {
    // The width has been set by now, so a flexible grid counts the columns that really fit, not
    // those it preferred.
    const int32_t rows = constraint == GridConstraint::FixedRowCount
                             ? ConstraintCount()
                             : RunsFor(LayoutChildren().size(), CellCapacity(0));
    const float height = Padding().Along(1) + Extent(1, rows);
    SetTotal(1, {height, height, -1});
}

void GridLayout::SetLayoutHorizontal() {
    for (size_t i = 0; i < LayoutChildren().size(); ++i) {
        const Ref<UiTransform> child = LayoutChildren()[i];
        driven.Add(this, child);
        // With both anchors at one point, the size delta is the size itself.
        child->SetAnchors(Vec2::Up(), Vec2::Up());
        child->SetSizeDelta(cellSize);
    }
}

void GridLayout::SetLayoutVertical() {
    const size_t count = LayoutChildren().size();
    const int32_t runAxis = startAxis == GridAxis::Horizontal ? 0 : 1;
    const int32_t perRun = CellCapacity(runAxis);
    const bool mirrored[2] = {startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight,
                              startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight};

    for (int32_t axis : {0, 1}) {
        const int32_t needed = axis == runAxis ? static_cast<int32_t>(count) : RunsFor(count, perRun);
        // The block covers just the cells in use, so that alignment works on what is seen: 3
        // children in a row with room for 5 make a block 3 wide.
        const int32_t cells = std::min(CellCapacity(axis), needed);
        const float start = StartOffset(axis, Extent(axis, cells));
        for (int32_t i = 0; i < std::ssize(LayoutChildren()); ++i) {
            // With rows of 3, child 3 gets column 0 of row 1; mirrored horizontally, that column
            // becomes 3 - 1 - 0 = 2.
            const int32_t place = axis == runAxis ? i % perRun : i / perRun;
            const int32_t cell = mirrored[axis] ? cells - 1 - place : place;
            PlaceChild(LayoutChildren()[i], axis, start + cell * (cellSize[axis] + spacing[axis]), cellSize[axis]);
        }
    }
}

}  // namespace engine

/*
 * Arranges children in a grid that is aligned as a block, with a horizontal start of its own for
 * an incomplete last run. The horizontal pass only sets anchors and sizes. The vertical pass works
 * out the columns and rows, cuts them down to what the children fill, and then places each child
 * on both axes, since a flexible grid needs the group's width and height together.
 */
#include "ui/widgets/layout/grid_centered_layout_group.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/ui/ui_transform.h"

namespace ZR {
namespace {

/// So that cells which fit exactly are not lost to rounding.
constexpr float kSlack = 0.001f;

}  // namespace

void GridCenteredLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridCenteredLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridCenteredLayoutGroup::SetCellsAlongAxis(int32_t axis) {
    const std::vector<Ref<engine::UiTransform>>& children = LayoutChildren();
    const Vec2 cell = CellSize();
    const Vec2 gap = Spacing();
    if (axis == 0) {
        for (const Ref<engine::UiTransform>& child : children) {
            driven.Add(this, child);
            // With both anchors on one point, the size delta below is the cell's actual size.
            child->SetAnchors(Vec2::Up(), Vec2::Up());
            child->SetSizeDelta(cell);
        }
        return;
    }

    const int32_t count = static_cast<int32_t>(children.size());
    if (count == 0) return;
    const auto fits = [&](int32_t along) {
        const float step = cell[along] + gap[along];
        // A step of zero or less cannot be divided by sensibly, so such an axis takes any number
        // of cells.
        if (step <= 0) return INT32_MAX;
        // One gap is added because n cells have n - 1 gaps: in a room of 320, cells of 100 with
        // gaps of 10 give 330 / 110 = 3.
        const float room = GetUiTransform()->Size()[along] - Padding().Along(along) + gap[along] + kSlack;
        return std::max(1, engine::Math::FloorToInt(room / step));
    };
    int32_t cellCountX = 1;
    int32_t cellCountY = 1;
    switch (Constraint()) {
        case engine::GridConstraint::FixedRowCount:
            cellCountY = ConstraintCount();
            // 7 children in 3 rows need 3 columns; 6 need exactly 2, which the slack keeps from
            // being rounded up to 3.
            cellCountX = engine::Math::CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountY) - kSlack);
            break;
        case engine::GridConstraint::FixedColumnCount:
            cellCountX = ConstraintCount();
            cellCountY = engine::Math::CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX) - kSlack);
            break;
        case engine::GridConstraint::Flexible:
            cellCountX = fits(0);
            cellCountY = fits(1);
            break;
    }

    const engine::GridCorner corner = StartCorner();
    const bool mirroredX = corner == engine::GridCorner::UpperRight || corner == engine::GridCorner::LowerRight;
    const bool mirroredY = corner == engine::GridCorner::LowerLeft || corner == engine::GridCorner::LowerRight;
    const bool rows = StartAxis() == engine::GridAxis::Horizontal;
    const int32_t perRun = rows ? cellCountX : cellCountY;
    // In 64 bits, since a flexible run with no step is as long as an int allows.
    const auto runs = [count](int32_t per) { return static_cast<int32_t>((int64_t{count} + per - 1) / per); };
    // Only filled cells count towards the extent: 5 children with room for 8 columns are aligned
    // as 5 columns and 1 row.
    const int32_t actualX = rows ? std::clamp(cellCountX, 1, count) : std::clamp(cellCountX, 1, runs(cellCountY));
    const int32_t actualY = rows ? std::clamp(cellCountY, 1, runs(cellCountX)) : std::clamp(cellCountY, 1, count);

    const float startX = StartOffset(0, Extent(0, actualX));
    const float startY = StartOffset(1, Extent(1, actualY));
    // With 7 children and 3 per run, the first 6 are in full runs and 1 is left over. With 6
    // children no index reaches `fullCount`, so the last start goes unused.
    const int32_t fullCount = count / perRun * perRun;
    const int32_t lastCount = count % perRun != 0 ? count % perRun : count;
    // The last run is placed by its own width, whichever way the runs go.
    const float lastStartX = StartOffset(0, Extent(0, lastCount));

    for (int32_t i = 0; i < count; ++i) {
        // With 3 per run, child 5 is at column 2, row 1 when rows fill first, and at column 1, row
        // 2 when columns do.
        int32_t posX = rows ? i % perRun : i / perRun;
        int32_t posY = rows ? i / perRun : i % perRun;
        if (mirroredX) posX = actualX - 1 - posX;
        if (mirroredY) posY = actualY - 1 - posY;
        const float x = (i < fullCount ? startX : lastStartX) + (cell.x + gap.x) * static_cast<float>(posX);
        const float y = startY + (cell.y + gap.y) * static_cast<float>(posY);
        PlaceChild(children[i], 0, x, cell.x);
        PlaceChild(children[i], 1, y, cell.y);
    }
}

}  // namespace ZR

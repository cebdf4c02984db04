/*
 * Lays out the same cells in the centred grid and in the stock grid and compares their anchored
 * positions. The two should agree wherever a run of cells is full, and differ by the centring
 * offset in a last run that is not. A shared helper builds a group, configures it, adds the cells
 * and steps once, so the positions it returns are final.
 */
#include "ui/widgets/layout/grid_centered_layout_group.h"

#include "engine/ui/ui_transform.h"
#include "support/engine/ui_fixture.h"

namespace ZR {
namespace {

using engine::Alignment;
using engine::GridConstraint;

class GridCenteredLayoutGroupTest : public testing_support::UiFixture {
protected:
    /// A 400 by 300 group of that many 50 by 50 cells, 10 apart.
    template <class Grid>
    std::vector<Ref<engine::UiTransform>> Laid(int count, Delegate<void(Ref<Grid>)> configure) {
        // Each call makes a group of its own. The positions are relative to that group, so two
        // calls with the same settings can be compared directly.
        Ref<Grid> grid = Add<Grid>({0, 0, 400, 300});
        grid->SetCellSize({50, 50});
        grid->SetSpacing({10, 10});
        configure(grid);
        std::vector<Ref<engine::UiTransform>> cells;
        cells.reserve(count);
        for (int i = 0; i < count; ++i) cells.push_back(AddRect({0, 0, 10, 10}, grid));
        // The layout is worked out during the frame; before it the cells still have the 10 by 10
        // size they were added with.
        Step();
        return cells;
    }

    // Takes the stock type so that one function can configure either grid.
    static void ThreeColumnsCentred(Ref<engine::GridLayout> grid) {
        grid->SetConstraint(GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        grid->SetChildAlignment(Alignment::UpperCenter);
    }
};

TEST_F(GridCenteredLayoutGroupTest, AShortLastRowIsCentredOnItsOwnWidth) {
    const auto cells = Laid<GridCenteredLayoutGroup>(5, ThreeColumnsCentred);
    const auto stock = Laid<engine::GridLayout>(5, ThreeColumnsCentred);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i]->AnchoredPosition(), stock[i]->AnchoredPosition())
            << "full rows sit as the stock grid has them";
    }
    // Three cells are 3 * 50 + 2 * 10 = 170 wide and start at (400 - 170) / 2 = 115. Two are 110
    // wide and start at 145, hence the 30.
    EXPECT_FLOAT_EQ(cells[3]->AnchoredPosition().x, stock[3]->AnchoredPosition().x + 30);
    EXPECT_FLOAT_EQ(cells[4]->AnchoredPosition().x, stock[4]->AnchoredPosition().x + 30);
    EXPECT_FLOAT_EQ(cells[3]->AnchoredPosition().y, stock[3]->AnchoredPosition().y);
    EXPECT_EQ(cells[0]->Size(), engine::Vec2(50, 50));
}

TEST_F(GridCenteredLayoutGroupTest, FullRowsAndMirroredCornersMatchTheStockGrid) {
    // Six cells fill both rows of three, so no run is short and the positions must match whichever
    // corner the grid starts from.
    for (engine::GridCorner corner : {engine::GridCorner::UpperLeft, engine::GridCorner::LowerRight}) {
        SCOPED_TRACE(static_cast<int>(corner));
        const auto configure = [corner](Ref<engine::GridLayout> grid) {
            ThreeColumnsCentred(grid);
            grid->SetStartCorner(corner);
        };
        const auto cells = Laid<GridCenteredLayoutGroup>(6, configure);
        const auto stock = Laid<engine::GridLayout>(6, configure);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(cells[i]->AnchoredPosition(), stock[i]->AnchoredPosition()) << i;
    }
}

TEST_F(GridCenteredLayoutGroupTest, AVerticalStartAxisGivesTheLastColumnTheOffsetOfItsCount) {
    const auto configure = [](Ref<engine::GridLayout> grid) {
        grid->SetConstraint(GridConstraint::FixedRowCount);
        grid->SetConstraintCount(2);
        grid->SetStartAxis(engine::GridAxis::Vertical);
        grid->SetChildAlignment(Alignment::UpperCenter);
    };
    const auto cells = Laid<GridCenteredLayoutGroup>(3, configure);
    // Two columns are 110 wide and start at 145; the last column holds one cell, 50 wide, which would start at 175.
    EXPECT_FLOAT_EQ(cells[1]->AnchoredPosition().x - cells[0]->AnchoredPosition().x, 0);
    // The second column normally lies one step of 50 + 10 further on. The centring of its single
    // cell adds 175 - 145 = 30 to that.
    EXPECT_FLOAT_EQ(cells[2]->AnchoredPosition().x - cells[0]->AnchoredPosition().x, 30 + 60);
}

TEST_F(GridCenteredLayoutGroupTest, AFlexibleGridWithoutAStepPutsEveryCellInOneRun) {
    const auto cells = Laid<GridCenteredLayoutGroup>(3, [](Ref<GridCenteredLayoutGroup> grid) {
        // With no width and no spacing a cell takes up no room, so the number that fit in a row
        // cannot be found by dividing by the step. The equal y below shows that they share one
        // row.
        grid->SetCellSize({0, 20});
        grid->SetSpacing({0, 0});
    });
    for (const auto& cell : cells) EXPECT_FLOAT_EQ(cell->AnchoredPosition().y, cells[0]->AnchoredPosition().y);
    // A grid without cells has no last row to centre and must come through the layout as well.
    const auto none = Laid<GridCenteredLayoutGroup>(0, ThreeColumnsCentred);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace ZR

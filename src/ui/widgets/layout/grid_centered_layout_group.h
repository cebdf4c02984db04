// A grid whose last, incomplete run is aligned on its own, so that a centred grid centres a short last row too.
//
//   Ref<GridCenteredLayoutGroup> grid = rewards->AddComponent<GridCenteredLayoutGroup>();
//   grid->SetConstraint(engine::GridConstraint::FixedColumnCount);
//   grid->SetConstraintCount(3);
//   grid->SetChildAlignment(engine::Alignment::UpperCenter);
//
// Sizes are the stock grid's; only where the cells go differs.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/ui/layout/grid_layout.h"

namespace ZR {

class GridCenteredLayoutGroup : public engine::GridLayout {
public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    /// Axis 0 only sizes the cells; axis 1 places them on both axes.
    void SetCellsAlongAxis(int32_t axis);
};

}  // namespace ZR

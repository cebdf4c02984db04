// The base of the tower's item controls (event options, map nodes, the treasure tip). It adds nothing to a window
// part; it marks the family.
//
//   class InfiEventOption : public PanelInfiTowerControl { ... };

#pragma once

#include "ui/windows/ui_controller.h"

namespace ZR {

class PanelInfiTowerControl : public Framework::UISubController {};

/// The treasure tip of the tower screens; the scripts drive it.
class InfiTreasureTips : public PanelInfiTowerControl {};

}  // namespace ZR

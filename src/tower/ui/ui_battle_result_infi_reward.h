// The tower reward part of the battle result screen. The scripts drive it; it has no behaviour of its own.
//
//   // authored on the result screen's template

#pragma once

#include "ui/windows/ui_controller.h"

namespace ZR {

class UIBattleResultInfiReward : public Framework::UISubController {};

}  // namespace ZR

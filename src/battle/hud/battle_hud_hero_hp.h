// A hero's life and mana bar on the board, one for each side.

#pragma once

#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {

class BattleHUDHeroHP : public BattleHUDUIBase {};

}  // namespace QVClient::Battle

#include "battle/hud/battle_hud_pool_base.h"

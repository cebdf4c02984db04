#include "battle/hud/battle_hud_hero_hp.h"

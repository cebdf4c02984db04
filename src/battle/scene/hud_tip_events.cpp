#include "battle/scene/hud_tip_events.h"

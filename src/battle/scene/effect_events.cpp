#include "battle/scene/effect_events.h"

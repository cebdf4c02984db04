#include "battle/scene/sound_events.h"

#include "battle/scene/slot_events.h"

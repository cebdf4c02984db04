#include "battle/scene/continued_efx_events.h"

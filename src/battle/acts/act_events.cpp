#include "battle/acts/act_events.h"

#include "battle/scene/render_events.h"

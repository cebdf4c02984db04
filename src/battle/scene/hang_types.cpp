#include "battle/scene/hang_types.h"

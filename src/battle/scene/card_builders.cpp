#include "battle/scene/card_builders.h"

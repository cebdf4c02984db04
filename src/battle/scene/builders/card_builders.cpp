#include "battle/scene/builders/card_builders.h"

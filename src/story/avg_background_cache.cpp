#include "story/avg_background_cache.h"

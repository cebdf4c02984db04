#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"

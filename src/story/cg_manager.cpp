#include "story/cg_manager.h"

namespace ZR::Framework {

void CGManager::Play(EndPlay /*endPlay*/) {}

}  // namespace ZR::Framework

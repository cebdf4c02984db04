// The chest level's service. It holds nothing: taking a chest goes through the procedure service.
//
//   InfiProcedureService::Instance()->SendNetTakeChest(slot);

#pragma once

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"

namespace ZR {

class InfiChestService : public Framework::Singleton<InfiChestService> {};

}  // namespace ZR

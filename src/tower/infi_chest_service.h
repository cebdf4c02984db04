// The chest level's service. It holds nothing: taking a chest goes through the procedure service.
//
//   InfiProcedureService::Instance()->SendNetTakeChest(slot);

#pragma once

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"

namespace QVClient {

class InfiChestService : public ZR::Framework::Singleton<InfiChestService> {};

}  // namespace QVClient

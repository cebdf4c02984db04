// The engine's everyday names, brought into the game's namespaces. Anything else is written `engine::Name`.

#pragma once

#include "engine/object/prelude.h"

namespace QVClient {
using namespace engine::prelude;
}
namespace ZR {
using namespace engine::prelude;
}
namespace Table {
using namespace engine::prelude;
}
namespace Protocol {
using namespace engine::prelude;
}
namespace TesselNetwork {
using namespace engine::prelude;
}

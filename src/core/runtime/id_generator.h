#pragma once

#include <cstdint>

#include "engine/object/annotations.h"

namespace QVClient {

/// The one counter behind the ids of entities, effects and actions.
class IDGenerator {
public:
    IDGenerator() = delete;

    /// 10000 at first, and one more each time.
    SCRIPT_PROPERTY static uint32_t GenerateID();
};

}  // namespace QVClient

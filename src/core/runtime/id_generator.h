#pragma once

#include <cstdint>

namespace QVClient {

/// The one counter behind the ids of entities, effects and actions.
class IDGenerator {
public:
    IDGenerator() = delete;

    /// 10000 at first, and one more each time.
    static uint32_t GenerateID();
};

}  // namespace QVClient

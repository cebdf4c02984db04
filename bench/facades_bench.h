// The reference of the facades' benchmark: a bound call that takes what `UIInterface::SetPosition` takes and does
// nothing with it.

#pragma once

#include <cstdint>

namespace QVClient::Bench {

class EmptyCalls {
public:
    EmptyCalls() = delete;

    static void SetPosition(int32_t gameObjId, float x, float y, float z);
};

}  // namespace QVClient::Bench

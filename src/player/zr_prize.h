// One line of a reward: an item and how many of it.

#pragma once

#include "core/runtime/prelude.h"

namespace QVClient {

class ZRPrize final : public Object {
public:
    ZRPrize();

    int32_t itemId = 0;
    int32_t count = 0;
};

}  // namespace QVClient

// One item in the player's bag, as the scripts make and fill it.

#pragma once

#include "core/runtime/prelude.h"

namespace Table {
class ItemDefine;
}

namespace QVClient {

class BagItem : public Object {
public:
    /// The item's id in the Item table, and its row there.
    int32_t itemId = 0;
    int32_t count = 0;
    Ref<Table::ItemDefine> info;
    /// As the scripts set it.
    int64_t updateTime = 0;
};

}  // namespace QVClient

// Messages kept in a byte ring under rising order numbers, to be handed back later, one by one or from an order on.
//
//   local cache = ZR.Framework.MsgCache(ZR.Framework.MsgCache.DEF_MAX_NUM)
//   local kept = cache:Cache(bytes)              -- kept.order is 0 when it did not fit
//   local resent, later = cache:UnCachesFromOrder(lastAcknowledged)
//
// Each message lies in the ring as its order (uint32), its length (uint16) and its bytes, all little-endian. Order
// 4294967295 is the last: after it the cache refuses every message until `Clear`. One thread at a time uses a cache;
// its callbacks run inside the call that needs them.

#pragma once

#include <optional>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"
#include "net/cache/circular_buffer.h"

namespace ZR::Framework {

class MsgCache : public Object {
public:
    using UserCallBack = Delegate<void()>;

    /// One message. Order 0 stands for none.
    struct PackInfo {
        uint32_t order = 0;
        uint16_t size = 0;
        std::optional<Bytes> data;
    };

    /// A capacity that keeps every message well below the longest that a head can describe.
    static constexpr int32_t DEF_MAX_NUM = 8192;
    /// The order that means the numbers are used up.
    static constexpr uint32_t kOutOfOrder = 4294967295U;

    /// Of `capSize` bytes, heads included.
    explicit MsgCache(int32_t capSize);

    SCRIPT_METHOD int32_t HeadSize() const;
    SCRIPT_METHOD bool IsOutOfOrder() const;

    /// Order 0 and no data when it does not fit, after `onOutOfSize`.
    PackInfo Cache(engine::ByteView data);
    /// Drops the oldest messages until this one fits; order 0, with nothing dropped, if it never could.
    PackInfo CacheWithAutoDrop(engine::ByteView data);

    /// The oldest message's order and size, which stays cached.
    PackInfo PeekWithoutData();
    /// 0 when the cache is empty.
    uint32_t PeekOrder();
    /// Takes the oldest message.
    PackInfo UnCache();
    /// Drops the messages of this order and below.
    void UnCachesToOrder(uint32_t order);
    /// Empties the cache, and hands back the messages after the given order, oldest first. False, with nothing taken,
    /// if the oldest message is already after it; false too if none was after it.
    bool UnCachesFromOrder(uint32_t order, std::optional<std::vector<PackInfo>>& list);

    /// Heads included.
    SCRIPT_METHOD int32_t SizeOfBytes() const;
    /// Order numbers start again from 1.
    void Clear();

    /// A message did not fit.
    UserCallBack onOutOfSize;
    /// A read found no message.
    UserCallBack onCacheIsNull;

private:
    uint32_t MakeOrder();
    bool CanPushData(engine::ByteView data) const;
    /// After `onCacheIsNull`.
    PackInfo NoMessage();

    int32_t maxByteSize;
    uint32_t startOrder = 0;
    CircularBuffer<uint8_t> buffer;
    PackInfo piPeekCache;
};

}  // namespace ZR::Framework

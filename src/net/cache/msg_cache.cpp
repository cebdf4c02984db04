/*
 * Queues messages in a byte ring, each behind a six-byte head, and hands them back by order
 * number. Both ways in end in Cache, which checks the room before it takes a number. Reads go
 * through PeekWithoutData and UnCache, which turn an empty ring or a ring error into order 0. The
 * last peeked head is remembered in piPeekCache, so whatever takes out the oldest message must
 * also clear that.
 */
#include "net/cache/msg_cache.h"

#include <array>
#include <cstring>
#include <limits>

namespace ZR::Framework {
namespace {

using engine::ByteView;

constexpr int32_t kHeadSize = 6;
constexpr int32_t kOrderWidth = 4;
constexpr int32_t kLengthWidth = 2;
constexpr size_t kLongestData = std::numeric_limits<uint16_t>::max();

using Head = std::array<uint8_t, kHeadSize>;

// The bytes are copied as the machine holds them: on a little-endian one, order 1 and length 300
// become 01 00 00 00 2C 01.
Head HeadOf(uint32_t order, uint16_t length) {
    Head head;
    std::memcpy(head.data(), &order, kOrderWidth);
    std::memcpy(head.data() + kOrderWidth, &length, kLengthWidth);
    return head;
}

uint32_t OrderIn(const Head& head) {
    uint32_t order;
    std::memcpy(&order, head.data(), kOrderWidth);
    return order;
}

uint16_t LengthIn(const Head& head) {
    uint16_t length;
    std::memcpy(&length, head.data() + kOrderWidth, kLengthWidth);
    return length;
}

}  // namespace

MsgCache::MsgCache(int32_t capSize) : maxByteSize(capSize), buffer(capSize, false) {}

int32_t MsgCache::HeadSize() const {
    return kHeadSize;
}

bool MsgCache::IsOutOfOrder() const {
    return startOrder == kOutOfOrder;
}

uint32_t MsgCache::MakeOrder() {
    if (IsOutOfOrder()) return kOutOfOrder;
    return ++startOrder;
}

// Adds in 64 bits, so the sum cannot overflow. With 10 of 20 bytes used, a message of 4 bytes just
// fits (10 + 6 + 4) and one of 5 does not.
bool MsgCache::CanPushData(ByteView data) const {
    return int64_t{maxByteSize} >= int64_t{buffer.Size()} + kHeadSize + std::ssize(data);
}

MsgCache::PackInfo MsgCache::Cache(ByteView data) {
    if (IsOutOfOrder()) return {.order = kOutOfOrder};
    // A longer message would not fit its head's length, and every message behind it would be misread.
    if (data.size() <= kLongestData && CanPushData(data)) {
        // Taken only after both checks, so a refused message leaves no gap in the numbers.
        const uint32_t order = MakeOrder();
        const auto length = static_cast<uint16_t>(data.size());
        const Head head = HeadOf(order, length);
        buffer.Put(std::span<const uint8_t>(head));
        buffer.Put(data);
        return {.order = order, .size = length, .data = Bytes(data.begin(), data.end())};
    }
    if (onOutOfSize) onOutOfSize();
    return {};
}

MsgCache::PackInfo MsgCache::CacheWithAutoDrop(ByteView data) {
    if (IsOutOfOrder()) return {.order = kOutOfOrder};
    if (data.size() > kLongestData || kHeadSize + std::ssize(data) > maxByteSize) return {};
    // If two 4-byte messages fill a ring of 20 bytes, a 5-byte one needs 11: dropping the first
    // leaves 10 + 11, still too much, so the second goes too.
    while (!CanPushData(data)) {
        const PackInfo oldest = PeekWithoutData();
        if (oldest.order == 0) break;
        buffer.Skip(kHeadSize + oldest.size);
        piPeekCache = {};
    }
    return Cache(data);
}

MsgCache::PackInfo MsgCache::PeekWithoutData() {
    if (piPeekCache.order != 0) return piPeekCache;
    piPeekCache = {};
    Head head{};
    int32_t read = 0;
    try {
        const int32_t orderRead = buffer.Get(std::span(head), 0, kOrderWidth);
        read += orderRead;
        const int32_t lengthRead = orderRead > 0 ? buffer.Get(std::span(head), kOrderWidth, kLengthWidth) : 0;
        read += lengthRead;
        // The gets above really took the head out. The negative skip moves the ring's start back
        // over those bytes, which are still in their slots.
        buffer.Skip(-read);
        if (orderRead == 0 || lengthRead == 0) return NoMessage();
    } catch (const engine::Error&) {
        return NoMessage();
    }
    piPeekCache = {.order = OrderIn(head), .size = LengthIn(head)};
    return piPeekCache;
}

uint32_t MsgCache::PeekOrder() {
    return PeekWithoutData().order;
}

MsgCache::PackInfo MsgCache::UnCache() {
    piPeekCache = {};
    Head head{};
    try {
        if (buffer.Get(std::span(head), 0, kOrderWidth) == 0) return NoMessage();
        if (buffer.Get(std::span(head), kOrderWidth, kLengthWidth) == 0) return NoMessage();
        const uint16_t length = LengthIn(head);
        Bytes data(length);
        // A message may have no bytes at all; it is still a message.
        if (length > 0 && buffer.Get(std::span(data)) == 0) return NoMessage();
        return {.order = OrderIn(head), .size = length, .data = std::move(data)};
    } catch (const engine::Error&) {
        return NoMessage();
    }
}

void MsgCache::UnCachesToOrder(uint32_t order) {
    // If this empties the cache, the last peek also calls onCacheIsNull.
    for (uint32_t oldest = PeekOrder(); oldest != 0 && oldest <= order; oldest = PeekOrder()) UnCache();
}

bool MsgCache::UnCachesFromOrder(uint32_t order, std::optional<std::vector<PackInfo>>& list) {
    list.reset();
    const uint32_t oldest = PeekOrder();
    if (oldest == 0) {
        list.emplace();
        return true;
    }
    if (oldest > order) return false;
    // With 3, 4 and 5 held, order 4 discards 3 and 4 and lists 5. Order 5 lists nothing and
    // answers false, yet the cache is emptied all the same.
    for (PackInfo message = UnCache(); message.order != 0; message = UnCache()) {
        if (message.order <= order) continue;
        if (!list) list.emplace();
        list->push_back(std::move(message));
    }
    return list.has_value();
}

int32_t MsgCache::SizeOfBytes() const {
    return buffer.Size();
}

void MsgCache::Clear() {
    startOrder = 0;
    buffer.Clear();
    piPeekCache = {};
}

MsgCache::PackInfo MsgCache::NoMessage() {
    if (onCacheIsNull) onCacheIsNull();
    return {};
}

}  // namespace ZR::Framework

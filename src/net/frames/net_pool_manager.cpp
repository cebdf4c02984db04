/*
 * Recycles byte arrays through two queues, one for arrays of 128 bytes and one for 512. TakeBytes
 * trims the class's queue and hands out its front array, while BackBytes appends to the end, both
 * under one mutex.
 */
#include "net/frames/net_pool_manager.h"

#include <algorithm>

#include "engine/object/error.h"
#include "engine/object/reset.h"

using engine::List, engine::Ref;

namespace {

constexpr int32_t kSmallClass = 128;
constexpr int32_t kLargeClass = 512;
constexpr int32_t kNeverTrimmed = 4;

// It outlasts the game and the scripts, whose packets give their arrays back as they go.
constinit engine::Resettable<Ref<NetPoolManager>> instance{engine::ResetStage::Engine};

}  // namespace

Ref<NetPoolManager> NetPoolManager::Instance() {
    if (!*instance) *instance = engine::Make<NetPoolManager>();
    return *instance;
}

bool NetPoolManager::GetKeyBySize(int32_t size, int32_t& outKey) const {
    outKey = size <= kSmallClass ? kSmallClass : size <= kLargeClass ? kLargeClass : 0;
    return outKey != 0;
}

NetPoolManager::QueueInfo& NetPoolManager::ClassOf(int32_t key) {
    return bytesPool[key == kLargeClass];
}

// Returns raise `cap` but takes do not lower it, so a queue nearly as long as `cap` means few
// arrays are out. With `cap` 8 and 7 arrays queued, 7 exceeds 6, so 4 stay and `cap` becomes 4. A
// trim leaves at least two, so TakeBytes can still use the front.
void NetPoolManager::QueueInfo::Trim() {
    if (cap <= kNeverTrimmed || std::ssize(queue) <= cap / 4 * 3) return;
    while (std::ssize(queue) > cap / 2) queue.pop_front();
    cap = static_cast<int32_t>(queue.size());
}

Ref<List<uint8_t>> NetPoolManager::TakeBytes(int32_t length) {
    if (length < 0) throw engine::Error(engine::Format("An array cannot have {0} bytes", length));
    if (int32_t key = 0; GetKeyBySize(length, key)) {
        const std::lock_guard lock(mutex);
        if (QueueInfo& spare = ClassOf(key); !spare.queue.empty()) {
            spare.Trim();
            Ref<List<uint8_t>> bytes = std::move(spare.queue.front());
            spare.queue.pop_front();
            bytes->assign(key, 0);
            return bytes;
        }
    }
    // Runs without the lock. A new array for length 100 has 100 bytes, not 128, so BackBytes will
    // not keep it.
    return engine::MakeList(engine::Bytes(length));
}

void NetPoolManager::BackBytes(Ref<List<uint8_t>> bytes) {
    if (!bytes || (bytes->size() != kSmallClass && bytes->size() != kLargeClass)) return;
    const std::lock_guard lock(mutex);
    QueueInfo& spare = ClassOf(static_cast<int32_t>(bytes->size()));
    spare.queue.push_back(std::move(bytes));
    ++spare.cap;
}

#include "engine/object/spare_blocks.h"

#include <new>
#include <utility>

namespace engine::detail::SpareBlocks {
namespace {

// Routine frames are among the largest blocks that come and go often.
constexpr size_t MaxBlockSize = 1024;
// AddressSanitizer must see every release to catch a use after it.
constexpr size_t MaxSpareBytes = __has_feature(address_sanitizer) ? 0 : 1 << 20;

struct Block {
    Block* next;
};

// These have no destructor, because an object may die after its thread's variables have.
constinit thread_local Block* lists[MaxBlockSize / sizeof(Block) + 1] = {};
constinit thread_local size_t spareBytes = 0;

Block*& ListFor(size_t size) {
    return lists[size / sizeof(Block)];
}

void FreeAllWhenThreadEnds() {
    thread_local struct Sweeper {
        ~Sweeper() {
            for (Block*& list : lists) {
                while (list) ::operator delete(std::exchange(list, list->next));
            }
            spareBytes = MaxSpareBytes;  // so that no more is kept
        }
    } sweeper;
}

}  // namespace

void* Take(size_t size) {
    if (size > MaxBlockSize || !ListFor(size)) return ::operator new(size);
    spareBytes -= size;
    return std::exchange(ListFor(size), ListFor(size)->next);
}

void Give(void* block, size_t size) {
    if (size > MaxBlockSize || spareBytes + size > MaxSpareBytes) return ::operator delete(block);
    if (spareBytes == 0) FreeAllWhenThreadEnds();
    spareBytes += size;
    ListFor(size) = new (block) Block{ListFor(size)};
}

}  // namespace engine::detail::SpareBlocks

// Memory for small objects that come and go by the thousand, such as the records and lists of one server message. What
// a thread gives back it keeps, up to a limit, and hands out again.

#pragma once

#include <cstddef>

namespace engine::detail::SpareBlocks {

/// `size` must be a multiple of a pointer's size, as that of every `Object` is.
void* Take(size_t size);

/// Any thread may give back a block, with the size that it was taken for.
void Give(void* block, size_t size);

/// For the nodes of standard containers: a block size rounded up to a pointer's.
template <class T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}

    static constexpr size_t BlockOf(size_t count) {
        return (count * sizeof(T) + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);
    }
    T* allocate(size_t count) { return static_cast<T*>(Take(BlockOf(count))); }
    void deallocate(T* block, size_t count) { Give(block, BlockOf(count)); }

    bool operator==(const Allocator&) const = default;
};

}  // namespace engine::detail::SpareBlocks

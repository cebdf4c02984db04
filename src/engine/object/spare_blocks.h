// Memory for small objects that come and go by the thousand, such as the records and lists of one server message. What
// a thread gives back it keeps, up to a limit, and hands out again.

#pragma once

#include <cstddef>

namespace engine::detail::SpareBlocks {

/// `size` must be a multiple of a pointer's size, as that of every `Object` is.
void* Take(size_t size);

/// Any thread may give back a block, with the size that it was taken for.
void Give(void* block, size_t size);

}  // namespace engine::detail::SpareBlocks

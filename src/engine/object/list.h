// A list that several owners, scripts among them, see change; and the searches that every list needs.
//
//   Ref<List<int32_t>> hand = MakeList<int32_t>({4, 7});
//   RemoveFirst(*hand, 7);

#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/spare_blocks.h"

namespace engine {

/// Raw bytes, as opposed to text. Scripts see both as strings.
using Bytes = std::vector<uint8_t>;

/// A vector with identity. Where there is one owner, a plain `std::vector` serves.
template <class T>
class List final : public Object, public std::vector<T> {
public:
    List() = default;
    explicit List(std::vector<T> items) : std::vector<T>(std::move(items)) {}

    NO_SCRIPT static void* operator new(size_t size) { return detail::SpareBlocks::Take(size); }
    NO_SCRIPT static void operator delete(void* block, size_t size) { detail::SpareBlocks::Give(block, size); }
};

template <class T>
Ref<List<T>> MakeList(std::vector<T> items = {}) {
    return Make<List<T>>(std::move(items));
}

/// -1 when it is not there.
template <class Items, class Value>
int32_t IndexOf(const Items& items, const Value& value) {
    int32_t index = 0;
    for (const auto& item : items) {
        if (item == value) return index;
        ++index;
    }
    return -1;
}

template <class Items, class Value>
bool Contains(const Items& items, const Value& value) {
    return IndexOf(items, value) >= 0;
}

/// Answers whether it was there. The item is released only once the list is whole again.
template <class Items, class Value>
bool RemoveFirst(Items& items, const Value& value) {
    int32_t index = IndexOf(items, value);
    if (index < 0) return false;
    [[maybe_unused]] auto removed = std::move(items[index]);
    items.erase(items.begin() + index);
    return true;
}

}  // namespace engine

// Maps that are walked in the order of insertion.
//
//   OrderedMap<std::string, int32_t> counts;
//   counts["spell"] += 1;
//   for (auto it = counts.begin(); it != counts.end(); ++it) it.value() *= 2;   // `second` is read-only
//
// Items lie in one vector: adding or erasing one moves the others.

#pragma once

#include <vector>

#include <tsl/ordered_map.h>

#include "engine/object/hash.h"
#include "engine/object/object.h"

namespace engine {

template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value, Hash<Key>, std::equal_to<>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

/// An ordered map with identity, which several owners, scripts among them, see change.
template <class Key, class Value>
class Map final : public Object, public OrderedMap<Key, Value> {};

}  // namespace engine

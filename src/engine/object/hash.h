// Hash maps whose text keys can be looked up by `std::string_view`, without making a string.

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

template <class Key>
struct Hash : std::hash<Key> {};

template <>
struct Hash<std::string> : std::hash<std::string_view> {
    using is_transparent = void;
};

/// For maps whose order nobody sees; otherwise use `OrderedMap`.
template <class Key, class Value>
using HashMap = std::unordered_map<Key, Value, Hash<Key>, std::equal_to<>>;

}  // namespace engine

/*
 * Builds dotted names and finds entries in the descriptor maps.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/object/map.h"

namespace QVClient::Protobuf {

// "game" and "Item" give "game.Item"; an empty prefix adds no dot.
inline std::string Qualified(std::string_view prefix, std::string_view name) {
    return prefix.empty() ? std::string(name) : std::string(prefix).append(".").append(name);
}

/// None if the map lacks the key.
template <class Key, class T, class Wanted>
inline engine::Ref<T> Lookup(const engine::Ref<engine::Map<Key, engine::Ref<T>>>& map, const Wanted& key) {
    // The map is dereferenced unchecked, so it must exist.
    const auto found = map->find(key);
    return found == map->end() ? nullptr : found->second;
}

}  // namespace QVClient::Protobuf

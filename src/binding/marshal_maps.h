// Lets `OrderedMap` and `Map` cross into Lua. It is apart from marshal.h because their library is a heavy header; a
// source file that hands such a map to Lua by itself includes it.

#pragma once

#include "binding/marshal.h"
#include "engine/object/map.h"

namespace binding::detail {

template <class Key, class Value>
struct Describe<engine::OrderedMap<Key, Value>>
    : Fixed<DescribeMap<engine::OrderedMap<Key, Value>, Key, Value,
                        engine::OrderedMap<LayoutOf<Key>, LayoutOf<Value>>>()> {};

template <class Key, class Value>
struct Describe<engine::Ref<engine::Map<Key, Value>>>
    : Fixed<DescribeShared<engine::Map<Key, Value>, engine::OrderedMap<Key, Value>,
                           MarshalOf<engine::OrderedMap<Key, Value>>()>()> {};

}  // namespace binding::detail

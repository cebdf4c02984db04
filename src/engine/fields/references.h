// The strong references in an object's fields. Content may lay them in rings, which counting alone never frees.

#pragma once

#include <functional>

#include "engine/object/object.h"

namespace engine {

/// Visits each `Ref` that is set, at any depth: also in the objects that fields hold, unless those are assets. The
/// visitor may clear the reference.
NO_SCRIPT void ForEachReference(const Object& object, const std::function<void(Ref<Object>&)>& visit);

}  // namespace engine

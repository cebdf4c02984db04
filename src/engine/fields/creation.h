// Making objects by the name of their type.
//
//   Ref<Object> made = CreateObject(RequireType("Spinner", TypeOf<Component>()));

#pragma once

#include <string_view>

#include "engine/object/object.h"

namespace engine {

/// The type with this full or short name that is or derives from `base`. Throws `Error` unless there is exactly one.
NO_SCRIPT const Type& RequireType(std::string_view name, const Type& base);

/// None unless the type is an `Object` of a public header, with a public constructor that needs no arguments. A
/// component is on no object yet: give it to `SceneObject::Attach`.
NO_SCRIPT Ref<Object> CreateObject(const Type& type);

}  // namespace engine

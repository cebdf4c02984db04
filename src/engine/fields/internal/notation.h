// What the JSON reader and writer agree on.

#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/object/type.h"

namespace engine::detail {

inline constexpr std::string_view kTypeMember = "$type";

/// The records that are written as an array of all their numbers.
inline bool IsTuple(const Type& type) {
    return type == TypeOf<Vec2>() || type == TypeOf<Vec3>() || type == TypeOf<Vec4>() || type == TypeOf<Quat>() ||
           type == TypeOf<Color>() || type == TypeOf<Rect>();
}

}  // namespace engine::detail

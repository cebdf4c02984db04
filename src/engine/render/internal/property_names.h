// The numbers of properties' and keywords' names. They outlast a reset, so that code may keep them in static variables.

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/vec.h"

namespace engine::PropertyNames {

/// With a texture's name before them, the uniforms that hold its scale and offset, and the size of its pixels.
inline constexpr std::string_view kTilingSuffix = "_Tiling";
inline constexpr std::string_view kTexelSuffix = "_Texel";
inline constexpr Vec4 kPlainTiling{1, 1, 0, 0};

int32_t Id(std::string_view name);
/// 0 for a number that no name has.
int32_t TilingOf(int32_t textureId);

int32_t MainTexture();
int32_t MainColor();

}  // namespace engine::PropertyNames

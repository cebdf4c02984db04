// The fonts that tests measure with, from the packages fonts-dejavu-core and fonts-wqy-microhei.

#pragma once

#include "engine/io/file.h"
#include "engine/text/font.h"

namespace testing_support {

inline constexpr const char* kLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kChineseFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kMonoFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
/// The width of each of that font's letters, in ems. A Chinese character is one em wide.
inline constexpr float kMonoAdvance = 1233 / 2048.f;
/// The height of a line in either Latin font, in ems.
inline constexpr float kLineHeight = 2384 / 2048.f;

inline engine::Ref<engine::Font> LoadFont(const char* path) {
    return engine::Font::Decode(engine::File::Read(path));
}

}  // namespace testing_support

/*
 * Converts colors between float channels, text and packed bytes. `Parse` sends both "#" texts and
 * the digits of named colors through `FromDigits`, while `Packed` and `ToHex` share `ToByte` for
 * clamping and rounding.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <charconv>

#include "engine/object/format.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::string_view digits;
};

// Names must be in lower case, because `Parse` accepts capitals only in the text it is given.
constexpr NamedColor NamedColors[] = {
    {"aqua", "00ffff"},     {"black", "000000"},   {"blue", "0000ff"},      {"brown", "a52a2a"},  {"cyan", "00ffff"},
    {"darkblue", "00008b"}, {"fuchsia", "ff00ff"}, {"gray", "808080"},      {"green", "008000"},  {"grey", "808080"},
    {"lime", "00ff00"},     {"magenta", "ff00ff"}, {"lightblue", "add8e6"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"},    {"orange", "ffa500"},  {"purple", "800080"},    {"red", "ff0000"},    {"silver", "c0c0c0"},
    {"teal", "008080"},     {"white", "ffffff"},   {"yellow", "ffff00"},
};

std::optional<Color> FromDigits(std::string_view digits) {
    size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    // Three or four digits give one per channel, six or eight give two.
    size_t width = count <= 4 ? 1 : 2;
    // Alpha stays 1 when the digits leave it out.
    Vec4 channels = Vec4::One();
    for (size_t channel = 0; channel < count / width; ++channel) {
        const char* first = digits.data() + channel * width;
        unsigned value = 0;
        // Parsing stops at the first character that is not a hex digit, so "1g" ends early and is
        // refused.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        // Dividing one digit by 15 equals doubling it: 8 / 15 is the same as 0x88 / 255.
        channels[static_cast<int>(channel)] = value / (width == 1 ? 15.f : 255.f);
    }
    return Color::FromVec4(channels);
}

uint32_t ToByte(float channel) {
    // NaN fails the comparison, and so becomes 0.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): only positive values are rounded so, for which it is right.
    return channel > 0 ? static_cast<uint32_t>(std::min(channel, 1.f) * 255 + 0.5f) : 0;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return FromDigits(text.substr(1));
    // Only ASCII capitals are matched, whatever the locale.
    auto sameLetter = [](char given, char lower) { return given == lower || given == lower - 'a' + 'A'; };
    for (auto [name, digits] : NamedColors) {
        if (std::ranges::equal(text, name, sameLetter)) return FromDigits(digits);
    }
    return std::nullopt;
}

uint32_t Color::Packed() const {
    // Red takes the lowest byte and alpha the highest, so opaque orange (ff, a5, 00, ff) becomes
    // 0xFF00A5FF.
    return ToByte(r) | ToByte(g) << 8 | ToByte(b) << 16 | ToByte(a) << 24;
}

std::string Color::ToHex() const {
    // Always eight digits, red first and without a "#", which must be put in front before `Parse`
    // can read them.
    return Format("{0:X2}{1:X2}{2:X2}{3:X2}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

std::string Color::ToString() const {
    return Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

/// Channels run from 0 to 1, and beyond for glowing colours. Alpha is not premultiplied. Clear unless set otherwise.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color Clear() { return {}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0}; }

    /// From channels in 0..255.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color FromVec4(Vec4 channels) { return {channels.x, channels.y, channels.z, channels.w}; }
    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the web's basic colour names, in either case.
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color& operator*=(Color other) { return *this = *this * other; }
    constexpr bool operator==(const Color& other) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
    /// A byte for each channel, red in the lowest: the order of RGBA pixels in memory.
    uint32_t Packed() const;
    /// "RRGGBBAA".
    std::string ToHex() const;

    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

    std::string ToString() const;
};

}  // namespace engine

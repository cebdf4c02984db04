// How a draw combines with what is already in the target. A shader's pass sets all of it; a material, and then a single
// draw, may override parts.

#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/bitmap.h"

namespace engine {

/// All but `Opaque` leave the coverage in the target's alpha, so that a render texture can be laid over something else.
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply, Screen };
/// Which sides of triangles are left out.
enum class CullMode { Back, Front, Off };
enum class Comparison { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert };

/// A pixel passes if `reference <test> stored` holds for the bits of `readMask`. The default does nothing.
struct NO_SCRIPT StencilState {
    Comparison test = Comparison::Always;
    uint8_t reference = 0;
    StencilOp onPass = StencilOp::Keep;
    uint8_t readMask = 0xff;
    uint8_t writeMask = 0xff;

    bool operator==(const StencilState& other) const = default;
};

struct NO_SCRIPT RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    Comparison depthTest = Comparison::LessEqual;
    bool depthWrite = true;
    bool colorWrite = true;
    StencilState stencil;

    bool operator==(const RenderState& other) const = default;
};

struct NO_SCRIPT StateOverrides {
    std::optional<BlendMode> blend;
    std::optional<CullMode> cull;
    std::optional<Comparison> depthTest;
    std::optional<bool> depthWrite;
    std::optional<bool> colorWrite;
    std::optional<StencilState> stencil;

    bool operator==(const StateOverrides& other) const = default;

    void ApplyTo(RenderState& state) const;
};

/// Lower queues are drawn first. Any number between these will do.
namespace RenderQueue {
inline constexpr int32_t kBackground = 1000;
inline constexpr int32_t kOpaque = 2000;
inline constexpr int32_t kCutout = 2450;
/// Up to here, things are drawn from near to far; beyond it, from far to near.
inline constexpr int32_t kLastOpaque = 2500;
inline constexpr int32_t kTransparent = 3000;
inline constexpr int32_t kOverlay = 4000;
}  // namespace RenderQueue

}  // namespace engine

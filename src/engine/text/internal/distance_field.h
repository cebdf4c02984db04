// A glyph as the distance to its outline. One such picture is sharp at every size and under any camera, and moving the
// threshold makes it bold, or outlines it. text.glsl draws it.

#pragma once

#include <span>

#include "engine/render/bitmap.h"
#include "engine/text/internal/font_face.h"

namespace engine {

struct DistanceField {
    static constexpr float kTexelsPerEm = 48;
    /// The distance at which a texel reaches 0 outside, or 1 inside. The outline is at one half.
    static constexpr float kReachInTexels = 8;
    static constexpr float kReachInEms = kReachInTexels / kTexelsPerEm;

    /// Empty if the outline is, or if it is absurdly large.
    static DistanceField Of(std::span<const OutlineEdge> outline);

    Bitmap pixels;
    /// What the pixels cover, in ems from the glyph's origin.
    Rect area;
};

}  // namespace engine

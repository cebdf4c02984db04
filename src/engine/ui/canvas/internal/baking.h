// Copies a part of a graphic's mesh into a batch: moved into the root canvas's space, tinted and clipped.

#pragma once

#include <optional>

#include "engine/ui/graphics/ui_mesh.h"

namespace engine::detail {

/// How a canvas shows a mesh.
struct Appearance {
    Mat4 toRoot;
    Color tint;
    /// In the root's space.
    std::optional<Rect> clip;

    bool operator==(const Appearance& other) const = default;
};

void BakePart(const UiMesh& source, size_t part, const Appearance& appearance, Mesh& batch);

}  // namespace engine::detail

// Copies a part of a graphic's mesh into a batch: moved into the root canvas's space, tinted and clipped.

#pragma once

#include <optional>
#include <vector>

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

/// The mesh of one batch, which knows where in it each piece lies.
class BatchMesh {
public:
    const Ref<Mesh>& GetMesh() const { return mesh; }

    void Clear();
    void Append(const UiMesh& source, size_t part, const Appearance& appearance);
    /// Bakes one piece anew. If its size changes, all behind it are moved.
    void Replace(size_t place, const UiMesh& source, size_t part, const Appearance& appearance);

private:
    struct Offsets {
        uint32_t vertex = 0;
        uint32_t index = 0;
    };

    Ref<Mesh> mesh = Make<Mesh>();
    /// Where each piece ends.
    std::vector<Offsets> ends;
    // Kept for their memory.
    std::vector<Vertex> newVertices;
    std::vector<uint32_t> newIndices;
};

}  // namespace engine::detail

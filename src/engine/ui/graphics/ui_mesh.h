// The triangles of one graphic, in its own space.
//
//   mesh.Use(page);                    // what follows is drawn with this texture
//   mesh.AddRect(glyphRect, glyphUv, color);

#pragma once

#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

/// What a run of triangles is drawn with. Runs that agree in all of this can share a draw call.
struct NO_SCRIPT UiPaint {
    /// Without one, the material's own shows; that of the default material is white.
    Ref<Texture> texture;
    /// In place of the graphic's.
    Ref<Material> material;
    /// In place of the material's.
    std::optional<BlendMode> blend;
    /// Whether the vertex colours have their alpha multiplied in, so that fading must darken them too.
    bool premultiplied = false;

    bool operator==(const UiPaint& other) const = default;
};

struct NO_SCRIPT UiMesh {
    /// The triangles from `firstIndex` up to the next part's.
    struct Part {
        UiPaint paint;
        uint32_t firstIndex = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    /// In the order of drawing. Triangles before the first part have the default paint.
    std::vector<Part> parts;
    /// Asks a canvas on the screen to move the mesh's origin to the nearest whole pixel, which keeps text sharp.
    bool snapToPixels = false;

    /// Keeps its memory.
    void Clear();

    /// Holds for the triangles that are added from now on. Asking for the current paint again costs nothing.
    void Use(UiPaint paint);
    void Use(Ref<Texture> texture, Ref<Material> material = nullptr);

    void AddRect(Rect rect, Rect uv, Color color);
    /// The corners in clockwise order.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    IndexRange RangeOf(size_t part) const;
};

}  // namespace engine

// The quads that draw an arranged text, in the order of drawing: shadows, outlines, letters, sprites.

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/text/text_layout.h"

namespace engine {

class NO_SCRIPT TextMesh {
public:
    /// Quads that share a texture.
    struct Run {
        Ref<Texture> texture;
        /// Glyphs need `GlyphMaterial`, or one like it; sprites an ordinary one.
        bool isGlyphs = true;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    /// Shared. Its shader is "Text/Default".
    static Ref<Material> GlyphMaterial();

    /// Takes the place of what it held, and keeps its memory. A colour tag replaces the colour, but for its alpha,
    /// which fades everything. Quads are cut to `clip`.
    void Build(const TextLayout& layout, Color color, const TextEffects& effects = {},
               std::optional<Rect> clip = std::nullopt);

    std::span<const Run> Runs() const { return runs; }
    /// Four for each quad, clockwise from the bottom left.
    std::span<const Vertex> VerticesOf(const Run& run) const {
        return std::span(vertices).subspan(run.firstVertex, run.vertexCount);
    }

private:
    enum class Layer { Shadow, Outline, Face };

    /// A glyph or sprite in its place.
    struct Stamp {
        Ref<Texture> texture;
        bool isGlyph = true;
        Rect area;
        Rect uv;
        Color color;
        float em = 0;
        float baseline = 0;
        bool bold = false;
        bool italic = false;
    };

    void Collect(const TextLayout& layout, Color color);
    void CollectLetter(const TextLayout& layout, size_t index, float baseline, Color color);
    void AddGlyphs(Layer layer, const TextEffects& effects);
    void AddQuad(const Stamp& stamp, Vec2 shift, Color color, Vec4 edge);

    std::optional<Rect> clipRect;
    std::vector<Stamp> stamps;
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
};

}  // namespace engine

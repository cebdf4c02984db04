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

struct NO_SCRIPT TextPaint {
    /// A colour tag replaces it, but for its alpha, which fades everything.
    Color color = Color::White();
    TextEffects effects;
    /// Quads are cut to it.
    std::optional<Rect> clip;
    /// Where the text lies flat on the screen: puts the baselines on whole pixels, which makes small text sharper.
    std::optional<float> pixelsPerUnit;

    bool operator==(const TextPaint& other) const = default;
};

class NO_SCRIPT TextQuads {
public:
    /// Quads that share a texture.
    struct Run {
        Ref<Texture> texture;
        /// Otherwise they are sprites.
        bool isGlyphs = true;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };

    /// Shared. Its shader is "Text/Default".
    static Ref<Material> GlyphMaterial();
    /// The wanted material if it can draw the run, and else the default for it. One for glyphs has the property
    /// "_GlyphReach", as "Text/Default" has.
    static Ref<Material> MaterialFor(const Run& run, Ref<Material> wanted);

    /// Takes the place of what it held, and keeps its memory.
    void Build(const TextLayout& layout, const TextPaint& paint);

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

    void Collect(const TextLayout& layout, const TextPaint& paint);
    void CollectLetter(const TextLayout& layout, size_t index, float baseline, Color color);
    void AddGlyphs(Layer layer, const TextEffects& effects);
    void AddQuad(const Stamp& stamp, Vec2 shift, Color color, Vec4 edge);

    std::optional<Rect> clipRect;
    std::vector<Stamp> stamps;
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
};

}  // namespace engine

/*
 * Turns an arranged text into textured quads, grouped into runs that can each be drawn with one
 * texture. Build gathers a stamp for each glyph and sprite, sorted by texture, and then goes over
 * the stamps once for each layer. AddQuad cuts and slants each quad and opens a new run where the
 * texture changes. The stamps serve a single Build, while the vertices and runs stay until the
 * next one. Positions are read straight from the layout, so it has to be arranged first.
 */
#include "engine/text/text_quads.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/shared_asset.h"
#include "engine/render/shader.h"
#include "engine/text/internal/distance_field.h"
#include "engine/text/internal/glyph_atlas.h"
#include "engine/text/internal/shaped_text.h"

namespace engine {
namespace {

// How far an italic corner moves to the right for each unit that it lies above the baseline.
constexpr float kItalicSlant = 0.2f;
/// Above the baseline, in ems: level with the middle of a capital.
constexpr float kSpriteMiddle = 0.35f;
/// The field falls by one half over its reach.
constexpr float kFieldPerEm = 0.5f / DistanceField::kReachInEms;
/// Leaves some of the field for smoothing the edge.
constexpr float kMaxGrowth = 0.4f;

SharedAsset<Material> glyphMaterial{[] { return Make<Material>(Shader::Find("Text/Default")); }};

}  // namespace

Ref<Material> TextQuads::GlyphMaterial() {
    return glyphMaterial.Get();
}

Ref<Material> TextQuads::MaterialFor(const Run& run, Ref<Material> wanted) {
    static const int32_t glyphReach = Shader::PropertyId("_GlyphReach");
    // The property has to match in both directions: a glyph material is refused for sprites just
    // as an ordinary one is for glyphs.
    if (wanted && wanted->HasProperty(glyphReach) == run.isGlyphs) return wanted;
    return run.isGlyphs ? GlyphMaterial() : Material::DefaultSprite();
}

void TextQuads::Build(const TextLayout& layout, const TextPaint& paint) {
    const TextEffects& effects = paint.effects;
    clipRect = paint.clip;
    vertices.clear();
    runs.clear();
    Collect(layout, paint);

    // Each layer is finished for the whole text before the next begins, so that the shadow or
    // outline of one letter cannot cover the face of its neighbour.
    if (effects.shadowColor.a > 0) AddGlyphs(Layer::Shadow, effects);
    if (effects.outlineColor.a > 0 && effects.outlineWidth > 0) AddGlyphs(Layer::Outline, effects);
    AddGlyphs(Layer::Face, effects);
    for (const Stamp& stamp : stamps) {
        if (!stamp.isGlyph) AddQuad(stamp, {}, stamp.color, {});
    }
    // Drops the texture references but keeps the vector's capacity for the next Build.
    stamps.clear();
}

void TextQuads::Collect(const TextLayout& layout, const TextPaint& paint) {
    for (const TextLayout::Line& line : layout.lines) {
        // Ink may reach somewhat beyond its line.
        const float reach = 2 * line.ascent;
        // With an ascent of 10 and a baseline at 100, the line is skipped if the clip ends below
        // 80 or starts above 120. What lies in between is cut quad by quad in AddQuad.
        if (clipRect && (line.baseline - reach > clipRect->YMax() || line.baseline + reach < clipRect->y)) continue;
        const float grid = paint.pixelsPerUnit.value_or(0);
        // At 2 pixels per unit, a baseline of 10.3 becomes 20.6 pixels, is rounded to 21 and ends
        // at 10.5 units.
        const float baseline = grid > 0 ? std::round(line.baseline * grid) / grid : line.baseline;
        for (size_t index = line.begin; index < line.end; ++index) CollectLetter(layout, index, baseline, paint.color);
    }
    const auto textureId = [](const Stamp& stamp) { return stamp.texture->InstanceId(); };
    // Keeps a texture's stamps together, so that a layer needs one run for each texture and not
    // one for each change between letters. The sort is stable, which leaves stamps of the same
    // texture in reading order.
    if (!std::ranges::is_sorted(stamps, {}, textureId)) std::ranges::stable_sort(stamps, {}, textureId);
}

void TextQuads::CollectLetter(const TextLayout& layout, size_t index, float baseline, Color color) {
    const ShapedText& text = *layout.shaped;
    const Letter& letter = text.letters[index];
    const TextSpan& span = text.marked.spans[letter.span];
    const float em = layout.SizeOf(index, layout.fittedSize);
    const Vec2 origin(layout.letterXs[index], baseline);
    // AddGlyphs divides by the em, so a letter without size must not become a stamp.
    if (em <= 0) return;

    if (letter.kind == Letter::Kind::Sprite && span.sprite->GetTexture().Identity()) {
        // With an em of 20 and a sprite height of 1, the sprite reaches from 3 below the baseline
        // to 17 above it, around a middle at 7. It takes only the alpha of the text's colour.
        const Vec2 size = Vec2(letter.advance, span.spriteHeight) * em;
        stamps.push_back({.texture = span.sprite->GetTexture(),
                          .isGlyph = false,
                          .area = Rect(origin + Vec2(0, kSpriteMiddle * em - size.y / 2), size),
                          .uv = span.sprite->UvRect(),
                          .color = Color::White().WithAlpha(color.a)});
    }
    if (letter.kind != Letter::Kind::Ink) return;

    // The two alphas multiply: a tag at 0.5 in a text at 0.5 gives 0.25.
    if (span.color) color = span.color->WithAlpha(span.color->a * color.a);
    for (const ShapedGlyph& shaped : std::span(text.glyphs).subspan(letter.firstGlyph, letter.glyphCount)) {
        const AtlasGlyph& glyph = GlyphAtlas::Shared().Find(letter.face, shaped.glyph);
        if (!glyph.page) continue;
        const Rect area(origin + (shaped.offset + glyph.area.Min()) * em, glyph.area.Size() * em);
        // The values are given by position and must follow the order of the fields in Stamp.
        stamps.push_back({glyph.page, true, area, glyph.uv, color, em, baseline, span.bold, span.italic});
    }
}

void TextQuads::AddGlyphs(Layer layer, const TextEffects& effects) {
    // An outline with a clear colour counts as no width, which also keeps it from widening the
    // shadow.
    const float outline = effects.outlineColor.a > 0 ? std::max(effects.outlineWidth, 0.f) : 0;
    for (const Stamp& stamp : stamps) {
        if (!stamp.isGlyph) continue;
        const float face = stamp.bold ? ShapedText::kBoldWeight * kFieldPerEm : 0;
        // Widths are turned from units into ems and then into steps of the distance field. An
        // outline as wide as the field's whole reach would need 0.5 and is held at 0.4. The shadow
        // uses the same growth, so it has the shape of the outlined letter.
        const float outlined = std::min(face + outline / stamp.em * kFieldPerEm, kMaxGrowth);
        const auto faded = [&](Color color) { return color.WithAlpha(color.a * stamp.color.a); };
        switch (layer) {
            case Layer::Shadow: {
                const float softness = 2 * std::max(effects.shadowSoftness, 0.f) / stamp.em * kFieldPerEm;
                AddQuad(stamp, effects.shadowOffset, faded(effects.shadowColor), {outlined, softness, 0, 0});
                break;
            }
            case Layer::Outline: AddQuad(stamp, {}, faded(effects.outlineColor), {outlined, 0, face, 1}); break;
            case Layer::Face: AddQuad(stamp, {}, stamp.color, {face, 0, 0, 0}); break;
        }
    }
}

void TextQuads::AddQuad(const Stamp& stamp, Vec2 shift, Color color, Vec4 edge) {
    const Rect whole(stamp.area.Min() + shift, stamp.area.Size());
    // Cutting comes before a run is opened, so a quad that is wholly outside the clip leaves no
    // empty run behind.
    const Rect shown = clipRect ? Rect::Intersection(whole, *clipRect) : whole;
    if (shown.IsEmpty()) return;

    // Only the latest run can grow, because the vertices of a run must lie side by side. Layers
    // that follow each other on the same texture share a run.
    if (runs.empty() || runs.back().texture != stamp.texture) {
        runs.push_back({stamp.texture, stamp.isGlyph, static_cast<uint32_t>(vertices.size())});
    }
    runs.back().vertexCount += 4;
    const uint32_t packed = color.Packed();
    const float slant = stamp.italic ? kItalicSlant : 0;
    for (const Vec2 corner : {shown.Min(), Vec2(shown.x, shown.YMax()), shown.Max(), Vec2(shown.XMax(), shown.y)}) {
        // The corner's place within the uncut quad picks the matching part of the texture: if a
        // quad from 10 to 30 is cut at 15, its left edge samples a quarter of the way in.
        const Vec2 within((corner.x - whole.x) / whole.width, (corner.y - whole.y) / whole.height);
        // The slant is measured from the baseline, with the shift taken out, so that a shadow
        // leans exactly as its letter does.
        vertices.push_back({.position = {corner.x + (corner.y - shift.y - stamp.baseline) * slant, corner.y, 0},
                            .uv = stamp.uv.PointAt(within),
                            .color = packed,
                            .extra = edge});
    }
}

}  // namespace engine

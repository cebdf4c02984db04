/*
 * Packs the distance fields of glyphs into square pages when a glyph is first asked for, and
 * remembers where each went. Find looks in the map, and on a miss has Add reserve a place on a
 * shelf of the open page and write the pixels there. A page without room gives way to a new one,
 * and past the page limit the map is emptied as well.
 */
#include "engine/text/internal/glyph_atlas.h"

#include "engine/object/reset.h"
#include "engine/text/internal/distance_field.h"

namespace engine {
namespace {

/// Glyphs of nearly the same height share a shelf.
constexpr int32_t kShelfStep = 8;
constexpr int32_t kSolidSide = 4;

Resettable<GlyphAtlas> shared{ResetStage::Engine};

std::vector<OutlineEdge> MissingBox() {
    constexpr Rect outer(0.1f, 0, GlyphAtlas::kMissingAdvance - 0.2f, 0.72f);
    constexpr Vec2 stroke(0.06f, 0.06f);
    std::vector<OutlineEdge> edges;
    const auto addRing = [&](Vec2 a, Vec2 c) {
        const Vec2 b(a.x, c.y);
        const Vec2 d(c.x, a.y);
        edges.insert(edges.end(), {{a, b}, {b, c}, {c, d}, {d, a}});
    };
    addRing(outer.Min(), outer.Max());
    // Mirrored, so that it runs the other way round and leaves a hole.
    addRing({outer.XMax() - stroke.x, outer.y + stroke.y}, {outer.x + stroke.x, outer.YMax() - stroke.y});
    return edges;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    return *shared;
}

const AtlasGlyph& GlyphAtlas::Find(FontFace* face, uint32_t glyph) {
    // The box is the same for every face, so it has one key, and the face may be null there.
    const uint64_t key = glyph == 0 ? 0 : uint64_t{face->Id()} << 32 | glyph;
    if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;

    const DistanceField field = DistanceField::Of(glyph == 0 ? MissingBox() : face->Outline(glyph));
    AtlasGlyph added = field.area.IsEmpty() ? AtlasGlyph() : Add(field.pixels, field.area);
    // Stored only after Add is done, since Add may turn the page and empty the map. A glyph
    // without ink is stored too, so its outline is not read again.
    return glyphs[key] = std::move(added);
}

const Ref<PixelTexture>& GlyphAtlas::OpenPage() {
    if (!page) TurnPage();
    return page;
}

AtlasGlyph GlyphAtlas::Add(const Bitmap& pixels, Rect area) {
    OpenPage();
    PixelRect place = Reserve(pixels.Width(), pixels.Height());
    if (place.IsEmpty()) {
        TurnPage();
        place = Reserve(pixels.Width(), pixels.Height());
    }
    page->Write(place, pixels.Data());
    const Rect texels = place.ToRect();
    return {page, Rect(texels.Min() / kPageSide, texels.Size() / kPageSide), area};
}

PixelRect GlyphAtlas::Reserve(int32_t width, int32_t height) {
    // Rounded up to a multiple of 8: a glyph 13 high goes on a shelf of 16.
    const int32_t shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves) {
        if (shelf.height != shelfHeight || shelf.used + width > kPageSide) continue;
        shelf.used += width;
        return {shelf.used - width, shelf.y, width, height};
    }
    // The first shelf starts 8 rows down, clear of the solid square.
    const int32_t y = shelves.empty() ? kShelfStep : shelves.back().y + shelves.back().height;
    if (y + shelfHeight > kPageSide) return {};
    shelves.push_back({y, shelfHeight, width});
    return {0, y, width, height};
}

void GlyphAtlas::TurnPage() {
    if (pageCount == maxPages) {
        glyphs.clear();
        pageCount = 0;
    }
    ++pageCount;
    shelves.clear();
    page = Make<PixelTexture>(kPageSide, kPageSide, PixelFormat::Alpha);
    page->SetName("Glyphs");
    // kSolidUv is the middle of this square, so a filtered sample there mixes only solid texels.
    page->Write({0, 0, kSolidSide, kSolidSide}, Bytes(kSolidSide * kSolidSide, 0xff));
}

}  // namespace engine

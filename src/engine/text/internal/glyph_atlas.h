#pragma once

#include <vector>

#include "engine/object/hash.h"
#include "engine/render/texture.h"

namespace engine {

class FontFace;

struct AtlasGlyph {
    /// None for a glyph without ink.
    Ref<PixelTexture> page;
    Rect uv;
    /// In ems from the glyph's origin, with the distance field's margin.
    Rect area;
};

/// The distance fields of the glyphs that have been drawn, of all fonts and for all sizes, packed into textures. When
/// its last page is full it starts afresh; a mesh that was built earlier keeps the old pages alive, and stays right.
class GlyphAtlas {
public:
    static constexpr int32_t kPageSide = 2048;
    /// The width of the box that stands for a missing character, in ems.
    static constexpr float kMissingAdvance = 0.7f;
    /// A point of every page that is solid ink.
    static constexpr Vec2 kSolidUv{2.f / kPageSide, 2.f / kPageSide};

    explicit GlyphAtlas(size_t maxPages = 8) : maxPages(maxPages) {}

    /// The one that all labels draw from, so that they can share a draw call.
    static GlyphAtlas& Shared();

    /// Glyph 0 is the box, and needs no face. The answer holds until the next call.
    const AtlasGlyph& Find(FontFace* face, uint32_t glyph);
    /// The page that new glyphs go to.
    const Ref<PixelTexture>& OpenPage();

private:
    struct Shelf {
        int32_t y;
        int32_t height;
        int32_t used;
    };

    AtlasGlyph Add(const Bitmap& pixels, Rect area);
    /// Empty if the open page has no room.
    PixelRect Reserve(int32_t width, int32_t height);
    void TurnPage();

    size_t maxPages;
    size_t pageCount = 0;
    Ref<PixelTexture> page;
    std::vector<Shelf> shelves;
    HashMap<uint64_t, AtlasGlyph> glyphs;
};

}  // namespace engine

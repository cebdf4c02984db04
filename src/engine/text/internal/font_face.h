// One font file: HarfBuzz chooses and places its glyphs, and FreeType reads their outlines. All lengths are in ems and
// nothing is hinted, so a text has the same shape at every size and on every screen.

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/object/bytes.h"

namespace engine {

struct FontMetrics {
    float ascent = 0.9f;
    /// Below the baseline, and positive.
    float descent = 0.25f;
    float lineGap = 0;
};

struct ShapedGlyph {
    /// 0 for a character that the face lacks.
    uint32_t glyph = 0;
    /// The first of the characters that it stands for.
    uint32_t cluster = 0;
    float advance = 0;
    Vec2 offset;
};

/// A straight piece of a closed outline.
struct OutlineEdge {
    Vec2 from;
    Vec2 to;
};

/// Any thread may make one; one thread at a time may use it.
class FontFace {
public:
    /// Throws `Error` unless the file is a font with outlines.
    explicit FontFace(Bytes file);
    ~FontFace();

    /// Above zero, and never given to another face.
    uint32_t Id() const { return id; }
    const FontMetrics& Metrics() const { return metrics; }
    bool Has(char32_t character) const { return GlyphOf(character) != 0; }
    uint32_t GlyphOf(char32_t character) const;
    float AdvanceOf(uint32_t glyph) const;

    /// Appends the glyphs of the characters from `begin` to `end`, left to right.
    void Shape(std::u32string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs);
    /// Empty for a blank or broken glyph.
    std::vector<OutlineEdge> Outline(uint32_t glyph);

private:
    struct Libraries;

    Bytes file;
    std::unique_ptr<Libraries> libraries;
    uint32_t id;
    float emsPerUnit = 1;
    FontMetrics metrics;
};

/// Line breaks, tabs and the other characters that steer rather than show.
bool IsControl(char32_t character);
/// Accents, joiners and the like, which belong to the character before them.
bool IsAttached(char32_t character);
/// A number for the character's writing system; 0 for digits, punctuation and whatever else they all share.
uint32_t ScriptOf(char32_t character);

}  // namespace engine

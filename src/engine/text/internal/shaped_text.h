// A text with its glyphs chosen and its possible line breaks found. Nothing here depends on the size or the box, so
// trying another of either costs little.

#pragma once

#include <memory>
#include <vector>

#include "engine/text/internal/font_face.h"
#include "engine/text/internal/markup.h"

namespace engine {

/// What a reader takes for one letter: a character with its accents, or a sprite. Neither a line nor the caret parts
/// it.
struct Letter {
    enum class Kind : uint8_t { Ink, Sprite, Space, LineEnd };

    /// The byte of the source at which it starts.
    uint32_t offset = 0;
    uint32_t span = 0;
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    /// One of the text's `faces`; none if it has none.
    FontFace* face = nullptr;
    /// In ems.
    float advance = 0;
    Kind kind = Kind::Ink;
    bool mayBreakAfter = false;
};

struct ShapedText {
    /// How far bold moves the outline outwards, in ems.
    static constexpr float kBoldWeight = 0.02f;

    /// Takes the place of what it held, and keeps its memory.
    void Shape(std::string_view source, const TextStyle& style);

    MarkedText marked;
    std::vector<std::shared_ptr<FontFace>> faces;
    /// The first face's, for all letters, so that a fallback does not move the baseline.
    FontMetrics metrics;
    /// Their offsets count from their letter's origin.
    std::vector<ShapedGlyph> glyphs;
    std::vector<Letter> letters;
};

}  // namespace engine

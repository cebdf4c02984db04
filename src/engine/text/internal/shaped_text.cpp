/*
 * Turns a text and its style into letters and their glyphs, measured in ems. Shape reads the tags,
 * fetches the font's faces and lets a Shaper go through the characters once, from front to back.
 * The Shaper first finds the line breaks of the whole text, then adds a letter for a sprite or a
 * control character, or shapes a run and cuts its glyphs into letters. The origins in the marked
 * text lead each letter back to its source byte and its span.
 */
#include "engine/text/internal/shaped_text.h"

#include <algorithm>
#include <string>

#include <linebreak.h>

#include "engine/object/strings.h"
#include "engine/text/internal/glyph_atlas.h"

namespace engine {
namespace {

constexpr float kTabAdvance = 1.25f;
constexpr float kSpaceAdvance = 0.3f;
constexpr char32_t kFirstEastAsian = 0x2E80;

bool EndsLine(char32_t character) {
    return (character >= U'\n' && character <= U'\r') || character == 0x85 || character == 0x2028 ||
           character == 0x2029;
}

/// For each character, what libunibreak says of a break after it.
std::string FindBreaks(std::u32string_view characters) {
    // libunibreak takes U+FFFF for the end of the text, and then fails an assertion. The other noncharacter breaks
    // alike.
    constexpr char32_t kEndMark = 0xFFFF;
    constexpr char32_t kLikeEndMark = 0xFFFE;
    // A static, so libunibreak is set up once, before its first use.
    [[maybe_unused]] static const bool ready = (init_linebreak(), true);
    std::u32string unmarked;
    if (std::ranges::find(characters, kEndMark) != characters.end()) {
        unmarked = characters;
        std::ranges::replace(unmarked, kEndMark, kLikeEndMark);
        characters = unmarked;
    }
    // The language decides which way the curly quotes face.
    const bool eastAsian = std::ranges::any_of(characters, [](char32_t c) { return c >= kFirstEastAsian; });
    std::string breaks(characters.size(), LINEBREAK_NOBREAK);
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(characters.data()), characters.size(),
                         eastAsian ? "zh" : "en", breaks.data());
    return breaks;
}

class Shaper {
public:
    explicit Shaper(ShapedText& text)
        : text(text), characters(text.marked.characters), breaks(FindBreaks(characters)) {}

    void Run() {
        for (size_t at = 0; at < characters.size();) {
            if (SpanAt(at).sprite.Identity()) {
                at = AddSprite(at);
            } else if (IsControl(characters[at])) {
                at = AddControl(at);
            } else {
                at = AddRun(at);
            }
        }
    }

private:
    const TextSpan& SpanAt(size_t at) const { return text.marked.spans[text.marked.origins[at].span]; }

    // The first face that has the character; if none has it, the first face, and null when there
    // are no faces.
    FontFace* FaceFor(char32_t character) const {
        for (const auto& face : text.faces) {
            if (face->Has(character)) return face.get();
        }
        return text.faces.empty() ? nullptr : text.faces.front().get();
    }

    // Covers the characters from begin up to end. The break after the last of them counts, so a
    // carriage return with its line feed takes the one after the line feed. The reference holds
    // only until the next letter is added.
    Letter& AddLetter(size_t begin, size_t end, Letter::Kind kind, float advance) {
        const auto [offset, span] = text.marked.origins[begin];
        return text.letters.emplace_back(Letter{.offset = offset,
                                                .span = span,
                                                .advance = advance,
                                                .kind = kind,
                                                .mayBreakAfter = breaks[end - 1] != LINEBREAK_NOBREAK});
    }

    // Each of the next three answers with the first character that it left.

    size_t AddSprite(size_t at) {
        const TextSpan& span = SpanAt(at);
        const Rect picture = span.sprite->GetRect();
        // A picture of 32 by 16 in a span of height 1 is 2 ems wide.
        AddLetter(at, at + 1, Letter::Kind::Sprite, span.spriteHeight * picture.width / picture.height);
        return at + 1;
    }

    size_t AddControl(size_t at) {
        const char32_t character = characters[at];
        const size_t end = at + (characters.substr(at).starts_with(U"\r\n") ? 2 : 1);
        AddLetter(at, end, EndsLine(character) ? Letter::Kind::LineEnd : Letter::Kind::Space,
                  character == U'\t' ? kTabAdvance : 0);
        return end;
    }

    /// As many characters as share a face and a script. Tags do not end a run, so colouring a letter moves nothing.
    size_t AddRun(size_t begin) {
        FontFace* face = FaceFor(characters[begin]);
        uint32_t script = ScriptOf(characters[begin]);
        size_t end = begin + 1;
        for (; end < characters.size(); ++end) {
            const char32_t character = characters[end];
            if (IsControl(character) || SpanAt(end).sprite.Identity()) break;
            // An attached character stays in the run whatever its face or script, or a letter
            // could be split between two runs.
            if (IsAttached(character)) continue;
            const uint32_t own = ScriptOf(character);
            if (FaceFor(character) != face || (own != 0 && script != 0 && own != script)) break;
            // Script 0 goes with any other, so a run that starts with it takes the first other
            // script it meets and then keeps to that.
            if (own != 0) script = own;
        }

        size_t glyph = text.glyphs.size();
        if (face) {
            face->Shape(characters, begin, end, text.glyphs);
        } else {
            for (size_t at = begin; at < end; ++at) text.glyphs.push_back({.cluster = static_cast<uint32_t>(at)});
        }
        while (glyph < text.glyphs.size()) glyph = AddCluster(face, glyph, end);
        return end;
    }

    /// Makes a letter of the glyphs that stand for the same characters, and answers with the glyph after them.
    size_t AddCluster(FontFace* face, size_t first, size_t runEnd) {
        std::vector<ShapedGlyph>& glyphs = text.glyphs;
        const uint32_t cluster = glyphs[first].cluster;
        const bool space = Strings::IsSpace(characters[cluster]);
        const float weight = SpanAt(cluster).bold ? ShapedText::kBoldWeight : 0;
        float advance = 0;
        size_t next = first;
        for (; next < glyphs.size() && glyphs[next].cluster == cluster; ++next) {
            // Makes the offset count from the letter's origin, and moves bold ink right by the
            // weight. The letter's advance makes room for the weight on both sides: 0.5 becomes
            // 0.54.
            glyphs[next].offset.x += advance + weight;
            advance += glyphs[next].glyph != 0 ? glyphs[next].advance
                       : space                 ? kSpaceAdvance
                                               : GlyphAtlas::kMissingAdvance;
        }
        // With clusters 4, 4, 6 the first letter covers characters 4 and 5. The maximum keeps at
        // least one character where the next cluster is not a higher one.
        const size_t end = std::max<size_t>(next < glyphs.size() ? glyphs[next].cluster : runEnd, cluster + 1);
        Letter& letter = AddLetter(cluster, end, space ? Letter::Kind::Space : Letter::Kind::Ink, advance + 2 * weight);
        letter.face = face;
        letter.firstGlyph = static_cast<uint32_t>(first);
        letter.glyphCount = static_cast<uint32_t>(next - first);
        return next;
    }

    ShapedText& text;
    // A view of the marked text, which must not change while the Shaper is at work. It is declared
    // before breaks, as members are initialised in this order and FindBreaks reads it.
    std::u32string_view characters;
    std::string breaks;
};

}  // namespace

void ShapedText::Shape(std::string_view source, const TextStyle& style) {
    marked.Read(source, style);
    // Letters hold plain pointers to their faces, and these shared pointers keep the faces alive.
    faces = (style.font ? style.font : Font::Default())->Faces();
    metrics = faces.empty() ? FontMetrics() : faces.front()->Metrics();
    glyphs.clear();
    letters.clear();
    if (!marked.characters.empty()) Shaper(*this).Run();
}

}  // namespace engine

/*
 * Opens a font file with both FreeType and HarfBuzz, and turns the font units they report into
 * ems. Shape sends characters through HarfBuzz and appends the glyphs it chose. Outline lets
 * FreeType walk a glyph's contours through the callbacks in kPenSteps, which have a Pen cut them
 * into straight edges. Both libraries read the bytes in `file` without copying them, and the
 * buffer and glyph slot are reused from call to call, so a face cannot serve two threads at once.
 */
#include "engine/text/internal/font_face.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/object/error.h"

namespace engine {
namespace {

/// How far, in ems, a straight edge may stray from the curve that it stands for.
constexpr float kCurveTolerance = 0.0007f;
// Bounds the edges that one curve can add, even if the tolerance is then missed.
constexpr float kMaxCurveSteps = 32;

/// A ligature would leave no place for the caret, or for spacing, between its letters.
constexpr hb_feature_t kNoLigatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

// Atomic because several threads may be making faces. Counting up before reading makes the first
// id 1.
std::atomic<uint32_t> facesMade = 0;

/// Turns FreeType's lines and curves into edges.
struct Pen {
    float emsPerUnit;
    // Where the last piece ended, and so where the next one starts.
    Vec2 position;
    std::vector<OutlineEdge> edges;

    Vec2 InEms(const FT_Vector* point) const {
        return Vec2(static_cast<float>(point->x), static_cast<float>(point->y)) * emsPerUnit;
    }

    void LineTo(Vec2 point) {
        edges.push_back({position, point});
        position = point;
    }

    void CurveTo(Vec2 b, Vec2 c, Vec2 d) {
        const Vec2 a = position;
        // A cubic cut into n equal steps strays from its chords by at most 0.75 * bend / n², which
        // the next line solves for n. A bend of 0.07 gives the root of 75, rounded up to 9. A
        // straight curve gives 0 and becomes a single edge.
        const float bend = std::max((a - b * 2 + c).Length(), (b - c * 2 + d).Length());
        const float steps = std::min(std::ceil(std::sqrt(0.75f * bend / kCurveTolerance)), kMaxCurveSteps);
        for (float step = 1; step < steps; ++step) {
            const float t = step / steps;
            const float s = 1 - t;
            LineTo(a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t));
        }
        // Ends on the exact point rather than a computed one, so that the next piece joins without
        // a gap.
        LineTo(d);
    }
};

// `user` is the Pen that Outline passes along, and returning 0 tells FreeType to go on.
constexpr FT_Outline_Funcs kPenSteps{
    .move_to =
        [](const FT_Vector* to, void* user) {
            Pen& pen = *static_cast<Pen*>(user);
            // Starts a contour without drawing. The contour before needs no closing here, as
            // FreeType draws the line back to its start.
            pen.position = pen.InEms(to);
            return 0;
        },
    .line_to =
        [](const FT_Vector* to, void* user) {
            Pen& pen = *static_cast<Pen*>(user);
            pen.LineTo(pen.InEms(to));
            return 0;
        },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* user) {
            Pen& pen = *static_cast<Pen*>(user);
            const Vec2 pull = pen.InEms(control) * 2;
            // The same curve as a cubic: each control point lies two thirds of the way from an end
            // to the quadratic's one. Along one axis, 0, 3, 6 becomes 0, 2, 4, 6.
            pen.CurveTo((pen.position + pull) / 3, (pen.InEms(to) + pull) / 3, pen.InEms(to));
            return 0;
        },
    .cubic_to =
        [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
            Pen& pen = *static_cast<Pen*>(user);
            pen.CurveTo(pen.InEms(first), pen.InEms(second), pen.InEms(to));
            return 0;
        },
    .shift = 0,
    .delta = 0,
};

}  // namespace

/// Each face has a FreeType library of its own, so that workers can open faces side by side.
struct FontFace::Libraries {
    FT_Library library = nullptr;
    FT_Face outlines = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;

    // Also runs when the constructor of FontFace throws, with some members still null; HarfBuzz
    // ignores those. FreeType closes `outlines` along with its library.
    ~Libraries() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }
};

FontFace::FontFace(Bytes bytes) : file(std::move(bytes)), libraries(std::make_unique<Libraries>()), id(++facesMade) {
    FT_Face& face = libraries->outlines;
    // The order matters: `face` can be read only after it was opened, and a zero units_per_EM has
    // to be caught before the division below.
    if (file.empty() || FT_Init_FreeType(&libraries->library) != 0 ||
        FT_New_Memory_Face(libraries->library, file.data(), static_cast<FT_Long>(file.size()), 0, &face) != 0 ||
        !FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        throw Error("it is no TrueType or OpenType font with outlines");
    }
    emsPerUnit = 1.f / face->units_per_EM;
    // A font whose values have other signs keeps the defaults of FontMetrics. With 1000 units to
    // the em, 800, -200 and a height of 1100 give 0.8, 0.2 and a gap of 0.1.
    if (face->ascender > 0 && face->descender <= 0) {
        metrics.ascent = face->ascender * emsPerUnit;
        metrics.descent = -face->descender * emsPerUnit;
        metrics.lineGap = std::max(face->height * emsPerUnit - metrics.ascent - metrics.descent, 0.f);
    }

    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(file.data()), static_cast<unsigned>(file.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* tables = hb_face_create(blob, 0);
    libraries->shaper = hb_font_create(tables);
    // The font holds on to its face, and the face to its blob, so these references can go.
    hb_face_destroy(tables);
    hb_blob_destroy(blob);
    // One step is one font unit, so emsPerUnit fits HarfBuzz's numbers as well as FreeType's.
    hb_font_set_scale(libraries->shaper, face->units_per_EM, face->units_per_EM);
    libraries->buffer = hb_buffer_create();
}

// Defined here because the unique_ptr needs the complete Libraries to delete it. `libraries` is
// declared after `file` and thus goes first, while the bytes are still there.
FontFace::~FontFace() = default;

uint32_t FontFace::GlyphOf(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(libraries->shaper, character, &glyph) ? glyph : 0;
}

float FontFace::AdvanceOf(uint32_t glyph) const {
    return hb_font_get_glyph_h_advance(libraries->shaper, glyph) * emsPerUnit;
}

void FontFace::Shape(std::u32string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs) {
    hb_buffer_t* buffer = libraries->buffer;
    // Clears the direction, script and language too, which is why they are set again on each call.
    hb_buffer_clear_contents(buffer);
    // Hands over the whole text, so that letters at the edges of the range are shaped with their
    // neighbours in view. Clusters therefore count from the start of `text`, not from `begin`.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Left to guess, it would take the language from the user's locale.
    static const hb_language_t undetermined = hb_language_from_string("und", -1);
    hb_buffer_set_language(buffer, undetermined);
    // Fills in only what is still unset, which leaves the script.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(libraries->shaper, buffer, kNoLigatures, std::size(kNoLigatures));

    unsigned count = 0;
    const hb_glyph_info_t* chosen = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* placed = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned at = 0; at < count; ++at) {
        // After shaping, `codepoint` holds the index of a glyph and no longer a character.
        glyphs.push_back({chosen[at].codepoint, chosen[at].cluster, placed[at].x_advance * emsPerUnit,
                          Vec2(placed[at].x_offset * emsPerUnit, placed[at].y_offset * emsPerUnit)});
    }
}

std::vector<OutlineEdge> FontFace::Outline(uint32_t glyph) {
    const FT_Face face = libraries->outlines;
    Pen pen{emsPerUnit};
    // Unscaled loading gives the font units that InEms expects. A failure halfway returns no edges
    // rather than an open outline.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
        FT_Outline_Decompose(&face->glyph->outline, &kPenSteps, &pen) != 0) {
        return {};
    }
    return std::move(pen.edges);
}

// Besides the two ASCII and Latin-1 control ranges, these are Unicode's line and paragraph
// separators.
bool IsControl(char32_t character) {
    return character < U' ' || (character >= 0x7F && character < 0xA0) || character == 0x2028 || character == 0x2029;
}

bool IsAttached(char32_t character) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), character)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        // Format characters include the zero-width joiner, U+200D.
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT: return true;
        default: return false;
    }
}

uint32_t ScriptOf(char32_t character) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
    // An accent inherits the script of its letter, so it has none of its own to report.
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN ? 0 : script;
}

}  // namespace engine

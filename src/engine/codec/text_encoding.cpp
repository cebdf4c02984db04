/*
 * Converts text files to UTF-8 and back, with one table of layouts serving both directions.
 * Decoding picks a row by the mark, joins bytes into units and has the `Utf` functions turn them
 * into UTF-8. Encoding picks the row by its name and goes the opposite way, splitting units into
 * bytes behind the mark.
 */
#include "engine/codec/text_encoding.h"

#include <algorithm>
#include <iterator>

#include "engine/object/utf.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

struct Layout {
    TextEncoding encoding;
    std::string_view mark;
    size_t unitSize;
    bool bigEndian;

    // How far a byte is shifted within its unit. In units of two bytes, bytes 0 and 1 shift by 8
    // and 0 if big-endian, by 0 and 8 otherwise.
    size_t ShiftOfByte(size_t index) const { return 8 * (bigEndian ? unitSize - 1 - index : index); }
};

// Longest marks first, because one starts with another.
constexpr Layout kLayouts[] = {
    {TextEncoding::Utf32LittleEndian, "\xFF\xFE\0\0"sv, 4, false},
    {TextEncoding::Utf32BigEndian, "\0\0\xFE\xFF"sv, 4, true},
    {TextEncoding::Utf8WithMark, "\xEF\xBB\xBF", 1, false},
    {TextEncoding::Utf16LittleEndian, "\xFF\xFE", 2, false},
    {TextEncoding::Utf16BigEndian, "\xFE\xFF", 2, true},
    {TextEncoding::Utf8, "", 1, false},
};

template <class Units>
Units UnitsOf(ByteView bytes, const Layout& layout) {
    // Rounds down, and the loop covers whole units only. Five bytes of UTF-16 give two units, and
    // the odd byte becomes one replacement character at the end.
    Units units(bytes.size() / layout.unitSize, 0);
    for (size_t at = 0; at < units.size() * layout.unitSize; ++at) {
        // Widened before the shift, so that four-byte units fit. The little-endian bytes 3D D8
        // become D83D.
        units[at / layout.unitSize] |= char32_t{bytes[at]} << layout.ShiftOfByte(at % layout.unitSize);
    }
    if (bytes.size() % layout.unitSize != 0) units.push_back(Utf::Replacement);
    return units;
}

template <class Units>
Bytes BytesOf(const Units& units, const Layout& layout) {
    Bytes bytes = ToBytes(layout.mark);
    for (char32_t unit : units) {
        for (size_t i = 0; i < layout.unitSize; ++i)
            bytes.push_back(static_cast<uint8_t>(unit >> layout.ShiftOfByte(i)));
    }
    return bytes;
}

}  // namespace

std::string DecodeText(ByteView bytes) {
    const Layout& layout =
        *std::ranges::find_if(kLayouts, [&](const Layout& l) { return AsText(bytes).starts_with(l.mark); });
    // The mark goes first, so that units are counted from the first byte of the text.
    bytes = bytes.subspan(layout.mark.size());
    if (layout.unitSize == 1) return Utf::Repaired(AsText(bytes));
    if (layout.unitSize == 2) return Utf::FromUtf16(UnitsOf<std::u16string>(bytes, layout));
    return Utf::FromCharacters(UnitsOf<std::u32string>(bytes, layout));
}

Bytes EncodeText(std::string_view text, TextEncoding encoding) {
    const Layout* layout = std::ranges::find(kLayouts, encoding, &Layout::encoding);
    // A value that is in no row of the table falls back to the last one, plain UTF-8.
    if (layout == std::end(kLayouts)) --layout;

    if (layout->unitSize == 1) return ToBytes(std::string(layout->mark) + Utf::Repaired(text));
    if (layout->unitSize == 2) return BytesOf(Utf::ToUtf16(text), *layout);
    return BytesOf(Utf::ToCharacters(text), *layout);
}

}  // namespace engine

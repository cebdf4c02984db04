#include "engine/codec/text_encoding.h"

#include <algorithm>
#include <iterator>

#include <utf8.h>

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr char32_t Replacement = 0xFFFD;

struct Layout {
    TextEncoding encoding;
    std::string_view mark;
    size_t unitSize;
    bool bigEndian;

    size_t ShiftOfByte(size_t index) const { return 8 * (bigEndian ? unitSize - 1 - index : index); }
};

// Longest marks first, because one starts with another.
constexpr Layout Layouts[] = {
    {TextEncoding::Utf32LittleEndian, "\xFF\xFE\0\0"sv, 4, false},
    {TextEncoding::Utf32BigEndian, "\0\0\xFE\xFF"sv, 4, true},
    {TextEncoding::Utf8WithMark, "\xEF\xBB\xBF", 1, false},
    {TextEncoding::Utf16LittleEndian, "\xFF\xFE", 2, false},
    {TextEncoding::Utf16BigEndian, "\xFE\xFF", 2, true},
    {TextEncoding::Utf8, "", 1, false},
};

bool IsLeadSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsTrailSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

std::string DecodeWide(ByteView bytes, const Layout& layout) {
    const size_t count = bytes.size() / layout.unitSize;
    auto unitAt = [&](size_t index) {
        char32_t unit = 0;
        for (size_t i = 0; i < layout.unitSize; ++i) {
            unit |= char32_t{bytes[index * layout.unitSize + i]} << layout.ShiftOfByte(i);
        }
        return unit;
    };
    std::string text;
    for (size_t index = 0; index < count; ++index) {
        char32_t point = unitAt(index);
        if (layout.unitSize == 2 && IsLeadSurrogate(point) && index + 1 < count &&
            IsTrailSurrogate(unitAt(index + 1))) {
            point = 0x10000 + ((point & 0x3FF) << 10 | (unitAt(++index) & 0x3FF));
        }
        const bool valid = point <= 0x10FFFF && !IsLeadSurrogate(point) && !IsTrailSurrogate(point);
        utf8::append(valid ? point : Replacement, std::back_inserter(text));
    }
    if (bytes.size() % layout.unitSize != 0) utf8::append(Replacement, std::back_inserter(text));
    return text;
}

/// How many of the first bytes could begin a character: the part that one U+FFFD stands for.
size_t BrokenSequenceLength(std::string_view text) {
    const auto lead = static_cast<uint8_t>(text[0]);
    if (lead < 0xE0 || lead > 0xF4) return 1;
    uint8_t lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    size_t length = 1;
    for (; length < text.size(); ++length, lowest = 0x80, highest = 0xBF) {
        const auto next = static_cast<uint8_t>(text[length]);
        if (next < lowest || next > highest) break;
    }
    return length;
}

}  // namespace

std::string DecodeUtf8(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::string_view rest = AsText(bytes);;) {
        const size_t valid = utf8::find_invalid(rest.begin(), rest.end()) - rest.begin();
        text += rest.substr(0, valid);
        rest.remove_prefix(valid);
        if (rest.empty()) return text;
        utf8::append(Replacement, std::back_inserter(text));
        rest.remove_prefix(BrokenSequenceLength(rest));
    }
}

std::string DecodeText(ByteView bytes) {
    const Layout& layout =
        *std::ranges::find_if(Layouts, [&](const Layout& l) { return AsText(bytes).starts_with(l.mark); });
    bytes = bytes.subspan(layout.mark.size());
    return layout.unitSize == 1 ? DecodeUtf8(bytes) : DecodeWide(bytes, layout);
}

Bytes EncodeText(std::string_view text, TextEncoding encoding) {
    const Layout* layout = std::ranges::find(Layouts, encoding, &Layout::encoding);
    if (layout == std::end(Layouts)) --layout;

    const std::string valid = DecodeUtf8(text);
    if (layout->unitSize == 1) return ToBytes(std::string(layout->mark) + valid);

    std::vector<uint32_t> units;
    if (layout->unitSize == 2) {
        utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    } else {
        utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(units));
    }
    Bytes bytes = ToBytes(layout->mark);
    for (uint32_t unit : units) {
        for (size_t i = 0; i < layout->unitSize; ++i)
            bytes.push_back(static_cast<uint8_t>(unit >> layout->ShiftOfByte(i)));
    }
    return bytes;
}

}  // namespace engine

/*
 * Decodes and encodes UTF-8, and translates between byte offsets and UTF-16 positions. `Next`
 * reads one character and `Append` writes one; the conversions, the check and the counting are
 * loops around these two, so they agree on what a broken sequence is. Nothing is cached: each
 * position is found by counting from the start of the text, so its cost grows with the distance.
 */
#include "engine/object/utf.h"

#include <algorithm>

namespace engine::Utf {
namespace {

constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t FirstPaired = 0x10000;
constexpr char32_t LastCharacter = 0x10FFFF;

int UnitCount(char32_t character) {
    return character >= FirstPaired ? 2 : 1;
}

int32_t UnitAtByte(std::string_view text, size_t byte) {
    // Lets callers pass on the result of `find` as it is: "not found" becomes -1.
    return byte == std::string_view::npos ? -1 : Length(text.substr(0, byte));
}

}  // namespace

char32_t Next(std::string_view text, size_t& at) {
    // At least one byte is consumed whatever it holds, so loops over `Next` always end.
    auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    // Refuses stray following bytes (0x80 to 0xBF), leads that could only start overlong forms
    // (0xC0, 0xC1) and those beyond U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return Replacement;

    int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the lead's payload: five, four or three bits for one, two or three following bytes.
    // For C3 A9 that is 3, and the loop makes it 3 << 6 | 0x29 = 0xE9, "é".
    char32_t character = lead & (0x3F >> following);
    // The range of the second byte rules out overlong forms, surrogates and values past the last character.
    uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // The narrowed range holds for the second byte only; later ones may be anything from 0x80 to
    // 0xBF.
    for (; following > 0; --following, ++at, low = 0x80, high = 0xBF) {
        // The 0 that stands in past the end of the text lies outside every range, so a cut-off
        // sequence is broken too.
        auto byte = static_cast<uint8_t>(at < text.size() ? text[at] : 0);
        // The offending byte is not consumed, as it may start a character: E2 82 41 reads as
        // U+FFFD and then "A".
        if (byte < low || byte > high) return Replacement;
        character = character << 6 | (byte & 0x3F);
    }
    return character;
}

void Append(std::string& text, char32_t character) {
    if (character > LastCharacter || (character >= FirstHighSurrogate && character <= LastSurrogate)) {
        character = Replacement;
    }
    constexpr uint8_t LeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    int following = character < 0x80 ? 0 : character < 0x800 ? 1 : character < FirstPaired ? 2 : 3;
    // The lead takes the top bits and the loop adds six at a time: U+20AC has two following bytes
    // and becomes E2 82 AC.
    text += static_cast<char>(LeadBits[following] | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

bool IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t start = at;
        // A real U+FFFD in the text is valid and is told from a broken sequence by its bytes.
        if (Next(text, at) == Replacement && text.substr(start, at - start) != "\uFFFD") return false;
    }
    return true;
}

std::string Repaired(std::string_view text) {
    return IsValid(text) ? std::string(text) : FromCharacters(ToCharacters(text));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\uFEFF";
    return text.starts_with(Mark) ? text.substr(Mark.size()) : text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (size_t at = 0; at < text.size();) {
        char32_t character = Next(text, at);
        if (character >= FirstPaired) {
            units += static_cast<char16_t>(FirstHighSurrogate + ((character - FirstPaired) >> 10));
            // Subtracting 0x10000 would not change the low ten bits, so they are taken directly.
            // U+1F600 becomes D83D DE00.
            character = FirstLowSurrogate + (character & 0x3FF);
        }
        units += static_cast<char16_t>(character);
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (size_t at = 0; at < units.size(); ++at) {
        char32_t character = units[at];
        char32_t next = at + 1 < units.size() ? units[at + 1] : 0;
        bool isHigh = character >= FirstHighSurrogate && character < FirstLowSurrogate;
        // Only a high unit followed by a low one is joined, and both are consumed. Any other
        // surrogate goes to `Append` as it is, which replaces it.
        if (isHigh && next >= FirstLowSurrogate && next <= LastSurrogate) {
            character = FirstPaired + ((character - FirstHighSurrogate) << 10) + (next - FirstLowSurrogate);
            ++at;
        }
        Append(text, character);
    }
    return text;
}

std::u32string ToCharacters(std::string_view text) {
    std::u32string characters;
    for (size_t at = 0; at < text.size();) characters += Next(text, at);
    return characters;
}

std::string FromCharacters(std::u32string_view characters) {
    std::string text;
    for (char32_t character : characters) Append(text, character);
    return text;
}

int32_t Length(std::string_view text) {
    int32_t length = 0;
    for (size_t at = 0; at < text.size();) length += UnitCount(Next(text, at));
    return length;
}

size_t ByteOffset(std::string_view text, int32_t unit) {
    int64_t passed = 0;
    for (size_t at = 0; at < text.size();) {
        size_t start = at;
        passed += UnitCount(Next(text, at));
        // A character is passed only when its last unit is. In "a😀b" units 1 and 2 both give byte
        // 1, and unit 3 gives byte 5. A negative unit gives 0.
        if (passed > unit) return start;
    }
    return text.size();
}

std::string Substring(std::string_view text, int32_t start, int32_t count) {
    if (count <= 0) return {};
    size_t first = ByteOffset(text, start);
    // Adds in 64 bits, because the default count plus a start above 0 would overflow. A negative
    // start uses up part of the count: from -2, a count of 5 gives the first three units.
    size_t end = ByteOffset(text, static_cast<int32_t>(std::min<int64_t>(int64_t{start} + count, INT32_MAX)));
    return std::string(text.substr(first, end - first));
}

int32_t IndexOf(std::string_view text, std::string_view part, int32_t start) {
    size_t from = ByteOffset(text, start);
    // From inside a surrogate pair the search starts after it.
    if (from < text.size() && UnitAtByte(text, from) < start) Next(text, from);
    return UnitAtByte(text, text.find(part, from));
}

int32_t LastIndexOf(std::string_view text, std::string_view part) {
    return UnitAtByte(text, text.rfind(part));
}

}  // namespace engine::Utf

/*
 * Converts between bytes and text in hexadecimal, Base64 and percent encoding. The first two throw
 * `CodecError` on malformed input, whereas percent decoding keeps what it cannot read as it
 * stands. Percent encoding builds on the other two, taking its escapes from `Hex` and its test for
 * letters and digits from the Base64 table.
 */
#include "engine/codec/ascii.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/object/format.h"

namespace engine {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string HexWith(std::string_view digits, ByteView bytes) {
    std::string text;
    text.reserve(2 * bytes.size());
    for (uint8_t byte : bytes) text.append({digits[byte >> 4], digits[byte & 15]});
    return text;
}

std::optional<uint8_t> HexPairAt(std::string_view text, size_t at) {
    if (at + 2 > text.size()) return {};
    uint8_t byte = 0;
    const char* end = text.data() + at + 2;
    // Parsing has to reach the end of the pair, so "4g" is refused although its first digit is
    // valid.
    if (std::from_chars(text.data() + at, end, byte, 16).ptr != end) return {};
    return byte;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    return c == '/' ? 63 : -1;
}

bool IsUnreserved(char c) {
    // Base64 digits are the letters and digits plus two signs, which are taken out again here.
    const bool isLetterOrDigit = Base64Value(c) >= 0 && c != '+' && c != '/';
    return isLetterOrDigit || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string PercentWith(std::string_view space, std::string_view text) {
    std::string encoded;
    for (const char& c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
        } else if (c == ' ') {
            encoded += space;
        } else {
            // Works byte by byte, so a UTF-8 character of two bytes becomes two escapes. A literal
            // plus sign is escaped as well, and so cannot be confused with a space in a form
            // field.
            encoded.append("%").append(Hex::EncodeUpper(std::string_view(&c, 1)));
        }
    }
    return encoded;
}

}  // namespace

std::string Hex::Encode(ByteView bytes) {
    return HexWith("0123456789abcdef", bytes);
}

std::string Hex::EncodeUpper(ByteView bytes) {
    return HexWith("0123456789ABCDEF", bytes);
}

Bytes Hex::Decode(std::string_view text) {
    Bytes bytes;
    for (size_t at = 0; at < text.size(); at += 2) {
        // With an odd length the last pair is incomplete: "abc" fails at position 2.
        const auto byte = HexPairAt(text, at);
        if (!byte) throw CodecError(Format("Not hexadecimal at position {0}", at));
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string Base64::Encode(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - at);
        uint32_t group = 0;
        for (size_t i = 0; i < count; ++i) group |= uint32_t{bytes[at + i]} << (16 - 8 * i);
        // `count` bytes need `count` + 1 digits, and padding fills the rest. The single byte 0x4D
        // yields the values 19 and 16, so "TQ==".
        for (size_t i = 0; i < 4; ++i) text += i <= count ? kBase64Digits[group >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

Bytes Base64::Decode(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    size_t digits = 0;
    size_t padding = 0;
    for (const char& c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = Base64Value(c);
        if (value < 0 || padding > 0) throw CodecError(Format("Not Base64 at position {0}", &c - text.data()));
        // Older bits may fall off the top, as a byte is taken from the lowest 12 bits at most. For
        // "TQ==" the second digit gives 19 * 64 + 16 = 1232, and shifting that by 4 returns 77,
        // which is 0x4D.
        bits = bits << 6 | value;
        // Every digit but the first of a group completes a byte.
        if (const size_t place = digits++ % 4; place > 0)
            bytes.push_back(static_cast<uint8_t>(bits >> (6 - 2 * place)));
    }
    // Whitespace is not counted. A group needs at least two digits to carry a byte, hence no more
    // than two padding signs.
    if (padding > 2 || (digits + padding) % 4 != 0) throw CodecError("Not Base64: the length is wrong");
    return bytes;
}

std::string Percent::Encode(std::string_view text) {
    return PercentWith("%20", text);
}

std::string Percent::EncodeFormField(std::string_view text) {
    return PercentWith("+", text);
}

std::string Percent::Decode(std::string_view text) {
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = text[at] == '%' ? HexPairAt(text, at + 1) : std::nullopt;
        decoded += byte ? static_cast<char>(*byte) : text[at];
        // Skips the two digits, while the loop itself steps over the percent sign. A sign without
        // two digits after it is copied, so "100%" stays the same.
        if (byte) at += 2;
    }
    return decoded;
}

std::string Percent::DecodeFormField(std::string_view text) {
    std::string spaced(text);
    // Has to come before decoding, or an escaped plus sign would turn into a space too: "a+b%2Bc"
    // becomes "a b+c".
    std::ranges::replace(spaced, '+', ' ');
    return Decode(spaced);
}

}  // namespace engine

/*
 * Trims, splits, replaces, changes case and parses numbers in UTF-8 text, with one lazily made
 * locale as the only lasting state. Work that depends on whole characters steps through the text
 * with `Utf::Next`, while plain searches compare bytes. Parsing runs in layers: `BareNumber` cuts
 * the text down, `ParseInteger` or `ParseReal` reads it and demands that nothing is left over, and
 * the throwing forms hand the optional result to `Required`. Trimmed results point into the
 * caller's text, which must outlive them.
 */
#include "engine/object/strings.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <limits>

#include "engine/object/error.h"

namespace engine::Strings {
namespace {

/// Unicode's own rules for letter case, and a full stop in numbers, whatever the user's locale is.
locale_t NeutralLocale() {
    // Made once and never freed, so the handle stays usable until the process ends.
    static const locale_t locale = [] {
        locale_t unicode = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
        // `newlocale` gives null where the system lacks the UTF-8 locale; plain "C" still has the
        // full stop for numbers.
        return unicode ? unicode : newlocale(LC_ALL_MASK, "C", nullptr);
    }();
    return locale;
}

template <class Predicate>
std::string_view DropFromStart(std::string_view text, Predicate drops) {
    // `Next` moves `length` from 0 to the end of the first character, so it must be back at 0
    // before each new look at the shortened text.
    for (size_t length = 0; !text.empty() && drops(Utf::Next(text, length)); length = 0) text.remove_prefix(length);
    return text;
}

template <class Predicate>
std::string_view DropFromEnd(std::string_view text, Predicate drops) {
    // Characters can only be decoded forwards, so this walks the whole text and remembers where
    // the last kept one ended. For "a b  " dropping spaces, `kept` goes 1, then 3, and the result
    // is "a b".
    size_t kept = 0;
    for (size_t at = 0; at < text.size();) {
        if (!drops(Utf::Next(text, at))) kept = at;
    }
    return text.substr(0, kept);
}

auto IsOneOf(std::string_view characters) {
    // The lambda owns its decoded set, so it does not depend on `characters` staying alive. A
    // broken sequence decodes as U+FFFD and matches only if the set holds that character.
    return [set = Utf::ToCharacters(characters)](char32_t character) { return set.find(character) != set.npos; };
}

void AddPiece(std::vector<std::string>& pieces, std::string_view piece, EmptyPieces empty) {
    if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
}

std::string WithCase(std::string_view text, wint_t (*convert)(wint_t, locale_t)) {
    std::string converted;
    converted.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t start = at;
        char32_t character = Utf::Next(text, at);
        // A broken sequence and a real U+FFFD look alike here. Copying the source bytes keeps both
        // unchanged.
        if (character == Utf::Replacement) {
            converted += text.substr(start, at - start);
        } else {
            Utf::Append(converted, convert(character, NeutralLocale()));
        }
    }
    return converted;
}

/// What `from_chars` takes: no white space and no plus.
std::string_view BareNumber(std::string_view text) {
    text = Trim(text);
    // "+5" becomes "5", but "+-5" keeps its plus so that the parser refuses it instead of reading
    // -5.
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    text = BareNumber(text);
    Integer value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", where reading stops early. Empty text and a value out of range
    // come back as errors, as does a minus sign for the unsigned types.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
    using Limits = std::numeric_limits<Real>;
    text = BareNumber(text);
    // These exact spellings are taken first, because the finite check below refuses every other
    // way to write them that `from_chars` knows, such as "inf".
    if (text == "NaN") return Limits::quiet_NaN();
    if (text == "Infinity") return Limits::infinity();
    if (text == "-Infinity") return -Limits::infinity();

    Real value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An out-of-range number gets past this line, since `end` then still lies behind its digits.
    // It leaves `value` untouched, hence the second reading.
    if (error == std::errc::invalid_argument || end != text.data() + text.size()) return std::nullopt;
    // `from_chars` does not tell too small from too large.
    if (error != std::errc()) value = static_cast<Real>(strtod_l(std::string(text).c_str(), nullptr, NeutralLocale()));
    // As a double, "1e-999" has become 0 by now and is kept, while "1e999" has become infinite and
    // gives none.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Number>
Number Required(std::optional<Number> number, std::string_view text, std::string_view kind) {
    constexpr int ShownLength = 40;
    // `kind` brings its own article: "12a" read by `ToInt32` reports "12a" is not a 32-bit
    // integer. Only the first 40 UTF-16 units are quoted, to keep the message short for long
    // input.
    if (!number) throw FormatError(Format("\"{0}\" is not {1}", Utf::Substring(text, 0, ShownLength), kind));
    return *number;
}

}  // namespace

bool IsSpace(char32_t character) {
    if (character < 0x80) return character == ' ' || (character >= '\t' && character <= '\r');
    constexpr std::u32string_view Scattered = U"\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    // The run ends before U+200B, the zero-width space, which therefore counts as text.
    return (character >= 0x2000 && character <= 0x200A) || Scattered.find(character) != Scattered.npos;
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view TrimStart(std::string_view text) {
    return DropFromStart(text, IsSpace);
}

std::string_view TrimEnd(std::string_view text) {
    // A last byte from '!' to '~' is a whole ASCII character in UTF-8, never the tail of a longer
    // one, so nothing can be trimmed and the walk through the text is saved.
    bool endsInPlainCharacter = !text.empty() && text.back() > ' ' && text.back() <= '~';
    return endsInPlainCharacter ? text : DropFromEnd(text, IsSpace);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    auto drops = IsOneOf(characters);
    return DropFromEnd(DropFromStart(text, drops), drops);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    std::vector<std::string> pieces;
    // Each round cuts off the text up to and including the separator; what remains is the last
    // piece. "a||b" at "|" gives "a", "" and "b", and "a|" ends with an empty piece unless those
    // are dropped.
    for (size_t found; !separator.empty() && (found = text.find(separator)) != text.npos;) {
        AddPiece(pieces, text.substr(0, found), empty);
        text.remove_prefix(found + separator.size());
    }
    AddPiece(pieces, text, empty);
    return pieces;
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    auto separates = IsOneOf(separators);
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = 0; at < text.size();) {
        // `end` is where the character starts and `at` is where the next one does, so a separator
        // of several bytes is left out whole.
        size_t end = at;
        if (!separates(Utf::Next(text, at))) continue;
        AddPiece(pieces, text.substr(start, end - start), empty);
        start = at;
    }
    AddPiece(pieces, text.substr(start), empty);
    return pieces;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string Replace(std::string_view text, std::string_view part, std::string_view replacement) {
    std::string replaced;
    // The search goes on behind the part just replaced, so the replacement is never searched
    // itself: "aaa" with "aa" turned into "b" gives "ba".
    for (size_t found; !part.empty() && (found = text.find(part)) != text.npos;) {
        replaced += text.substr(0, found);
        replaced += replacement;
        text.remove_prefix(found + part.size());
    }
    replaced += text;
    return replaced;
}

std::string ToLower(std::string_view text) {
    return WithCase(text, towlower_l);
}

std::string ToUpper(std::string_view text) {
    return WithCase(text, towupper_l);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal bytes skip the conversion. Each character maps to just one, so "ß" never equals "SS".
    return a == b || ToUpper(a) == ToUpper(b);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}

std::optional<uint32_t> ParseUInt32(std::string_view text) {
    return ParseInteger<uint32_t>(text);
}

// Takes values that `ParseInt32` refuses, such as 2147483648.
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<uint64_t> ParseUInt64(std::string_view text) {
    return ParseInteger<uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string word = ToLower(Trim(text));
    // Only the two words count: " True " is true, while "1" and empty text give none.
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

int32_t ToInt32(std::string_view text) {
    return Required(ParseInt32(text), text, "a 32-bit integer");
}

uint32_t ToUInt32(std::string_view text) {
    return Required(ParseUInt32(text), text, "an unsigned 32-bit integer");
}

int64_t ToInt64(std::string_view text) {
    return Required(ParseInt64(text), text, "a 64-bit integer");
}

float ToFloat(std::string_view text) {
    return Required(ParseFloat(text), text, "a number");
}

double ToDouble(std::string_view text) {
    return Required(ParseDouble(text), text, "a number");
}

}  // namespace engine::Strings

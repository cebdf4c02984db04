/*
 * Fills placeholders such as "{0,8:F2}" and writes numbers as text. `FormatList` copies the plain
 * text and passes the inside of each placeholder to `Filled`, which has the argument write itself
 * by the pattern and then pads it. Patterned numbers become a `Decimal`, whose `Fixed` does the
 * rounding, zero padding and grouping; hexadecimal works on the bits instead. A malformed
 * placeholder ends the whole call with a `FormatError`.
 */
#include "engine/object/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/core.h>

#include "engine/object/error.h"

namespace engine {
namespace {

/// Wider fields are refused, so that a format from a table or script cannot ask for gigabytes.
constexpr int kMaxWidth = 1'000'000;
constexpr int kMaxDigits = 99;
/// Real numbers show without an exponent from 0.0001 up to this many whole digits.
constexpr int kMaxPlainDigits = 15;

// Allows spaces around the number but nothing else: empty text, a leading plus sign, trailing
// characters and values beyond an int all give none.
std::optional<int> WholeNumber(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A number as its decimal digits, so that rounding sees 2.675 as written and not as the nearest binary fraction.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;  ///< how many of the digits, padded with zeros as needed, lie before the point

    // Takes the shortest digits that read back as the same value. 2.675 is written "2.675e+00" and
    // becomes digits "2675" with point 1; 0.05 becomes "5" with point -1. The value must be
    // finite, since the exponent is parsed without a check.
    template <class Real>
    static Decimal Shortest(Real value) {
        char buffer[32];
        std::string_view text(
            buffer, std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr);
        size_t e = text.find('e');
        Decimal number{value < 0, std::string(text.substr(0, e)), std::stoi(std::string(text.substr(e + 1))) + 1};
        std::erase(number.digits, '.');
        return number;
    }

    // Answers '0' beyond either end, so `Fixed` can ask for places that the number does not have.
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    /// Halves round away from zero. Shows at least `leastWhole` digits before the point and `least` after it.
    std::string Fixed(int leastWhole, int least, int most, bool grouped) const {
        // The extra zero in front gives a carry somewhere to go. 9.99 with one decimal is
        // collected as "099", and the next 9 rounds it up to "100", which splits into "10" and
        // "0".
        std::string shown = "0";
        // Starting at a negative `point` supplies the zeros after the decimal point: 0.05 with two
        // decimals collects "005".
        for (int index = std::min(point, 0); index < point + most; ++index) shown += DigitAt(index);
        if (DigitAt(point + most) >= '5') {
            auto digit = shown.rbegin();
            for (; *digit == '9'; ++digit) *digit = '0';
            ++*digit;
        }
        // Tested after rounding, so that -0.004 with two decimals shows as "0.00" without a sign.
        bool isZero = shown.find_first_not_of('0') == std::string::npos;
        std::string whole = shown.substr(0, shown.size() - most);
        std::string fraction = shown.substr(whole.size());

        // This may leave nothing at all; `leastWhole` decides whether a zero comes back, so "#.##"
        // shows 0.5 as ".5".
        whole.erase(0, whole.find_first_not_of('0'));
        if (std::ssize(whole) < leastWhole) whole.insert(0, leastWhole - whole.size(), '0');
        // Goes from right to left, so that an inserted comma does not shift the positions still to
        // come: 1234567 becomes "1234,567", then "1,234,567".
        for (auto at = std::ssize(whole) - 3; grouped && at > 0; at -= 3) whole.insert(at, ",");
        while (std::ssize(fraction) > least && fraction.back() == '0') fraction.pop_back();
        return (negative && !isZero ? "-" : "") + whole + (fraction.empty() ? "" : ".") + fraction;
    }

    std::string General() const {
        // 0.0001 has point -3 and stays plain, while 0.00001 has point -4 and becomes "1E-05". The
        // plain form asks for as many decimals as there are digits, so nothing is rounded.
        if (point > -4 && point <= kMaxPlainDigits)
            return Fixed(1, 0, std::max<int>(std::ssize(digits) - point, 0), false);
        return fmt::format("{}{}{}{}E{:+03}", negative ? "-" : "", digits[0], digits.size() > 1 ? "." : "",
                           digits.substr(1), point - 1);
    }
};

/// A letter with an optional digit count, such as "F2".
struct LetterPattern {
    char letter;
    std::optional<int> digits;

    // The pattern must not be empty, which the callers test first. None means that `Patterned`
    // reads the text as a picture instead.
    static std::optional<LetterPattern> Parse(std::string_view pattern) {
        if (!std::isalpha(static_cast<unsigned char>(pattern[0]))) return std::nullopt;
        if (pattern.size() == 1) return LetterPattern{pattern[0], std::nullopt};
        auto digits = WholeNumber(pattern.substr(1));
        if (!digits || *digits < 0 || *digits > kMaxDigits) return std::nullopt;
        return LetterPattern{pattern[0], digits};
    }

    bool Is(char upper) const { return std::toupper(letter) == upper; }
};

/// "0" is a digit that always shows and "#" one that shows when needed; text around them is kept.
std::string Pictured(Decimal number, std::string_view picture) {
    size_t first = picture.find_first_of("0#.");
    // The point is left out here, so one that follows the last digit place is kept as plain text.
    size_t last = picture.find_last_of("0#");
    if (last == std::string_view::npos) return std::string(picture);
    // Moving the point multiplies by 100 without any rounding error: 0.256 in "0.0%" gives
    // "25.6%". The sign itself is kept with the surrounding text.
    if (picture.find('%') != std::string_view::npos) number.point += 2;

    std::string_view body = picture.substr(first, last + 1 - first);
    std::string_view whole = body.substr(0, body.find('.'));
    std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    // Zeros set the least digits on each side, the length of the fraction sets the most, and a
    // comma anywhere in the whole part turns on grouping. "#,##0.00" shows 1234.5 as "1,234.50".
    return fmt::format("{}{}{}", picture.substr(0, first),
                       number.Fixed(std::ranges::count(whole, '0'), std::ranges::count(fraction, '0'), fraction.size(),
                                    whole.find(',') != std::string_view::npos),
                       picture.substr(last + 1));
}

std::string Patterned(Decimal number, std::string_view pattern) {
    auto standard = LetterPattern::Parse(pattern);
    if (!standard) return Pictured(std::move(number), pattern);
    int digits = standard->digits.value_or(2);
    if (standard->Is('F') || standard->Is('N')) return number.Fixed(1, digits, digits, standard->Is('N'));
    if (standard->Is('P')) {
        number.point += 2;
        return number.Fixed(1, digits, digits, true) + " %";
    }
    throw FormatError(fmt::format("\"{}\" is no pattern for this number", pattern));
}

template <class Real>
std::string AnyRealText(Real value, std::string_view pattern) {
    // NaN and the infinities have no digits or exponent, so they must be answered before
    // `Shortest` and ignore the pattern.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Decimal number = Decimal::Shortest(value);
    return pattern.empty() ? number.General() : Patterned(std::move(number), pattern);
}

std::string Padded(std::string text, int width) {
    // Every byte that starts a character counts once, and one that starts a surrogate pair twice.
    int length = 0;
    for (unsigned char byte : text) length += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    // A positive width aligns to the right and a negative one to the left. Longer text is never
    // cut.
    if (int missing = std::abs(width) - length; missing > 0) text.insert(width < 0 ? text.size() : 0, missing, ' ');
    return text;
}

/// What goes in place of the placeholder whose inside is `field`; none if that is malformed.
std::optional<std::string> Filled(std::string_view field, FormatArgs args) {
    // The colon is split off first because a pattern may hold commas of its own, as in
    // "{0:#,##0}".
    size_t colon = field.find(':');
    std::string_view pattern = colon == std::string_view::npos ? "" : field.substr(colon + 1);
    field = field.substr(0, colon);
    size_t comma = field.find(',');
    auto index = WholeNumber(field.substr(0, comma));
    auto width = comma == std::string_view::npos ? 0 : WholeNumber(field.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(args)) return std::nullopt;
    if (!width || *width < -kMaxWidth || *width > kMaxWidth) return std::nullopt;
    return Padded(args[*index].ToString(pattern), *width);
}

}  // namespace

// The sign is read from the top bit of all 64, so a narrower signed value must arrive
// sign-extended. `size` is its own width in bytes, from 1 to 8.
std::string detail::IntegerText(uint64_t bits, bool isSigned, int size, std::string_view pattern) {
    bool negative = isSigned && static_cast<int64_t>(bits) < 0;
    // Negating as unsigned also works for the lowest 64-bit value, whose magnitude does not fit
    // the signed type.
    std::string digits = std::to_string(negative ? 0 - bits : bits);
    if (pattern.empty()) return negative ? "-" + digits : digits;

    Decimal number{negative, digits, static_cast<int>(digits.size())};
    if (auto standard = LetterPattern::Parse(pattern)) {
        // At least one digit, or `Fixed` would show zero as empty text.
        int least = std::max(standard->digits.value_or(1), 1);
        // Drops the sign extension, so that a 4-byte -1 shows as "FFFFFFFF" and not as sixteen
        // digits.
        uint64_t ownBits = bits & (~uint64_t{0} >> (64 - 8 * size));
        if (standard->Is('D')) return number.Fixed(least, 0, 0, false);
        if (standard->letter == 'X') return fmt::format("{:0{}X}", ownBits, least);
        if (standard->letter == 'x') return fmt::format("{:0{}x}", ownBits, least);
    }
    return Patterned(std::move(number), pattern);
}

// Not widened to double, because the shortest digits depend on the type: 0.1f gives "0.1" here but
// 0.10000000149011612 as a double.
std::string detail::RealText(float value, std::string_view pattern) {
    return AnyRealText(value, pattern);
}

std::string detail::RealText(double value, std::string_view pattern) {
    return AnyRealText(value, pattern);
}

std::string FormatList(std::string_view format, FormatArgs args) {
    std::string text;
    for (size_t at = 0; at < format.size();) {
        size_t brace = std::min(format.find_first_of("{}", at), format.size());
        text += format.substr(at, brace - at);
        if (brace == format.size()) break;

        // A doubled brace stands for one literal brace, so "{{0}}" gives "{0}" and uses no
        // argument.
        if (brace + 1 < format.size() && format[brace + 1] == format[brace]) {
            text += format[brace];
            at = brace + 2;
            continue;
        }
        // A single '}' outside a placeholder counts as malformed, just like a '{' that is never
        // closed.
        size_t end = format[brace] == '{' ? format.find('}', brace) : std::string_view::npos;
        auto filled =
            end == std::string_view::npos ? std::nullopt : Filled(format.substr(brace + 1, end - brace - 1), args);
        if (!filled) {
            throw FormatError(
                fmt::format("Bad placeholder at {} of \"{}\" with {} arguments", brace, format, args.size()));
        }
        text += *filled;
        at = end + 1;
    }
    return text;
}

}  // namespace engine

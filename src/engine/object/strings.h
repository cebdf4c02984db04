// Everyday work on UTF-8 text, the same in every locale. For lengths and positions of shown text see utf.h.
//
//   for (const std::string& piece : Strings::Split(column, "|")) ids.push_back(Strings::ParseInt32(piece).value_or(0));

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/format.h"
#include "engine/object/utf.h"

namespace engine::Strings {

/// White space as Unicode has it, the no-break and ideographic spaces included.
bool IsSpace(char32_t character);
/// Empty or all white space.
bool IsBlank(std::string_view text);

// The results are views into the text.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
/// Drops any of the given characters from both ends.
std::string_view Trim(std::string_view text, std::string_view characters);

enum class EmptyPieces { Keep, Drop };

/// The empty text is one empty piece. An empty separator splits nothing.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
/// Splits at each of the given characters.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyPieces empty = EmptyPieces::Keep);

/// Each item as `Format` shows it.
template <class Items>
std::string Join(const Items& items, std::string_view separator) {
    std::string text;
    std::string_view before;
    for (const auto& item : items) {
        text += before;
        text += ToText(item);
        before = separator;
    }
    return text;
}

bool Contains(std::string_view text, std::string_view part);
/// Replaces every occurrence, left to right. An empty `part` replaces nothing.
std::string Replace(std::string_view text, std::string_view part, std::string_view replacement);

// Letter case, one character at a time. Bytes that are not UTF-8 stay as they are.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Decimal numbers. White space around the number and a leading plus are allowed; anything else, or a value that does
// not fit, gives none.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<uint32_t> ParseUInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
/// Also reads exponents, and "NaN" and "Infinity" as `Format` writes them. What is too small to hold is 0.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// The same for a text that must be a number: these throw `FormatError`.
int32_t ToInt32(std::string_view text);
uint32_t ToUInt32(std::string_view text);
int64_t ToInt64(std::string_view text);
float ToFloat(std::string_view text);
double ToDouble(std::string_view text);

}  // namespace engine::Strings

// Text is UTF-8, but the length and positions of shown text count UTF-16 units, as scripts and tables expect.
//
//   if (Utf::Length(name) > limit) name = Utf::Substring(name, 0, limit);
//
// Nothing here cuts a character in half, or fails on malformed text: each broken sequence reads as one U+FFFD.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Utf {

inline constexpr char32_t Replacement = 0xFFFD;

/// Reads the character at byte `at`, which must lie inside the text, and moves past it.
char32_t Next(std::string_view text, size_t& at);
/// Appends U+FFFD for a value that is no character.
void Append(std::string& text, char32_t character);

bool IsValid(std::string_view text);
/// With U+FFFD in place of each broken sequence.
std::string Repaired(std::string_view text);
std::string_view WithoutByteOrderMark(std::string_view text);

std::u16string ToUtf16(std::string_view text);
/// A surrogate without its partner becomes U+FFFD.
std::string FromUtf16(std::u16string_view units);
std::u32string ToCharacters(std::string_view text);
std::string FromCharacters(std::u32string_view characters);

/// In UTF-16 units.
int32_t Length(std::string_view text);
/// The byte at which the character that holds this unit starts; clamped to the text.
size_t ByteOffset(std::string_view text, int32_t unit);
/// Clamped to the text. A cut inside a surrogate pair moves to before the pair, so neighbouring pieces lose nothing.
std::string Substring(std::string_view text, int32_t start, int32_t count = INT32_MAX);
/// The unit at which `part` first occurs from `start` on, or -1.
int32_t IndexOf(std::string_view text, std::string_view part, int32_t start = 0);
int32_t LastIndexOf(std::string_view text, std::string_view part);

}  // namespace engine::Utf

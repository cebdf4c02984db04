/*
 * Edits a UTF-8 string by byte offsets, with a caret and an anchor that mark the selection between
 * them. Typing filters each character by its content type against the text on both sides of the
 * selection, then replaces the selection in one go. Movement goes by whole letters, so an offset
 * that starts on a letter's edge stays on one. Before and After only work out a target; the caller
 * passes it to MoveTo.
 */
#include "engine/ui/controls/text_edit.h"

#include "engine/object/strings.h"
#include "engine/text/internal/font_face.h"

namespace engine {
namespace {

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

bool IsLetter(char32_t character) {
    return ScriptOf(character) != 0;
}

bool IsAsciiLetterOrDigit(char32_t character) {
    return character < 0x80 && (IsDigit(character) || IsLetter(character));
}

bool IsOneOf(char32_t character, std::u32string_view set) {
    return set.find(character) != set.npos;
}

/// Whether the character may go between those two parts of the text.
bool Allows(const TypingRules& rules, char32_t character, std::string_view before, std::string_view after) {
    if (IsControl(character) && !(character == U'\n' && rules.multiLine)) return false;
    const auto isFirst = [&](char mark) { return before.find(mark) == before.npos && after.find(mark) == after.npos; };
    switch (rules.type) {
        case ContentType::Integer:
        case ContentType::Decimal:
            // Nothing goes in front of a minus sign: a 3 typed at the start of "-5" would make
            // "3-5".
            if (before.empty() && after.starts_with('-')) return false;
            if (character == U'.') return rules.type == ContentType::Decimal && isFirst('.');
            return IsDigit(character) || (character == U'-' && before.empty());
        case ContentType::Alphanumeric: return IsAsciiLetterOrDigit(character);
        case ContentType::Name:
            if (!IsOneOf(character, U" -'")) return IsLetter(character) || IsAttached(character);
            // A separator needs something other than a separator on each side that has text, and
            // can't come first. One byte is enough to look at, since no byte of a longer UTF-8
            // character equals an ASCII one.
            return !before.empty() && !IsOneOf(before.back(), U" -'") && (after.empty() || !IsOneOf(after[0], U" -'"));
        case ContentType::Email:
            if (character == U'@') return isFirst('@');
            return IsAsciiLetterOrDigit(character) || IsOneOf(character, U"!#$%&'*+-/=?^_`{|}~.");
        case ContentType::Pin: return IsDigit(character);
        default: return true;
    }
}

char32_t CharacterAt(std::string_view text, size_t at) {
    return Utf::Next(text, at);
}

size_t NextLetter(std::string_view text, size_t at) {
    if (at < text.size()) Utf::Next(text, at);
    while (at < text.size() && IsAttached(CharacterAt(text, at))) Utf::Next(text, at);
    return at;
}

size_t PreviousLetter(std::string_view text, size_t at) {
    while (at > 0) {
        // UTF-8 continuation bytes have the form 10xxxxxx. For an e followed by a combining accent
        // of two bytes, going back from 3 passes the continuation byte at 2 and the attached
        // accent at 1, and stops at 0.
        const bool continuesCharacter = (text[--at] & 0xC0) == 0x80;
        if (!continuesCharacter && !IsAttached(CharacterAt(text, at))) break;
    }
    return at;
}

bool IsInWord(std::string_view text, size_t at) {
    const char32_t character = CharacterAt(text, at);
    return IsLetter(character) || IsDigit(character) || character == U'_';
}

size_t SkipForward(std::string_view text, size_t at, bool inWord) {
    while (at < text.size() && IsInWord(text, at) == inWord) at = NextLetter(text, at);
    return at;
}

size_t SkipBack(std::string_view text, size_t at, bool inWord) {
    while (at > 0 && IsInWord(text, PreviousLetter(text, at)) == inWord) at = PreviousLetter(text, at);
    return at;
}

}  // namespace

void TextEdit::MoveTo(size_t offset, bool extend) {
    caret = offset < text.size() ? offset : text.size();
    if (!extend) anchor = caret;
}

void TextEdit::SelectAll() {
    anchor = 0;
    caret = text.size();
}

void TextEdit::SelectWord() {
    anchor = SkipBack(text, caret, true);
    caret = SkipForward(text, caret, true);
}

void TextEdit::EraseSelection() {
    const size_t begin = Begin();
    text.erase(begin, End() - begin);
    MoveTo(begin, false);
}

void TextEdit::Type(std::string_view typed, const TypingRules& rules) {
    std::string before = text.substr(0, Begin());
    const std::string after = text.substr(End());
    int32_t length = Utf::Length(before) + Utf::Length(after);
    for (size_t at = 0; at < typed.size();) {
        const char32_t character = Utf::Next(typed, at);
        // Refused characters are left out one by one, so "1a2" pasted into an integer gives "12".
        // What was accepted is already in `before`, and the next character is judged against it.
        if (!Allows(rules, character, before, after)) continue;
        // A character above 0xFFFF takes a surrogate pair in UTF-16, hence two units of the limit.
        length += character > 0xFFFF ? 2 : 1;
        if (rules.limit > 0 && length > rules.limit) break;
        Utf::Append(before, character);
    }
    if (before.size() == Begin()) return;
    text = before + after;
    MoveTo(before.size(), false);
}

size_t TextEdit::Before(bool word) const {
    // Back over the gap, then over the word: from the end of "one two " this goes from 8 to 7,
    // then to 4. After takes the word first and the gap second, so both directions come to rest at
    // the start of a word.
    return word ? SkipBack(text, SkipBack(text, caret, false), true) : PreviousLetter(text, caret);
}

size_t TextEdit::After(bool word) const {
    return word ? SkipForward(text, SkipForward(text, caret, true), false) : NextLetter(text, caret);
}

}  // namespace engine

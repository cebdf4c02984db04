// The rules of editing a text, apart from any widget. Offsets are bytes of well-formed UTF-8.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/annotations.h"

namespace engine {

/// What may be typed. Scripts pass these by number; one that is not listed acts as `Text`.
enum class ContentType {
    Text,
    Prose,  ///< as `Text`
    Integer,
    Decimal,
    Alphanumeric,
    Name,  ///< letters, with single spaces, hyphens and apostrophes between them
    Email,
    Password,  ///< anything, masked
    Pin,       ///< digits, masked
};

struct NO_SCRIPT TypingRules {
    ContentType type = ContentType::Text;
    /// In UTF-16 units; 0 or less for none.
    int32_t limit = 0;
    bool multiLine = false;
};

/// A text with a caret and a selection.
struct NO_SCRIPT TextEdit {
    std::string text;
    size_t caret = 0;
    /// The selection's other end.
    size_t anchor = 0;

    size_t Begin() const { return caret < anchor ? caret : anchor; }
    size_t End() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
    std::string Selected() const { return text.substr(Begin(), End() - Begin()); }

    void MoveTo(size_t offset, bool extend);
    void SelectAll();
    void SelectWord();
    void EraseSelection();
    /// Puts what the rules allow of it in place of the selection. If that is nothing, nothing changes.
    void Type(std::string_view typed, const TypingRules& rules);

    // From the caret, by a letter with its accents or by a word.
    size_t Before(bool word) const;
    size_t After(bool word) const;
};

}  // namespace engine

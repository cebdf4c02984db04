// Reads the tags of rich text. Whatever is no well-formed tag is text.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace engine {

/// A size as a tag gives it: some of the text's own size, and some units.
struct RelativeSize {
    float factor = 1;
    float units = 0;
};

/// What the tags say about a stretch of characters.
struct TextSpan {
    std::optional<Color> color;
    RelativeSize size;
    bool bold = false;
    bool italic = false;
    int32_t link = -1;
    /// If it has one, the span is a single character that stands for it.
    Ref<Sprite> sprite;
    /// In ems.
    float spriteHeight = 1;
};

struct MarkedText {
    struct Origin {
        /// The byte of the source at which the character starts.
        uint32_t offset;
        uint32_t span;
    };

    /// Takes the place of what it held, and keeps its memory.
    void Read(std::string_view source, const TextStyle& style);

    /// Without the tags.
    std::u32string characters;
    /// One for each character.
    std::vector<Origin> origins;
    /// Never empty: the first is the text without any tag.
    std::vector<TextSpan> spans{1};
    std::vector<TextLink> links;
};

}  // namespace engine

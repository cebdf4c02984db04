// How a text is set and how it looks. Lengths are in the units of the space that the text lies in.

#pragma once

#include "engine/math/color.h"
#include "engine/text/font.h"
#include "engine/text/inline_sprites.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// Everything that decides where the letters go.
struct TextStyle {
    /// `Font::Default` without one.
    Ref<Font> font;
    /// The height of an em.
    float size = 24;
    bool bold = false;
    bool italic = false;

    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    /// Added between letters, in hundredths of the size.
    float characterSpacing = 0;
    /// A factor on the distance between lines.
    float lineSpacing = 1;

    bool wrap = true;
    /// Leaves out the lines, after the first, that reach below the box.
    bool truncate = false;
    /// Shrinks the text, as far as `minSize`, until it fits the box.
    bool bestFit = false;
    float minSize = 10;

    /// Whether tags are read (docs/formats.md, "Rich text") or shown as they are.
    bool richText = true;
    /// For sprite tags that name no set.
    Ref<InlineSprites> sprites;

    bool operator==(const TextStyle& other) const = default;
};

/// What is drawn behind the letters. A clear colour switches an effect off.
struct TextEffects {
    Color outlineColor;
    /// It stops growing at about an eighth of the font size, as does the softness.
    float outlineWidth = 1;
    Color shadowColor;
    Vec2 shadowOffset{1, -1};
    float shadowSoftness = 0;

    bool operator==(const TextEffects& other) const = default;
};

/// A stretch of rich text inside a link tag.
struct TextLink {
    std::string id;
    /// What it shows, without tags.
    std::string text;
};

}  // namespace engine

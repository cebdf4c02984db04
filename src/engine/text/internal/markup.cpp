/*
 * Splits rich text into plain characters, each tied to its source byte and to a span that holds
 * the style in force there. MarkedText::Read empties the old result, opens the first span and lets
 * a Reader walk the source once. The Reader keeps stacks, depths and a link index for the open
 * tags, and the first character after a tag opens a new span from them. A sprite tag opens its own
 * span and adds its character at once.
 */
#include "engine/text/internal/markup.h"

#include <cmath>

#include "engine/object/strings.h"

namespace engine {
namespace {

constexpr char32_t kObjectCharacter = 0xFFFC;

/// Takes a name, and the value after it if it has one, off the front of a tag's inside.
struct Attribute {
    std::string_view name;
    std::optional<std::string_view> value;

    bool Is(std::string_view wanted) const { return Strings::EqualsIgnoreCase(name, wanted); }

    /// None for a quote that is not closed.
    static std::optional<Attribute> Take(std::string_view& rest) {
        Attribute taken{TakeUntil(rest, "= ")};
        if (rest.starts_with("=\"")) {
            rest.remove_prefix(2);
            taken.value = TakeUntil(rest, "\"");
            // With a closing quote, the rest now starts at it; an empty rest means that there was
            // none.
            if (rest.empty()) return std::nullopt;
            rest.remove_prefix(1);
        } else if (rest.starts_with('=')) {
            rest.remove_prefix(1);
            taken.value = TakeUntil(rest, " ");
        }
        rest = Strings::TrimStart(rest);
        return taken;
    }

    static std::string_view TakeUntil(std::string_view& rest, std::string_view stops) {
        const std::string_view taken = rest.substr(0, rest.find_first_of(stops));
        rest.remove_prefix(taken.size());
        return taken;
    }
};

// "50%" gives {0.5, 0}, "-4" gives {1, -4} and "20" gives {0, 20}. Infinity and NaN are refused
// here, before they can reach the layout.
std::optional<RelativeSize> ParseSize(std::string_view text) {
    const bool percent = text.ends_with('%');
    if (percent) text.remove_suffix(1);
    const std::optional<float> number = Strings::ParseFloat(text);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    if (percent) return RelativeSize{*number / 100, 0};
    return RelativeSize{text.starts_with('+') || text.starts_with('-') ? 1.f : 0.f, *number};
}

// A value that did not parse leaves the stack alone and answers false, so the tag stays in the
// text.
template <class T>
bool Push(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
}

/// Each kind of tag nests by itself, so different kinds may close in any order.
class Reader {
public:
    Reader(MarkedText& text, const TextStyle& style) : text(text), style(style) {}

    void Read(std::string_view source) {
        for (size_t at = 0; at < source.size();) {
            offset = static_cast<uint32_t>(at);
            if (style.richText && source[at] == '<') {
                // Another opening bracket before the closing one makes this one plain text.
                const size_t end = source.find_first_of("<>", at + 1);
                if (end != source.npos && source[end] == '>' && Apply(source.substr(at + 1, end - at - 1))) {
                    // Only noted here, so that several tags in a row open one span. It also keeps
                    // a sprite's span to its single character.
                    spanEnded = true;
                    at = end + 1;
                    continue;
                }
            }
            const char32_t character = Utf::Next(source, at);
            if (spanEnded) BeginSpan();
            Add(character);
            // Sprites do not come through here, so their object character is not in the link's
            // text.
            if (link >= 0) Utf::Append(text.links.back().text, character);
        }
    }

    TextSpan& BeginSpan() {
        spanEnded = false;
        TextSpan& span = text.spans.emplace_back();
        if (!colors.empty()) span.color = colors.back();
        if (!sizes.empty()) span.size = sizes.back();
        span.bold = style.bold || boldDepth > 0;
        span.italic = style.italic || italicDepth > 0;
        span.link = link;
        return span;
    }

private:
    void Add(char32_t character) {
        text.characters.push_back(character);
        text.origins.push_back({offset, static_cast<uint32_t>(text.spans.size() - 1)});
    }

    /// Answers whether it was a tag.
    bool Apply(std::string_view inside) {
        if (inside.starts_with('/')) return Close({inside.substr(1)});
        // The short form shares the stack with color, and a closing color tag ends it.
        if (inside.starts_with('#')) return Push(colors, Color::Parse(inside));
        const std::optional<Attribute> tag = Attribute::Take(inside);
        if (!tag) return false;
        if (tag->Is("sprite")) return AddSprite(tag->value, inside);
        // Take has moved inside past the first attribute; whatever is left over makes the tag
        // text.
        return inside.empty() && Open(*tag);
    }

    bool Open(const Attribute& tag) {
        if (!tag.value) {
            int32_t* depth = DepthOf(tag);
            if (depth) ++*depth;
            return depth != nullptr;
        }
        if (tag.Is("color")) return Push(colors, Color::Parse(*tag.value));
        if (tag.Is("size")) return Push(sizes, ParseSize(*tag.value));
        if (!tag.Is("link")) return false;
        // The index of the entry pushed next. Links do not stack: a second one takes over, and
        // closing it leaves none.
        link = static_cast<int32_t>(text.links.size());
        text.links.push_back({std::string(*tag.value)});
        return true;
    }

    // One with nothing to close is dropped: code that cuts a text short adds them to be safe.
    bool Close(const Attribute& tag) {
        if (int32_t* depth = DepthOf(tag)) {
            if (*depth > 0) --*depth;
        } else if (tag.Is("color")) {
            if (!colors.empty()) colors.pop_back();
        } else if (tag.Is("size")) {
            if (!sizes.empty()) sizes.pop_back();
        } else if (tag.Is("link")) {
            link = -1;
        } else {
            return false;
        }
        return true;
    }

    int32_t* DepthOf(const Attribute& tag) { return tag.Is("b") ? &boldDepth : tag.Is("i") ? &italicDepth : nullptr; }

    bool AddSprite(std::optional<std::string_view> value, std::string_view rest) {
        // A number picks from the style's own sprites. Anything else names a set, of which sprite
        // 0 is used unless an index or a name follows.
        std::optional<int32_t> index = value ? Strings::ParseInt32(*value) : std::nullopt;
        const bool namesSet = value && !index;
        std::optional<std::string_view> name;
        while (!rest.empty()) {
            const std::optional<Attribute> choice = Attribute::Take(rest);
            if (!choice || !choice->value) return false;
            if (choice->Is("name")) {
                name = choice->value;
            } else if (choice->Is("index")) {
                index = Strings::ParseInt32(*choice->value);
                if (!index) return false;
            } else {
                return false;
            }
        }
        if (!value && !index && !name) return false;

        const Ref<InlineSprites> set = namesSet ? InlineSprites::Request(*value) : style.sprites;
        const Ref<Sprite> sprite = !set ? nullptr : name ? set->Named(*name) : set->At(index.value_or(0));
        // The shaper divides by the picture's height, so an empty picture must not get through.
        if (!sprite || sprite->GetRect().IsEmpty()) return false;
        // Begun only after the last check, so a refused tag leaves no span behind.
        TextSpan& span = BeginSpan();
        span.sprite = sprite;
        span.spriteHeight = set->scale;
        Add(kObjectCharacter);
        return true;
    }

    MarkedText& text;
    const TextStyle& style;
    uint32_t offset = 0;
    bool spanEnded = false;
    std::vector<Color> colors;
    std::vector<RelativeSize> sizes;
    int32_t boldDepth = 0;
    int32_t italicDepth = 0;
    int32_t link = -1;
};

}  // namespace

void MarkedText::Read(std::string_view source, const TextStyle& style) {
    characters.clear();
    origins.clear();
    spans.clear();
    links.clear();
    Reader reader(*this, style);
    // Add ties a character to the last span, so one has to be there before the first character.
    reader.BeginSpan();
    reader.Read(source);
}

}  // namespace engine

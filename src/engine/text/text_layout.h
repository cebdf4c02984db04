// A text set into a box: its lines, its sizes, and what lies where. It needs no graphics device, and its answers are
// the same on every screen.
//
//   layout.Set("Deal <color=red>3</color> damage", style);
//   layout.Arrange(box);
//   quads.Build(layout, {.color = Color::White()});
//
// It does again only the work that a change calls for, so callers may set and arrange before every question.

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/text/text_style.h"

namespace engine {

struct ShapedText;

class NO_SCRIPT TextLayout {
public:
    TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    ~TextLayout();

    /// Answers whether anything has changed, the fonts included.
    bool Set(std::string_view text, const TextStyle& style);

    /// Of the longest line, if none is wrapped. This and the height are at the style's full size, and 0 for no text.
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    /// Without the tags; a sprite or a letter with its accents counts once.
    int32_t LetterCount() const;
    const std::vector<TextLink>& Links() const;

    /// Answers whether anything has moved. All that follows is about the latest arrangement.
    bool Arrange(Rect box);

    /// 0 for no text.
    int32_t LineCount() const;
    /// The style's size, or what best fit has made of it.
    float FittedSize() const { return fittedSize; }
    /// Around all lines, from the first one's ascent to the last one's descent.
    Rect Bounds() const { return bounds; }
    /// The place in `Links` of the one at the point; -1 if there is none.
    int32_t LinkAt(Vec2 point) const;

    // For editing. An offset is a byte of the text; one inside a letter stands for the next letter.

    /// Without width, and as high as its line.
    Rect CaretAt(size_t offset) const;
    /// The place for the caret that is nearest to the point.
    size_t OffsetAt(Vec2 point) const;
    /// One rectangle for each line that the stretch touches.
    std::vector<Rect> Cover(size_t begin, size_t end) const;

private:
    friend class TextQuads;

    struct Line {
        uint32_t begin = 0;
        /// Past its last letter, which may be the line break.
        uint32_t end = 0;
        /// Without the spaces at its end.
        float width = 0;
        float ascent = 0;
        float descent = 0;
        float baseline = 0;
        /// Where a letter after the last would go.
        float endX = 0;

        Rect Between(float left, float right) const {
            return {left, baseline - descent, right - left, ascent + descent};
        }
    };

    /// The em of a letter, in a text of that size.
    float SizeOf(size_t letter, float size) const;
    /// With the first line's top at y = 0. Answers with the size of the whole.
    Vec2 BreakLines(float width, float size, std::vector<Line>& broken) const;
    /// As many letters from `begin` as the width holds, up to `stop`.
    Line BreakLine(uint32_t begin, float width, float size, uint32_t stop = UINT32_MAX) const;
    /// Where the last line of a paragraph so far would hold one Chinese character, or a word or two, alone, the line
    /// before gives it its last word or two.
    void KeepCompanyOnTheLastLine(float width, float size, std::vector<Line>& broken) const;
    float BestSize(Vec2 room);
    void Place(Rect box);

    size_t LetterAt(size_t offset) const;
    size_t OffsetOf(size_t letter) const;
    float XOf(const Line& line, size_t letter) const { return letter < line.end ? letterXs[letter] : line.endX; }

    std::string source;
    TextStyle style;
    uint32_t fontRevision = 0;
    std::unique_ptr<ShapedText> shaped;
    bool isSet = false;

    bool isArranged = false;
    Rect arrangedBox;
    float fittedSize = 0;
    Rect bounds;
    /// Never empty.
    std::vector<Line> lines;
    std::vector<float> letterXs;
    /// Kept for its memory.
    mutable std::vector<Line> trialLines;
};

}  // namespace engine

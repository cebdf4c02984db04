/*
 * Breaks a shaped text into lines, fits it to a box and answers where letters, carets and links
 * are. Set shapes again only if something that the letters depend on has changed; Arrange then
 * picks the size, breaks the lines and gives the letters their x. The queries by point or offset
 * read what Arrange left, so it has to run first. Preferred sizes and best fit break into a list
 * of their own and leave the arranged lines alone. Heights run upwards, so baselines start at 0
 * and go down.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/object/utf.h"
#include "engine/text/internal/shaped_text.h"

namespace engine {
namespace {

constexpr float kMaxSize = 4096;
/// In ems. A box that was given the text's preferred size must hold it, whatever rounding has done since.
constexpr float kSlack = 0.002f;
// Each step halves the span between the smallest and the full size, which leaves 1/256 of it in
// the end.
constexpr int kBestFitSteps = 8;
/// The words that a paragraph's last line holds where the line before can spare them.
constexpr int32_t kFewestWordsOnALastLine = 3;
constexpr float kSpacingUnit = 0.01f;

/// Also makes 0 of what is not a number.
float SaneSize(float size) {
    return size > 0 ? std::min(size, kMaxSize) : 0;
}

// Bold counts because it widens the letters. The size is left out, as letters are measured in ems.
bool ShapesAlike(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.bold == b.bold && a.italic == b.italic && a.richText == b.richText &&
           a.sprites == b.sprites;
}

bool IsVisible(const Letter& letter) {
    return letter.kind == Letter::Kind::Ink || letter.kind == Letter::Kind::Sprite;
}

/// A Chinese or Japanese character or a Korean syllable: a word of its own, which a line should not hold alone at the
/// end of a paragraph.
bool IsIdeograph(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xAC00 && character <= 0xD7AF) ||
           (character >= 0xF900 && character <= 0xFAFF) || (character >= 0x20000 && character <= 0x3FFFF);
}

}  // namespace

TextLayout::TextLayout() : shaped(std::make_unique<ShapedText>()), lines(1) {}
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

bool TextLayout::Set(std::string_view text, const TextStyle& newStyle) {
    const bool reshape = !isSet || fontRevision != Font::Revision() || text != source || !ShapesAlike(style, newStyle);
    if (!reshape && style == newStyle) return false;
    style = newStyle;
    isArranged = false;
    if (!reshape) return true;

    source = text;
    // The old lines hold indices into letters that Shape is about to replace.
    lines.assign(1, {});
    shaped->Shape(source, style);
    fontRevision = Font::Revision();
    isSet = true;
    return true;
}

float TextLayout::PreferredWidth() const {
    return BreakLines(Math::Infinity, SaneSize(style.size), trialLines).x;
}

float TextLayout::PreferredHeight(float width) const {
    // An empty text still breaks into one line with the font's height, which must not count here.
    return shaped->letters.empty() ? 0 : BreakLines(width, SaneSize(style.size), trialLines).y;
}

int32_t TextLayout::LetterCount() const {
    return static_cast<int32_t>(shaped->letters.size());
}

const std::vector<TextLink>& TextLayout::Links() const {
    return shaped->marked.links;
}

bool TextLayout::Arrange(Rect box) {
    if (isArranged && box == arrangedBox) return false;
    isArranged = true;
    arrangedBox = box;
    fittedSize = style.bestFit ? BestSize(box.Size()) : SaneSize(style.size);
    BreakLines(box.width, fittedSize, lines);
    if (style.truncate) {
        // Lines are still measured down from 0 here, so this has to come before Place moves them
        // into the box.
        const float lowest = -box.height - kSlack * fittedSize;
        while (lines.size() > 1 && lines.back().baseline - lines.back().descent < lowest) lines.pop_back();
    }
    Place(box);
    return true;
}

int32_t TextLayout::LineCount() const {
    return shaped->letters.empty() ? 0 : static_cast<int32_t>(lines.size());
}

int32_t TextLayout::LinkAt(Vec2 point) const {
    for (const Line& line : lines) {
        for (size_t at = line.begin; at < line.end; ++at) {
            const int32_t link = shaped->marked.spans[shaped->letters[at].span].link;
            if (link >= 0 && line.Between(XOf(line, at), XOf(line, at + 1)).Contains(point)) return link;
        }
    }
    return -1;
}

Rect TextLayout::CaretAt(size_t offset) const {
    const size_t letter = LetterAt(offset);
    // The last line that begins at or before the letter. A caret at a wrap thus stands at the
    // start of the next line, and one after a final line break on the empty line that follows.
    const Line& line = *std::prev(std::ranges::upper_bound(lines, letter, {}, &Line::begin));
    return line.Between(XOf(line, letter), XOf(line, letter));
}

size_t TextLayout::OffsetAt(Vec2 point) const {
    const Line* line = &lines.front();
    while (line != &lines.back() && point.y < line->baseline - line->descent) ++line;
    // The place after any other line's last letter is on the next line.
    const size_t last = line == &lines.back() ? line->end : line->end - 1;
    // A letter is passed once the point is beyond its middle: for one from 10 to 20, a point at 14
    // stays before it and 16 goes after.
    size_t letter = line->begin;
    while (letter < last && point.x > (XOf(*line, letter) + XOf(*line, letter + 1)) / 2) ++letter;
    return OffsetOf(letter);
}

std::vector<Rect> TextLayout::Cover(size_t begin, size_t end) const {
    const size_t first = LetterAt(begin);
    const size_t last = LetterAt(end);
    std::vector<Rect> rects;
    for (const Line& line : lines) {
        const size_t from = std::max<size_t>(first, line.begin);
        const size_t to = std::min<size_t>(last, line.end);
        if (from < to) rects.push_back(line.Between(XOf(line, from), XOf(line, to)));
    }
    return rects;
}

float TextLayout::SizeOf(size_t letter, float size) const {
    const RelativeSize relative = shaped->marked.spans[shaped->letters[letter].span].size;
    // Best fit shrinks the sizes that tags give along with the rest.
    const float full = SaneSize(style.size);
    // With a full size of 40 and a size of 20, a tag of +4 gives 20 + 4 / 2 = 22. A size below
    // full also means that full is not 0, so the division holds.
    return SaneSize(relative.factor * size + relative.units * (size < full ? size / full : 1));
}

Vec2 TextLayout::BreakLines(float width, float size, std::vector<Line>& broken) const {
    const std::vector<Letter>& letters = shaped->letters;
    const float limit = style.wrap ? width + kSlack * size : Math::Infinity;
    broken.clear();
    for (uint32_t begin = 0;;) {
        Line line = BreakLine(begin, limit, size);
        line.baseline = -line.ascent;
        if (!broken.empty()) {
            // With ascent 16, descent 4, no gap and a spacing of 1, the baselines are -16 and -36,
            // and two lines are 40 high.
            const float distance = broken.back().descent + shaped->metrics.lineGap * size + line.ascent;
            line.baseline = broken.back().baseline - distance * style.lineSpacing;
        }
        broken.push_back(line);
        // A line break as the last letter does not end the text, so that one more, empty line
        // follows it.
        const bool endsInBreak = line.end > line.begin && letters[line.end - 1].kind == Letter::Kind::LineEnd;
        const bool endsTheText = line.end == letters.size() && !endsInBreak;
        // The text's last line ends a paragraph, and so does every line that a line break ends.
        if (endsInBreak || endsTheText) KeepCompanyOnTheLastLine(limit, size, broken);
        if (endsTheText) {
            float widest = 0;
            for (const Line& each : broken) widest = std::max(widest, each.width);
            return {widest, broken.back().descent - broken.back().baseline};
        }
        // KeepCompanyOnTheLastLine moves only the cut between the last two lines, so the end found
        // before still holds.
        begin = line.end;
    }
}

void TextLayout::KeepCompanyOnTheLastLine(float width, float size, std::vector<Line>& broken) const {
    const std::vector<Letter>& letters = shaped->letters;
    if (broken.size() < 2) return;
    const Line last = broken.back(), before = broken[broken.size() - 2];
    if (last.end == last.begin || letters[before.end - 1].kind == Letter::Kind::LineEnd) return;
    // Where the last line may break: one place fewer than it holds words (or characters, in Chinese).
    int32_t held = 1;
    for (uint32_t at = last.begin; at + 1 < last.end; ++at) {
        if (letters[at].mayBreakAfter) ++held;
    }
    size_t offset = letters[last.begin].offset;
    const bool ideograph = IsIdeograph(Utf::Next(source, offset));
    // A character wants one word of company; a word in a text of words two, so that the line reads as a phrase,
    // though past the first only from a line before that keeps a phrase of its own.
    const int32_t wanted = ideograph ? 2 : kFewestWordsOnALastLine;
    if (held >= wanted) return;
    // The words that the line before holds, by where each begins.
    std::vector<uint32_t> starts{before.begin};
    for (uint32_t at = before.begin; at + 1 < before.end; ++at) {
        if (letters[at].mayBreakAfter) starts.push_back(at + 1);
    }
    // Moves one more word down each time, as far as the width allows, and keeps the last cut that
    // worked. With 5 words above and 1 below, two move and leave 3 and 3; with 4 above, a second
    // would leave only 2 there, so one moves.
    for (int32_t given = 1; held + given <= wanted && given < static_cast<int32_t>(starts.size()); ++given) {
        const auto kept = static_cast<int32_t>(starts.size()) - given;
        if (held + given > 2 && kept < kFewestWordsOnALastLine) break;
        const uint32_t cut = starts[kept];
        Line shorter = BreakLine(before.begin, width, size, cut);
        Line rest = BreakLine(cut, width, size);
        // The longer last line must still reach the same end within the width; if not, the cut
        // before stays.
        if (rest.end != last.end || shorter.end != cut) break;
        shorter.baseline = before.baseline;
        const float distance = shorter.descent + shaped->metrics.lineGap * size + rest.ascent;
        rest.baseline = shorter.baseline - distance * style.lineSpacing;
        broken[broken.size() - 2] = shorter;
        broken.back() = rest;
    }
}

TextLayout::Line TextLayout::BreakLine(uint32_t begin, float width, float size, uint32_t stop) const {
    const std::vector<Letter>& letters = shaped->letters;
    Line line{.begin = begin, .end = begin};
    // The whole line as it stood at the last allowed break, so that width, ascent and descent go
    // back along with the end.
    Line atLastBreak = line;
    float pen = 0;
    while (line.end < std::min<size_t>(letters.size(), stop)) {
        const Letter& letter = letters[line.end];
        const float em = SizeOf(line.end, size);
        const float right = pen + letter.advance * em;
        // Spaces hang over the edge, and a word that is wider than the box is cut between two letters.
        if (IsVisible(letter) && right > width && line.end > begin) return atLastBreak.end > begin ? atLastBreak : line;

        const float tallness = std::max(shaped->marked.spans[letter.span].spriteHeight, 1.f) * em;
        line.ascent = std::max(line.ascent, shaped->metrics.ascent * tallness);
        line.descent = std::max(line.descent, shaped->metrics.descent * tallness);
        // Trailing spaces do not count, or they would shift centred and right-aligned lines.
        if (IsVisible(letter)) line.width = right;
        ++line.end;
        if (letter.kind == Letter::Kind::LineEnd) break;
        if (letter.mayBreakAfter) atLastBreak = line;
        // Added after the letter's right edge is taken, so the spacing behind the last letter is
        // not in the width. A spacing of 5 at size 40 is 2 units.
        pen = right + style.characterSpacing * kSpacingUnit * em;
    }
    // An empty line, such as the one after a final line break, still has the font's height at the
    // plain size.
    if (line.end == begin) {
        line.ascent = shaped->metrics.ascent * size;
        line.descent = shaped->metrics.descent * size;
    }
    return line;
}

float TextLayout::BestSize(Vec2 room) {
    const auto fits = [&](float size) {
        const Vec2 over = BreakLines(room.x, size, trialLines) - room;
        if (std::max(over.x, over.y) > kSlack * size) return false;
        // A smaller word is better than a cut one.
        return std::all_of(trialLines.begin(), trialLines.end() - 1, [&](const Line& line) {
            const Letter& last = shaped->letters[line.end - 1];
            return last.mayBreakAfter || last.kind == Letter::Kind::LineEnd;
        });
    };
    float tooLarge = SaneSize(style.size);
    if (fits(tooLarge)) return tooLarge;
    float best = std::min(SaneSize(style.minSize), tooLarge);
    for (int step = 0; step < kBestFitSteps; ++step) {
        const float middle = (best + tooLarge) / 2;
        (fits(middle) ? best : tooLarge) = middle;
    }
    return best;
}

void TextLayout::Place(Rect box) {
    const float across = static_cast<float>(style.horizontal) / 2;
    const float down = static_cast<float>(style.vertical) / 2;
    const float height = lines.back().descent - lines.back().baseline;
    const float top = box.YMax() - (box.height - height) * down;

    letterXs.resize(shaped->letters.size());
    float widest = 0;
    for (Line& line : lines) {
        // Turns the distance from 0 into a place in the box. Arrange breaks the lines anew before
        // each call, so top is added only once.
        line.baseline += top;
        float pen = box.x + (box.width - line.width) * across;
        for (size_t at = line.begin; at < line.end; ++at) {
            letterXs[at] = pen;
            // Takes the same steps as BreakLine, so that the letters end where the line's width
            // says.
            pen += (shaped->letters[at].advance + style.characterSpacing * kSpacingUnit) * SizeOf(at, fittedSize);
        }
        line.endX = pen;
        widest = std::max(widest, line.width);
    }
    bounds = {box.x + (box.width - widest) * across, top - height, widest, shaped->letters.empty() ? 0 : height};
}

// The first letter that starts at or after the offset. An offset inside a tag or a letter gives
// the letter that follows, and one past the last letter's start gives the letter count. Offsets
// must rise from letter to letter.
size_t TextLayout::LetterAt(size_t offset) const {
    return std::ranges::lower_bound(shaped->letters, offset, {}, &Letter::offset) - shaped->letters.begin();
}

size_t TextLayout::OffsetOf(size_t letter) const {
    return letter < shaped->letters.size() ? shaped->letters[letter].offset : source.size();
}

}  // namespace engine

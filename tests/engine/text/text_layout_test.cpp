/*
 * Checks how marked-up text is measured, wrapped, aligned, fitted to a box and mapped between
 * points and byte offsets. Text goes with a style into one shared layout, which has to be arranged
 * before carets, bounds, links or covers are read from it. Expected sizes are sums of the letter
 * and line sizes of a fixed-width font, with a Chinese font behind it for characters it lacks. Y
 * grows upwards, so later lines have smaller values. Further tests cover tag parsing, inline
 * sprites, font loading and the glyph atlas.
 */
#include "engine/text/text_layout.h"

#include "engine/object/utf.h"
#include "engine/scene/asset_source.h"
#include "engine/text/internal/glyph_atlas.h"
#include "engine/text/internal/shaped_text.h"
#include "engine/text/text_quads.h"
#include "engine/text/world_text.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/test_fonts.h"

namespace engine {
namespace {

using namespace testing_support;

constexpr float kSize = 10;
// A Latin letter of the fixed-width font takes this much, while a Chinese character from the
// fallback takes the full kSize.
constexpr float kLetter = kMonoAdvance * kSize;
constexpr float kLine = kLineHeight * kSize;

class TextLayoutTest : public EngineFixture {
protected:
    // The Chinese font has to be the first fallback: later tests fetch it as Fallbacks().at(0),
    // and its face as Faces().at(1).
    TextLayoutTest() { style.font->InsertFallback(0, LoadFont(kChineseFontPath)); }

    // Places the text in a box whose lower left corner is at 0, 0. The result is the shared layout
    // itself, so the next call replaces what this one measured.
    TextLayout& Arranged(std::string_view text, float width = 1000, float height = 100) {
        layout.Set(text, style);
        layout.Arrange({0, 0, width, height});
        return layout;
    }

    /// The text with a bar where each new line starts.
    std::string Wrapped(std::string text, float width) {
        Arranged(text, width);
        std::string marked;
        for (size_t at = 0, previous = 0; at < text.size();) {
            // A smaller y than the previous character's means that a line starts here. A newline
            // still belongs to the line it ends, so the bar comes after it.
            if (layout.CaretAt(at).y < layout.CaretAt(previous).y) marked += '|';
            previous = at;
            // Next moves the offset past one whole character, so no caret is asked for in the
            // middle of a multi-byte one.
            Utf::Append(marked, Utf::Next(text, at));
        }
        return marked;
    }

    // Parses the tags alone under the current style, without arranging anything.
    MarkedText Read(std::string_view text) {
        MarkedText marked;
        marked.Read(text, style);
        return marked;
    }

    static Ref<InlineSprites> TwoSprites() {
        Ref<InlineSprites> set = Make<InlineSprites>();
        // At a height of 8 these are a square and a shape twice as wide, so in text of size 10
        // they take 10 and 20.
        for (const auto& [name, width] : {std::pair{"coin", 8.f}, {"bar", 16.f}}) {
            set->sprites.push_back(Make<Sprite>(Texture::White(), Rect(0, 0, width, 8)));
            set->sprites.back()->SetName(name);
        }
        return set;
    }

    TextStyle style{.font = LoadFont(kMonoFontPath), .size = kSize};
    TextLayout layout;
};

TEST_F(TextLayoutTest, MeasuresLinesWithSpacingAndSizeTags) {
    struct Case {
        const char* text;
        float width;
        float height;
        int lines;
    };
    // Spaces at the end of a line add no width, a carriage return with its newline is one break,
    // and a final newline opens an empty third line. The accent adds nothing to its letter. In the
    // last case the sizes 10, 20, 5 and 15 add up to 50, the width of five letters, and the
    // largest makes the line twice as high.
    for (const auto& [text, width, height, lines] : {
             Case{"", 0, 0, 0},
             Case{"abc  ", 3 * kLetter, kLine, 1},
             Case{"a\r\nbcd\n", 3 * kLetter, 3 * kLine, 3},
             Case{"卡牌a", 2 * kSize + kLetter, kLine, 1},
             Case{"e\u0301", kLetter, kLine, 1},
             Case{"a<size=20>b</size><size=50%>c</size><size=+5>d", 5 * kLetter, 2 * kLine, 1},
         }) {
        SCOPED_TRACE(text);
        EXPECT_NEAR(Arranged(text).PreferredWidth(), width, 0.01);
        EXPECT_NEAR(layout.PreferredHeight(1000), height, 0.01);
        EXPECT_EQ(layout.LineCount(), lines);
    }
    style.characterSpacing = 50;
    style.lineSpacing = 2;
    // Three letters have two gaps, each widened by half the size: 2 * 5 = kSize. The line spacing
    // scales the step between lines but not the first line, so two lines take 1 + 2 = 3.
    EXPECT_NEAR(Arranged("abc\nd").PreferredWidth(), 3 * kLetter + kSize, 0.01);
    EXPECT_NEAR(layout.PreferredHeight(1000), 3 * kLine, 0.01);
}

TEST_F(TextLayoutTest, KernsAcrossColourTags) {
    style.font = LoadFont(kLatinFontPath);
    const float apart = Arranged("A").PreferredWidth() + Arranged("V").PreferredWidth();
    const float kerned = Arranged("AV").PreferredWidth();
    EXPECT_LT(kerned, apart - 0.1f);
    // The pair is kerned as if the tag were not there: a change of colour must not split the
    // letters apart for shaping.
    EXPECT_EQ(Arranged("A<color=red>V</color>").PreferredWidth(), kerned);
}

TEST_F(TextLayoutTest, BreaksLinesAsEachLanguageDoes) {
    // The space after "two" hangs past the edge: the seven letters before it fill the width.
    EXPECT_EQ(Wrapped("one two three", 7 * kLetter), "one two |three");
    EXPECT_EQ(Wrapped("well-known fact", 7 * kLetter), "well-|known |fact");
    // The long word first gets a line of its own and is cut every five letters only because it
    // fits on none.
    EXPECT_EQ(Wrapped("a unbreakable", 5 * kLetter), "a |unbre|akabl|e");
    // "a 10" would fit in six letters, but the no-break space keeps the number with its unit, so
    // both move down.
    EXPECT_EQ(Wrapped("a 10\u00a0km", 6 * kLetter), "a |10\u00a0km");
    EXPECT_EQ(Wrapped("抽一张卡牌", 3 * kSize), "抽一张|卡牌");
    // A paragraph's last line holds no character alone: the line before gives it its last word.
    EXPECT_EQ(Wrapped("抽一张，然后", 3 * kSize), "抽一|张，|然后");
    // The full stop may not start a line, so filling up greedily would leave 鸣。 at the end. The
    // whole word 嗡鸣 moves down instead.
    EXPECT_EQ(Wrapped("提灯靠近，它低声嗡鸣。", 5 * kSize), "提灯靠近，|它低声|嗡鸣。");
    EXPECT_EQ(Wrapped("抽牌\n一张卡牌", 3 * kSize), "抽牌\n|一张|卡牌");
    // A paragraph that a line break ends too, with the lines after it where they were.
    EXPECT_EQ(Wrapped("抽一张卡\n抽牌", 3 * kSize), "抽一|张卡\n|抽牌");
    // Wrapped leaves the layout arranged, so these checks read the text of the call above. The
    // second paragraph starts two lines below the first.
    EXPECT_NEAR(layout.PreferredHeight(3 * kSize), 3 * kLine, 0.01);
    EXPECT_NEAR(layout.CaretAt(0).y - layout.CaretAt(std::string_view("抽一张卡\n").size()).y, 2 * kLine, 0.01);
    EXPECT_EQ(Wrapped("draw 抽", 4 * kLetter), "draw |抽");
    // A paragraph of words ends on a line of three where the line before keeps three of its own, and never on one
    // word alone where the line before can spare one.
    EXPECT_EQ(Wrapped("aa bb cc dd ee ff", 14 * kLetter), "aa bb cc |dd ee ff");
    EXPECT_EQ(Wrapped("aa bb cc dd ee ff", 11 * kLetter), "aa bb cc |dd ee ff");
    // Only "dd" moves: giving up another word would leave the first line with two.
    EXPECT_EQ(Wrapped("aa bb cc dd ee", 11 * kLetter), "aa bb cc |dd ee");
    EXPECT_EQ(Wrapped("aa bb cc dd ee\naa bb", 11 * kLetter), "aa bb cc |dd ee\n|aa bb");
    EXPECT_EQ(Wrapped("aa bb cc dd ee ff gg hh ii", 11 * kLetter), "aa bb cc dd |ee ff gg |hh ii");
    // Nor where the line before has no place to give a word up: a single character, or marks that hold together.
    EXPECT_EQ(Wrapped("抽一张卡牌", 0), "抽|一|张|卡|牌");
    EXPECT_EQ(Wrapped("。。。。。", 2 * kSize), "。。|。。|。");
    // An opening bracket may not end a line and a closing one may not start it, so neither line is
    // filled to three characters.
    EXPECT_EQ(Wrapped("获得（护盾）", 3 * kSize), "获得|（护|盾）");
    EXPECT_EQ(Wrapped("ab", 0), "a|b");
    EXPECT_EQ(Wrapped("one \uFFFF two", 4 * kLetter), "one |\uFFFF |two");
    style.wrap = false;
    EXPECT_EQ(Wrapped("one two", kLetter), "one two");
}

TEST_F(TextLayoutTest, AlignsWithinTheBoxAndTruncates) {
    style.horizontal = HorizontalAlignment::Right;
    style.vertical = VerticalAlignment::Bottom;
    // The space after "ab" is left out of the right alignment, so the visible letters touch the
    // edge. Offset 4 is the "c", one letter in from it.
    EXPECT_NEAR(Arranged("ab \nc", 100, 50).Bounds().XMax(), 100, 0.01);
    EXPECT_NEAR(layout.Bounds().y, 0, 0.01);
    EXPECT_NEAR(layout.CaretAt(4).x, 100 - kLetter, 0.01);

    style.horizontal = HorizontalAlignment::Center;
    style.vertical = VerticalAlignment::Middle;
    EXPECT_NEAR(Vec2::Distance(Arranged("ab\nc", 100, 50).Bounds().Center(), {50, 25}), 0, 0.01);

    style.truncate = true;
    EXPECT_EQ(Arranged("a\nb\nc", 100, 2 * kLine).LineCount(), 2);
    // The first line stays even in a box too low for it.
    EXPECT_EQ(Arranged("a\nb\nc", 100, 1).LineCount(), 1);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatCutsNoWord) {
    style.size = 40;
    style.minSize = 5;
    style.bestFit = true;
    // With fitting on, the style's size is the upper limit, and it is returned exactly when
    // everything fits.
    EXPECT_EQ(Arranged("ab").FittedSize(), 40);
    EXPECT_NEAR(Arranged("abcdefghij", 10 * kLetter, 500).FittedSize(), kSize, 0.2);
    EXPECT_EQ(layout.LineCount(), 1);
    // Sizes in tags shrink along with the text. At a fitted size of 20 the tagged 40 counts as 20
    // too, so two lines of twice kLine fill the height of four.
    EXPECT_NEAR(Arranged("a\n<size=40>b", 500, 4 * kLine).FittedSize(), 2 * kSize, 0.2);
    // Nothing fits here, so the lower limit is the answer even though the text overflows.
    EXPECT_EQ(Arranged("abcdefghij", 1, 1).FittedSize(), 5);
}

TEST_F(TextLayoutTest, TagsNestAndCloseInAnyOrder) {
    // A closing colour tag ends the innermost open colour, whatever other tags are open: "c" goes
    // back to red and "d" has none. Tag names ignore case, a closing tag with nothing to close
    // vanishes, and an unclosed one holds to the end of the text.
    const MarkedText text = Read("<color=#F00>a<b><COLOR=\"blue\">b</color>c</color>d</b></size><#00FF0080><i>e");
    ASSERT_EQ(text.characters, U"abcde");
    const auto span = [&](size_t at) { return text.spans[text.origins[at].span]; };
    EXPECT_EQ(span(0).color, Color::Red());
    EXPECT_EQ(span(1).color, Color::Blue());
    EXPECT_EQ(span(2).color, Color::Red());
    EXPECT_EQ(span(3).color, std::nullopt);
    EXPECT_EQ(span(4).color, Color::FromBytes(0, 255, 0, 128));
    EXPECT_TRUE(!span(0).bold && span(3).bold && !span(4).bold && span(4).italic);
}

TEST_F(TextLayoutTest, WhatIsNoTagShowsAsText) {
    for (const char* text :
         {"1 < 2 > 0", "<>", "<b", "<bold>", "</nothing>", "<b=1>", "<b x>", "<color>", "<color=nope>", "<size=big>",
          "<size=NaN>", "<link=\"open>", "<sprite>", "<sprite=0>", "<sprite=\"A\" x=1>"}) {
        // The characters have to match the input exactly, so a refused tag loses nothing, not even
        // its quotes or brackets.
        EXPECT_EQ(Utf::FromCharacters(Read(text).characters), text);
    }
    // The first bracket is plain text and the tag after it still counts. The stray byte and the
    // cut-off sequence each become one replacement character.
    EXPECT_EQ(Read("<<b>a\xff\xe4\xb8").characters, U"<a\uFFFD\uFFFD");
    style.richText = false;
    EXPECT_EQ(Read("<b>a</b>").characters, U"<b>a</b>");
}

TEST_F(TextLayoutTest, FindsLinksAcrossLines) {
    Arranged("go <link=\"https://a.example/?b=c d\">to <b>the</b></link> <link=2>卡", 6 * kLetter, 2 * kLine);
    ASSERT_EQ(layout.Links().size(), 2);
    EXPECT_EQ(layout.Links()[0].id, "https://a.example/?b=c d");
    EXPECT_EQ(layout.Links()[0].text, "to the");
    // Turns a column and a row counted from the top into a point, as the box is two lines high and
    // y grows upwards. The lines read "go to" and "the 卡", so row 0.5 is the first.
    const auto linkAt = [&](float column, float row) { return layout.LinkAt({column * kLetter, (2 - row) * kLine}); };
    EXPECT_EQ(linkAt(0.5f, 0.5f), -1);
    EXPECT_EQ(linkAt(3.5f, 0.5f), 0);
    EXPECT_EQ(linkAt(0.5f, 1.5f), 0);
    // The space between the two links belongs to neither.
    EXPECT_EQ(linkAt(3.5f, 1.5f), -1);
    EXPECT_EQ(linkAt(4.5f, 1.5f), 1);
    EXPECT_EQ(linkAt(4.5f, 2.5f), -1);
}

TEST_F(TextLayoutTest, SpritesComeFromItsOwnSetOrAreRequestedOnce) {
    style.sprites = TwoSprites();
    EXPECT_NEAR(Arranged("<sprite=0><sprite name=\"bar\">").PreferredWidth(), 3 * kSize, 0.01);
    // The set has only the sprites 0 and 1, so the tag stays as its ten characters.
    EXPECT_EQ(Arranged("<sprite=2>").LetterCount(), 10);

    const char* text = "<sprite=\"Icons\" index=1><sprite=\"Icons\"><sprite=X><sprite=X>";
    // No handler is set yet, so the tags show as text. This must not be remembered as a failure,
    // or the handler below would never be asked.
    EXPECT_GT(Arranged(text).LetterCount(), 40);
    std::vector<std::string> requested;
    InlineSprites::SetRequestHandler([&](const std::string& name) {
        requested.push_back(name);
        return name == "Icons" ? TwoSprites() : nullptr;
    });
    // Index 1 is the wide sprite and a missing index means the first one: 20 + 10. The two tags
    // for X stay text of ten letters each, though X is asked for only once.
    EXPECT_NEAR(Arranged(text).PreferredWidth(), 3 * kSize + 20 * kLetter, 0.01);
    EXPECT_EQ(requested, (std::vector<std::string>{"Icons", "X"}));
}

TEST_F(TextLayoutTest, FollowsFallbacksAsTheyAreEditedAndUnloaded) {
    const Ref<Font> chinese = style.font->Fallbacks().at(0);
    const Ref<Font> latin = LoadFont(kLatinFontPath);
    style.font->InsertFallback(0, latin);
    // A negative index counts as the front, and a font already in the list moves there instead of
    // appearing twice.
    style.font->InsertFallback(-3, chinese);
    EXPECT_EQ(style.font->Fallbacks(), (std::vector{chinese, latin}));
    // The two fonts are now each other's fallback, so a search for a character that neither has
    // must still come to an end.
    chinese->InsertFallback(0, style.font);
    EXPECT_TRUE(style.font->HasCharacters("a卡\n"));
    EXPECT_FALSE(style.font->HasCharacters("a\U00013000"));
    EXPECT_NEAR(Arranged("卡").PreferredWidth(), kSize, 0.01);

    chinese->DestroyNow();
    EXPECT_FALSE(style.font->HasCharacter(U'卡'));
    EXPECT_NEAR(Arranged("卡").PreferredWidth(), GlyphAtlas::kMissingAdvance * kSize, 0.01);
    style.font->DestroyNow();
    // The layout still holds glyphs of the font just destroyed; building quads from it must cope
    // with that.
    TextQuads().Build(layout, {});
    EXPECT_NEAR(Arranged("卡").PreferredWidth(), kSize, 0.01) << "the default font takes over";
}

TEST_F(TextLayoutTest, LoadsFontsAndStandsInForBrokenOnes) {
    WriteContent("mono.ttf", AsText(File::Read(kMonoFontPath)));
    WriteContent("broken.ttf", AsText(File::Read(kMonoFontPath)).substr(0, 100));
    WriteContent("chinese.ttc", AsText(File::Read(kChineseFontPath)));
    WriteContent("body.font.json", R"({"version": 1, "file": "mono.ttf", "fallbacks": ["gone.ttf", "chinese.ttc"]})");
    style.font = Content()->Load<Font>("body.font.json");
    // A missing fallback is reported and skipped, and the one listed after it still supplies the
    // Chinese character.
    EXPECT_TRUE(TakeError("gone.ttf"));
    EXPECT_NEAR(Arranged("i卡").PreferredWidth(), kLetter + kSize, 0.01);
    // The fallbacks belong to the font described in the JSON and are not added to the plain font
    // file it names.
    EXPECT_FALSE(Content()->Load<Font>("mono.ttf")->HasCharacter(U'卡'));

    WriteContent("sign.template.json",
                 R"({"components": {"WorldText": {"text": "a", "style": {"font": "broken.ttf"}}}})");
    const Ref<WorldText> sign = Content()->Load<WorldText>("sign.template.json");
    EXPECT_TRUE(TakeError("broken.ttf"));
    ASSERT_TRUE(sign);
    // The unreadable font costs an error but not the sign, which gets a font that can show its
    // text.
    EXPECT_TRUE(sign->style.font->HasCharacters("a"));
}

TEST_F(TextLayoutTest, WithoutAnyFaceEachLetterIsABox) {
    style.font = Make<Font>(nullptr);
    TextQuads quads;
    quads.Build(Arranged("a 卡"), {});
    ASSERT_EQ(quads.Runs().size(), 1);
    // The space draws nothing, so two boxes of four corners remain.
    EXPECT_EQ(quads.Runs().front().vertexCount, 2 * 4);
}

TEST_F(TextLayoutTest, MapsOffsetsToPlacesAndBack) {
    // The lines are "ab ", "cd", the accented letter and an empty one. Offsets 7 and 8 are left
    // out of the loop because they lie inside the accent, which has no caret place of its own.
    Arranged("ab cd\ne\u0301\n", 3 * kLetter, 4 * kLine);
    for (const size_t offset : {0, 1, 2, 3, 4, 5, 6, 9, 10}) {
        EXPECT_EQ(layout.OffsetAt(layout.CaretAt(offset).Center()), offset);
    }
    // Points outside the box go to the nearest line and end. On the first line that is 2, before
    // the hanging space, since offset 3 already shows on the second line.
    EXPECT_EQ(layout.OffsetAt({500, 500}), 2);
    EXPECT_EQ(layout.OffsetAt({-500, -500}), 10);
    // The range takes in "b" and the space on one line and "c" on the next, so there is one
    // rectangle for each line.
    EXPECT_EQ(layout.Cover(1, 4).size(), 2);
    EXPECT_NEAR(layout.Cover(1, 4).at(1).width, kLetter, 0.01);
}

TEST_F(TextLayoutTest, AFullAtlasStartsAfreshAndLeavesEarlierGlyphsIntact) {
    const std::shared_ptr<FontFace> face = style.font->Faces().at(1);
    GlyphAtlas atlas(1);
    const AtlasGlyph first = atlas.Find(face.get(), face->GlyphOf(U'一'));
    // Adds characters until one lands on another page. The limit of 3000 only ends the loop; if no
    // new page had come by then, the check on the page below would fail.
    char32_t next = U'一' + 1;
    while (next < U'一' + 3000 && atlas.Find(face.get(), face->GlyphOf(next)).page == first.page) ++next;

    EXPECT_GT(next - U'一', 900);
    EXPECT_NE(atlas.Find(face.get(), face->GlyphOf(U'一')).page, first.page);
    // The character is a single horizontal stroke, so the middle of its glyph is inked. Reading it
    // from the old page shows that starting afresh did not wipe it.
    const Vec2 middle = first.uv.Center() * GlyphAtlas::kPageSide;
    EXPECT_GT(first.page->Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y)).a, 0.5f);
}

}  // namespace
}  // namespace engine

/*
 * Checks the text helpers on UTF-8 strings: trimming, splitting, case, number parsing, and the Utf
 * functions that count and cut in UTF-16 units. Parse functions report bad input with an empty
 * result, while their To counterparts throw. Broken bytes are fed in on purpose, as the helpers
 * must either keep or replace them predictably.
 */
#include "engine/object/strings.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/object/error.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

using StringsTest = testing_support::CheckedFixture;
using UtfTest = testing_support::CheckedFixture;

using Pieces = std::vector<std::string>;

TEST_F(StringsTest, TrimsUnicodeSpaceAndGivenCharacters) {
    EXPECT_EQ(Strings::Trim("\u3000 a b\t\r\n\u00A0"), "a b");
    EXPECT_EQ(Strings::Trim("《名》》", "《》"), "名");
    // The last byte of "à" is A0, which also ends the no-break space, so trimming has to compare
    // whole characters.
    EXPECT_EQ(Strings::TrimEnd(" à "), " à");
    EXPECT_TRUE(Strings::IsBlank(" \n"));
}

TEST_F(StringsTest, SplitsJoinsAndReplaces) {
    EXPECT_EQ(Strings::Split("a||b|", "|"), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(Strings::Split("a||b|", "|", Strings::EmptyPieces::Drop), (Pieces{"a", "b"}));
    // Empty text still yields one piece, and an empty separator splits nothing.
    EXPECT_EQ(Strings::Split("", "|"), Pieces{""});
    EXPECT_EQ(Strings::Split("ab", ""), Pieces{"ab"});
    EXPECT_EQ(Strings::SplitAny("一，二;三", ";，"), (Pieces{"一", "二", "三"}));
    EXPECT_EQ(Strings::Join(std::vector{1.5f, 2.f}, ", "), "1.5, 2");
    // Replaced text is not searched again; otherwise this would not end.
    EXPECT_EQ(Strings::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
}

TEST_F(StringsTest, ChangesCaseBeyondAsciiAndKeepsBrokenBytes) {
    EXPECT_EQ(Strings::ToUpper("éiя名\xFF"), "ÉIЯ名\xFF");
    EXPECT_EQ(Strings::ToLower("ÉI"), "éi");
    EXPECT_TRUE(Strings::EqualsIgnoreCase("Été", "éTÉ"));
}

TEST_F(StringsTest, ParsesWholeNumbersThatFit) {
    EXPECT_EQ(Strings::ParseInt32(" +12\n"), 12);
    EXPECT_EQ(Strings::ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(Strings::ParseUInt32("4294967295"), UINT32_MAX);
    EXPECT_FALSE(Strings::ParseUInt32("-1"));
    // The last entry is one above INT32_MAX: overflow is refused, not wrapped or clamped.
    for (const char* text : {"", "+", "+-1", "++1", "1 2", "1.0", "0x10", "2147483648"}) {
        EXPECT_FALSE(Strings::ParseInt32(text)) << text;
    }
    EXPECT_THROW(Strings::ToInt64("twelve"), FormatError);
}

TEST_F(StringsTest, ParsesRealNumbersAndBooleans) {
    // A value too small for a float becomes 0, whereas 1e39, above the largest float of about
    // 3.4e38, is refused below.
    for (auto [text, value] :
         {std::pair{" +2.5 ", 2.5f}, {".5", 0.5f}, {"5.", 5.f}, {"-1E+2", -100.f}, {"1e-60", 0.f}}) {
        EXPECT_EQ(Strings::ParseFloat(text), value) << text;
    }
    for (const char* text : {"", "1,5", "1e", "1e39", "inf", "1.5f"}) EXPECT_FALSE(Strings::ParseFloat(text)) << text;
    EXPECT_TRUE(std::isnan(Strings::ToFloat(ToText(NAN))));
    EXPECT_EQ(Strings::ParseBool(" TRUE"), true);
    EXPECT_FALSE(Strings::ParseBool("1").has_value());
}

TEST_F(UtfTest, CountsUnitsAndNeverCutsACharacter) {
    std::string text = "a名😀b";
    EXPECT_EQ(Utf::Length(text), 5);
    EXPECT_EQ(Utf::Substring(text, 1, 3), "名😀");
    // The emoji takes units 2 and 3, so a cut at 3 falls inside it. Head and tail must settle on
    // the same side, or the character would be lost or doubled; -1 and 6 lie outside the text.
    for (int cut = -1; cut <= 6; ++cut) {
        std::string head = Utf::Substring(text, 0, cut);
        EXPECT_TRUE(Utf::IsValid(head));
        EXPECT_EQ(head + Utf::Substring(text, cut), text);
    }
    EXPECT_EQ(Utf::IndexOf(text, "b"), 4);
    EXPECT_EQ(Utf::IndexOf(text, "😀", 3), -1);
    EXPECT_EQ(Utf::LastIndexOf(text + text, "名"), 6);
    EXPECT_EQ(Utf::ToUtf16(text), u"a名😀b");
    EXPECT_EQ(Utf::FromUtf16(u"a名😀b"), text);
}

TEST_F(UtfTest, BrokenSequencesBecomeReplacementCharacters) {
    // A sequence cut short gives one replacement for the bytes that fitted so far. Overlong forms,
    // encoded surrogates and values above U+10FFFF are wrong from the start, so each of their
    // bytes gives its own.
    const std::pair<const char*, const char*> cases[] = {
        {"a\xE5\x90", "a\uFFFD"},
        {"\xE5\x90z", "\uFFFDz"},
        {"\xC0\x80", "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (auto [broken, repaired] : cases) {
        EXPECT_FALSE(Utf::IsValid(broken));
        EXPECT_EQ(Utf::Repaired(broken), repaired);
    }
    EXPECT_TRUE(Utf::IsValid("\uFFFD"));
    EXPECT_EQ(Utf::FromUtf16(std::u16string{0xD83D, 'a', 0xDE00}), "\uFFFDa\uFFFD");
}

}  // namespace
}  // namespace engine

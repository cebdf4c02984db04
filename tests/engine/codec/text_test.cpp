/*
 * Checks the text codecs: Base64, percent encoding, Unicode encodings, XML and regular
 * expressions. Each is tried on ordinary input, mostly by round trip or exact result, and on input
 * that is malformed or costly. Some decoders refuse bad input with CodecError, while percent and
 * Unicode decoding carry on and keep or replace the bad part.
 */
#include <gmock/gmock.h>

#include "engine/codec/ascii.h"
#include "engine/codec/pattern.h"
#include "engine/codec/text_encoding.h"
#include "engine/codec/xml.h"

namespace engine {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::ThrowsMessage;

TEST(AsciiTest, Base64) {
    for (auto [plain, coded] :
         {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foob", "Zm9vYg=="}, {"\xFB\xFF\xBF", "+/+/"}}) {
        EXPECT_EQ(Base64::Encode(plain), coded);
        EXPECT_EQ(AsText(Base64::Decode(coded)), plain);
    }
    EXPECT_EQ(AsText(Base64::Decode(" Zm9v\r\nYg==\n")), "foob");
    // Missing padding, data after padding and foreign characters are all refused, though the white
    // space above is skipped.
    for (auto bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9*", "===="})
        EXPECT_THROW(Base64::Decode(bad), CodecError) << bad;
}

TEST(AsciiTest, PercentEncoding) {
    EXPECT_EQ(Percent::Encode("a b+/&=é-._~"), "a%20b%2B%2F%26%3D%C3%A9-._~");
    EXPECT_EQ(Percent::EncodeFormField("a b+"), "a+b%2B");
    // An escape that is incomplete or not hexadecimal stays as it was written.
    EXPECT_EQ(Percent::DecodeFormField("a+b%2b%zz%-1%4"), "a b+%zz%-1%4");
}

TEST(TextEncodingTest, TheMarkSelectsTheEncoding) {
    using enum TextEncoding;
    for (auto encoding : {Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian}) {
        EXPECT_EQ(DecodeText(EncodeText("a小😀", encoding)), "a小😀");
    }
    EXPECT_EQ(Hex::Encode(EncodeText("a😀", Utf16BigEndian)), "feff0061d83dde00");
    // After the little-endian mark come a high surrogate without its partner, the letter a, and
    // half a unit. Each broken piece becomes one replacement character.
    EXPECT_EQ(DecodeText(Hex::Decode("fffe3dd8610062")), "\uFFFDa\uFFFD");
}

TEST(XmlTest, ElementsSurviveARoundTrip) {
    const auto root = XmlElement::Parse(
        "<?xml version='1.0'?><!-- c --><a id='1&amp;'>\n <b>x &lt; <![CDATA[y]]></b><c> </c><d/></a>");
    EXPECT_EQ(*root.Attribute("id"), "1&");
    EXPECT_EQ(root.Child("b")->text, "x < y");
    EXPECT_EQ(root.Child("c")->text, " ");
    EXPECT_EQ(XmlElement::Parse(root.ToString()), root);
}

TEST(XmlTest, HostileDocumentsAreHarmless) {
    EXPECT_THAT([] { XmlElement::Parse("<a>\n<b></a>"); }, ThrowsMessage<CodecError>(HasSubstr("line 2")));
    EXPECT_THROW(XmlElement::Parse(""), CodecError);
    // The entity is declared but must not be expanded or its file read, so the reference stays as
    // text.
    EXPECT_EQ(XmlElement::Parse("<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>").text, "&e;");
    std::string opening, closing;
    for (int i = 0; i < 50'000; ++i) opening += "<a>", closing += "</a>";
    // Depth is limited, so a deep document throws where unbounded recursion could overflow the
    // stack.
    EXPECT_THROW(XmlElement::Parse(opening + closing), CodecError);
}

TEST(PatternTest, FindsReplacesAndSplits) {
    const Pattern pair(R"((\w+)=(\d+)?)");
    // The optional group took no part in the match and is reported as an empty string, so group
    // numbers stay in place.
    EXPECT_THAT(pair.Find("\xFF 名字= b=2")->groups, ElementsAre("名字=", "名字", ""));
    // A doubled dollar sign gives one, and a reference to a group that does not exist is kept as
    // text.
    EXPECT_EQ(pair.Replace("a=1, b=2", "$2$$$1$7"), "1$a$7, 2$b$7");
    // Empty matches fall between characters, never between the two bytes of é.
    EXPECT_EQ(Pattern("x*").Replace("é小", "-"), "-é-小-");
    EXPECT_THAT(Pattern(",\\s*").Split("a, b,"), ElementsAre("a", "b", ""));
    EXPECT_EQ(Pattern(Pattern::Escape("a.b(")).FindAll("axb( a.b(").size(), 1u);
}

TEST(PatternTest, MalformedAndRunawayPatternsThrow) {
    EXPECT_THROW(Pattern("(a"), CodecError);
    // The nested repeats can split 60 letters in a vast number of ways before failing, so matching
    // needs a limit.
    EXPECT_THROW(Pattern("^(a+)+$").IsMatch(std::string(60, 'a') + "!"), CodecError);
}

}  // namespace
}  // namespace engine

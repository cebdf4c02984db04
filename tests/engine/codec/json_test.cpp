/*
 * Checks JSON parsing, typed reading, flattening and writing, mostly by comparing exact text.
 * Order and spelling matter here: members keep their places, and integers keep all their digits.
 * Malformed text and values that do not fit the type asked for must end in JsonError.
 */
#include "engine/codec/json.h"

#include <gmock/gmock.h>

#include "engine/object/format.h"

namespace engine {
namespace {

using testing::ElementsAre, testing::HasSubstr, testing::Not, testing::Pair;

TEST(JsonTest, TextSurvivesARoundTripWithItsOrder) {
    // The last number is 2^53 + 1, which a double cannot hold, so integers must not pass through
    // one.
    const std::string text = R"({"z":1,"a":[true,null,-2.5,{}],"m":"é\n\"","big":9007199254740993})";
    const Json tree = Json::Parse("\xEF\xBB\xBF/* note */ " + text);
    EXPECT_EQ(tree.ToString(), text);
    EXPECT_EQ(Json::Parse(tree.ToIndentedString()), tree);
}

TEST(JsonTest, RepeatedKeyKeepsItsFirstPlaceAndLastValue) {
    // Repeats are tested in a small and a larger object, as both must follow the same rule. With
    // one other key the text holds five members and the tree two.
    for (int others : {1, 40}) {
        std::string text = R"({"a":1,"a":2,)";
        for (int i = 0; i < others; ++i) text += Format("\"k{0}\":{0},", i);
        const Json tree = Json::Parse(text + R"("k0":"new","a":3})");
        EXPECT_EQ(tree.Size(), others + 1u);
        EXPECT_EQ(tree.Members()[0], (JsonMember{"a", 3}));
        EXPECT_EQ(tree.Members()[1], (JsonMember{"k0", "new"}));
    }
}

TEST(JsonTest, ParseErrorTellsWhereWithoutQuotingTheInput) {
    try {
        Json::Parse("{\n  \"a\": 1,\n  \"secret\x01\": 2}");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_THAT(error.what(), HasSubstr("line 3, column 10: invalid string"));
        EXPECT_THAT(error.what(), Not(HasSubstr("secret")));
    }
    for (std::string text : {"", "{", "[1,]", "1 2", "1e999", "\"\xFF\""}) EXPECT_THROW(Json::Parse(text), JsonError);
    // Nesting this deep must hit a limit and throw before recursion can exhaust the stack.
    EXPECT_THROW(Json::Parse(std::string(100000, '[') + std::string(100000, ']')), JsonError);
}

TEST(JsonTest, ReadingChecksKindAndRange) {
    const Json tree = Json::Parse(R"({"whole":2.0,"half":0.5,"wide":4294967296,"huge":1e300,"list":[7]})");
    EXPECT_EQ(tree["whole"].AsInt(), 2);
    EXPECT_EQ(tree["list"][0].AsFloat(), 7);
    // Looking inside something absent gives another absent value, so a whole path can be read with
    // one fallback.
    EXPECT_EQ(tree["none"]["deeper"][3].IntOr(5), 5);
    // The fallback is for absent values only. One that is present but fractional, too wide for 32
    // bits or of another kind still throws.
    for (auto key : {"half", "wide", "huge", "list"}) EXPECT_THROW(tree[key].IntOr(0), JsonError) << key;
    EXPECT_THROW(tree["huge"].AsFloat(), JsonError);
    EXPECT_THROW(tree.At("none"), JsonError);
    EXPECT_THROW(tree["list"].At(1), JsonError);
}

TEST(JsonTest, FlatMapReadsNumbersAsTheyAreSpelt) {
    // Numbers keep their source spelling, so 1.10 keeps its zero. Null becomes an empty string,
    // and a nested value its JSON text.
    EXPECT_THAT(Json::ParseFlat(R"({"v":1.10,"id":18446744073709551615,"n":-3,"t":"x","b":true,"z":null,"o":[1.5]})"),
                ElementsAre(Pair("v", "1.10"), Pair("id", "18446744073709551615"), Pair("n", "-3"), Pair("t", "x"),
                            Pair("b", "true"), Pair("z", ""), Pair("o", "[1.5]")));
    EXPECT_THROW(Json::ParseFlat("[]"), JsonError);
}

TEST(JsonTest, BuiltTreeIsWrittenAsValidJson) {
    Json tree = Json::Object({{"code", 0}, {"gone", true}, {"tags", Json::Array({"a", 0.1f})}});
    tree.Set("code", 7);
    // Appending turns the empty value into an array. The lone byte is not valid UTF-8 and is
    // written as the replacement character.
    tree.Set("list", {}).Append("\xFF");
    tree.Remove("gone");
    EXPECT_EQ(tree.ToString(), "{\"code\":7,\"tags\":[\"a\",0.1],\"list\":[\"\uFFFD\"]}");
    // Assigning a tree one of its own parts must leave that part whole.
    tree = tree["tags"];
    EXPECT_EQ(tree.ToIndentedString(), "[\n  \"a\",\n  0.1\n]");
}

}  // namespace
}  // namespace engine

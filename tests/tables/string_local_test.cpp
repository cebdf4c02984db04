/*
 * Checks the table that maps text ids to texts: which language's file is read, how new ids are
 * given, how formatted texts are cached and what a broken file leaves behind. Its state is static,
 * so within a test each step builds on the ids that earlier steps used up.
 */
#include "tables/string_local.h"

#include "binding/lua_vm.h"
#include "chosen_language.h"
#include "engine/codec/json.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::LuaInterface {
namespace {

using testing_support::InstallDataFile;
using Ids = std::vector<int32_t>;
using Texts = std::vector<std::string>;

class StringLocalTest : public testing_support::GameFixture {
protected:
    // Hides StringLocal::Init for the tests: it writes the default file first and then reads it. A
    // file for a chosen language still takes precedence.
    static void Init(std::string_view json) {
        InstallDataFile("Table/idToString.json", json);
        StringLocal::Init();
    }
};

TEST_F(StringLocalTest, TheLanguagesFileReplacesTheDefaultOneIfItHasAnything) {
    // The file starts with a UTF-8 byte order mark, which the reader has to skip. It lacks id 2,
    // and "eins" alone in the cases shows that the default file does not fill the gap.
    InstallDataFile("Table/idToString_de.json", "\xEF\xBB\xBF{\"1\": \"eins\"}");
    InstallDataFile("Table/idToString_fr.json", "");
    const std::pair<std::string, std::string> cases[] = {
        {"", "onetwo"}, {"de", "eins"}, {"fr", "onetwo"}, {"it", "onetwo"}};
    for (const auto& [tag, texts] : cases) {
        const ChosenLanguage language(tag);
        // The texts are read after the language is chosen, since the choice decides which file is
        // taken.
        Init(R"({"1": "one", "2": "two"})");
        EXPECT_EQ(StringLocal::GetString(1) + StringLocal::GetString(2), texts) << tag;
    }
    // A language without texts of its own is told of once in a run, however often the texts are read.
    const ChosenLanguage italian("it");
    Init(R"({"1": "one"})");
    EXPECT_EQ(TimesLogged("no texts for the language \"it\""), 1);
    EXPECT_EQ(TimesLogged("no texts for the language \"de\""), 0);
}

TEST_F(StringLocalTest, NewTextsGetIdsThatAreNeverGivenAgain) {
    StringLocal::Init();
    EXPECT_EQ(StringLocal::Add("first"), 0);

    Init(R"({"1": "a", "5": "b", "3": "b"})");
    // Ids 5 and 3 share a text, and the later entry of the file answers. A new text gets the
    // highest id plus one, here 6.
    EXPECT_EQ(StringLocal::GetID("b"), 3);
    EXPECT_EQ(StringLocal::Add("b"), 3);
    EXPECT_EQ(StringLocal::Add("c"), 6);
    // A text from the file stays when it is removed, but an added one goes, and its id 6 is not
    // used again.
    StringLocal::Remove(5);
    StringLocal::Remove(6);
    EXPECT_EQ(StringLocal::GetString(5) + StringLocal::GetString(6), "b");
    EXPECT_EQ(StringLocal::GetID("c"), 0);
    EXPECT_EQ(StringLocal::Add("c"), 7);

    // An id written twice is one entry with the later text, in the place of the first.
    Init(R"({"4": "x", "6": "z", "06": "x", "004": "x"})");
    EXPECT_EQ(StringLocal::GetString(4) + StringLocal::GetString(6), "xx");
    // The entries end up in the order 4, 6, both "x", and again the later one answers, although 4
    // is lower.
    EXPECT_EQ(StringLocal::GetID("x"), 6);
    EXPECT_EQ(StringLocal::GetID("z"), 0);

    Init(R"({"1": "a"})");
    // Reading a smaller file does not turn the count back: 7 was the last id given.
    EXPECT_EQ(StringLocal::Add("c"), 8);
    Init(R"({"2147483647": "last"})");
    // The highest id of 32 bits is taken, so there is none left to give.
    EXPECT_THROW(StringLocal::Add("c"), engine::Error);
}

TEST_F(StringLocalTest, FormattedTextsLastUntilTheCacheIsCleared) {
    Init(R"({"1": "{0}{1}", "2": "A", "3": "AA"})");
    // Without arguments nothing is formatted: an id comes back as it is, and even the broken "{0"
    // is stored without an error.
    const int32_t plain = StringLocal::Get(1, Texts{});
    const int32_t kept = StringLocal::Get("{0", Ids{});
    const int32_t added = StringLocal::Add("AB");
    const int32_t unformatted = StringLocal::Get("{8}", Texts(9));
    EXPECT_EQ(plain, 1);
    // A result that exists already gives its existing id: "AB" the added one and "AA" the file's
    // 3.
    EXPECT_EQ(StringLocal::Get(1, Texts{"A", "B"}), added);
    EXPECT_EQ(StringLocal::Get(1, Ids{2, 2}), 3);
    // Doubled braces give single ones, {0,2} pads "A" to two characters, and the unknown id 99
    // adds nothing.
    EXPECT_EQ(StringLocal::GetString(StringLocal::Get("{{{0,2}{1}}}", Ids{2, 99})), "{ A}");
    EXPECT_EQ(StringLocal::GetString(unformatted), "{8}");
    EXPECT_EQ(StringLocal::Get(99, Ids{2}), -1);
    EXPECT_THROW(StringLocal::Get(1, Texts{"A"}), engine::FormatError);

    StringLocal::ClearCacheString();
    // "AB" was added by hand, but it also served as a formatted result and goes with the cache.
    EXPECT_EQ(StringLocal::GetString(added) + StringLocal::GetString(unformatted), "");
    EXPECT_EQ(StringLocal::GetString(kept) + StringLocal::GetString(3), "{0AA");
}

TEST_F(StringLocalTest, ScriptsPassArgumentsAsTextsOrAsIds) {
    Init(R"({"1": "<{0}>", "2": "A"})");
    // The Lua type of the argument decides: the string "2" is put in as text, the number 2 stands
    // for text id 2, which is "A".
    Make<binding::LuaVm>()->Run(R"(
        local Get, GetString = QVClient.LuaInterface.StringLocal.Get, QVClient.LuaInterface.StringLocal.GetString
        assert(GetString(Get(1, { "2" })) == "<2>" and GetString(Get(1, { 2 })) == "<A>" and Get(1, {}) == 1)
        assert(GetString(Get("{0}!", { "2" })) == "2!" and GetString(Get("{0}!", { 2 })) == "A!")
    )");
}

TEST_F(StringLocalTest, ABadFileChangesNothing) {
    Init(R"({"1": "a"})");
    // Some of these fail after a valid entry, and 4294967297 would become id 1 if it were cut to
    // 32 bits.
    for (const char* json : {"{", "[]", R"({"9": "b", "x": "c"})", R"({"9": null})", R"({"4294967297": "b"})"}) {
        EXPECT_THROW(Init(json), engine::JsonError) << json;
    }
    EXPECT_EQ(StringLocal::GetString(1), "a");
    // The id is 2, not 10, so the 9 in the refused files did not count.
    EXPECT_EQ(StringLocal::Add("b"), 2);
}

}  // namespace
}  // namespace QVClient::LuaInterface

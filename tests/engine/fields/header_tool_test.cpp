// Runs tools/headers as the build does, on small checkouts in a temporary folder.

#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/codec/json.h"
#include "engine/io/file.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class HeaderToolTest : public testing_support::CheckedFixture {
protected:
    std::string PathOf(std::string_view relative) { return Format("{0}/{1}", TempFolder(), relative); }
    std::string Contents(std::string_view relative) { return File::ReadText(PathOf(relative)); }

    void Write(std::string_view relative, std::string_view text) {
        fs::create_directories(fs::path(PathOf(relative)).parent_path());
        File::Write(PathOf(relative), Format("#include \"engine/object/annotations.h\"\n{0}\n", text));
    }

    /// Reads the checkout's deck.h. What the tool says goes to "errors".
    bool Run(std::string_view checkout) {
        constexpr std::string_view kCommand =
            "cd '{0}' && /usr/bin/python3 -B '{1}/tools/headers' --name deck --cache ../cache -I. -I'{1}/src' "
            "--emit fields=deck.cpp --emit description=deck.json --depfile deck.d deck.h 2>../errors";
        return std::system(Format(kCommand, PathOf(checkout), testing_support::SourcePath(".")).c_str()) == 0;
    }

    /// Each time the headers are really read, the cache gets a new file.
    std::vector<fs::path> CacheEntries() {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::recursive_directory_iterator(PathOf("cache"))) {
            if (entry.is_regular_file()) entries.push_back(entry.path());
        }
        return entries;
    }
};

TEST_F(HeaderToolTest, CheckoutsShareTheCacheAndAChangedIncludeIsNoticed) {
    for (const std::string checkout : {"one", "two"}) {
        Write(checkout + "/count.h", "using Count = short;");
        Write(checkout + "/deck.h", "#include \"count.h\"\nnamespace ZR { struct Deck { Count cards[4]; }; }");
        ASSERT_TRUE(Run(checkout)) << Contents("errors");
    }
    EXPECT_EQ(Contents("one/deck.cpp"), Contents("two/deck.cpp"));
    EXPECT_THAT(Contents("two/deck.d"), HasSubstr("two/count.h"));
    ASSERT_EQ(CacheEntries().size(), 1u);

    // A damaged entry is read anew, and an output that comes out the same keeps its time.
    const auto written = fs::last_write_time(PathOf("two/deck.cpp"));
    fs::resize_file(CacheEntries().front(), 10);
    ASSERT_TRUE(Run("two"));
    EXPECT_EQ(fs::last_write_time(PathOf("two/deck.cpp")), written);

    Write("two/count.h", "using Count = unsigned;");
    ASSERT_TRUE(Run("two"));
    EXPECT_EQ(Json::Parse(Contents("two/deck.json"))["classes"]["ZR.Deck"]["fields"]["cards"].ToString(),
              R"({"kind":"Array","count":4,"item":{"kind":"Integer","size":4,"signed":false}})");
}

TEST_F(HeaderToolTest, AFieldThatContentCannotSetStopsTheBuild) {
    Write("one/deck.h", "class Deck {\n    AUTHORED int* top;\n};");
    EXPECT_FALSE(Run("one"));
    EXPECT_EQ(Contents("errors"), "deck.h:3: error: Deck::top cannot be AUTHORED: content cannot set the type int *\n");
}

}  // namespace
}  // namespace engine

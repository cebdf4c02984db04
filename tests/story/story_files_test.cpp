// The authored story catalogues as the packer encodes them and the client reads them back, and the faults it reports.

#include <cstdlib>

#include <gmock/gmock.h>

#include "boot/data/pack.h"
#include "core/util/loader.h"
#include "engine/codec/ascii.h"
#include "engine/io/file.h"
#include "engine/io/memory_stream.h"
#include "story/story_bg_group_data.h"
#include "story/story_time_line.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;

// The packer reads this from a file where a line feed follows it, while Pack::Open gets it bare,
// so the packs open only if the tool leaves the line end out of the key.
constexpr std::string_view kKey = "the key";

class StoryFilesTest : public testing_support::CheckedFixture {
protected:
    std::string At(std::string_view name) { return Format("{0}/{1}", TempFolder(), name); }

    /// Packs the folder "Table" of the test's folder, and answers with what the packer printed.
    std::string RunPacker() {
        File::Write(At("key"), Format("{0}\n", kKey));
        // Both output streams go to one file, because faults may be printed on either. The names
        // are relative to the folder entered first, and a failing cd also gives a nonzero status.
        const std::string command = Format(
            "cd '{0}' && '{1}' create Table Table.pak --key-file key --checker '{2}' >printed 2>&1", TempFolder(),
            testing_support::SourcePath("tools/pack"), testing_support::BuildPath("bin/content_check"));
        // One string carries the status and the text: a nonzero status puts "failed: " in front,
        // which is what both tests look for.
        const bool succeeded = std::system(command.c_str()) == 0;
        return (succeeded ? "" : "failed: ") + File::ReadText(At("printed"));
    }

    template <class T>
    Ref<T> Packed(std::string_view path) {
        // Opened anew on each call, so it reads the pack that the last RunPacker left. Entries are
        // named from inside Table: "Story.json", not "Table/Story.json".
        const Pack pack = Pack::Open(At("Table.pak"), kKey);
        for (const Pack::Entry& file : pack.Files()) {
            if (file.path == path) return Loader::Load<T>(Make<engine::MemoryStream>(file.Read()));
        }
        // The failure is not fatal, so the function goes on to return null; callers must assert
        // the result before they use it.
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }
};

TEST_F(StoryFilesTest, AuthoredCataloguesArriveWithEveryMemberAndTheDefaults) {
    File::Write(At("Table/Story.json"), R"({
        "infoList": [
            {"ID": 100, "path": "Assets/GameResource/Story/S100.playable", "storyName": "晨雾", "type": "Story2D",
             "subTimeLines": [7]},
            {"ID": 102, "useLight": false}
        ],
        "subInfoList": [{"ID": 7, "mainId": 100}],
        "curMainStoryID": 0
    })");
    // Written with a byte-order mark, as some editors do.
    File::Write(At("Table/StoryBG.json"),
                "\xEF\xBB\xBF"
                R"({"list": [{"ID": 3, "groupName": "Cove", "bgList": [
        {"ID": 1, "positionX": 1.5, "renderQueue": 2, "path": "Texture/Story/Sea",
         "componentList": [{"ID": 9, "componentName": "Gulls", "isSoundComponent": true, "isLoop": true}]},
        {"ID": 2, "scaleY": 2}]}]})");
    // A table that is neither of the two catalogues; the packer must still succeed with it in the
    // folder.
    File::Write(At("Table/Other.json"), "{\"left\": true}");
    ASSERT_THAT(RunPacker(), testing::Not(testing::HasSubstr("failed")));

    Ref<StoryTimeLine> stories = Packed<StoryTimeLine>("Story.json");
    ASSERT_TRUE(stories);
    ASSERT_EQ(stories->infoList->size(), 2u);
    Ref<ZRStoryInfo> first = stories->infoList->at(0);
    EXPECT_EQ(first->path, "Assets/GameResource/Story/S100.playable");
    EXPECT_EQ(first->Name(), "晨雾");
    EXPECT_EQ(first->type, ZRStoryType::Story2D);
    EXPECT_THAT(*first->subTimeLines, testing::ElementsAre(7));
    EXPECT_TRUE(first->useCamera);
    EXPECT_FALSE(stories->infoList->at(1)->useLight);
    // Story 102 gives no storyName, so its name falls back to the id, written as text.
    EXPECT_EQ(stories->infoList->at(1)->Name(), "102");
    // The link is written at both ends: story 100 lists 7 in subTimeLines, and the record with ID
    // 7 names 100 as its mainId.
    EXPECT_EQ(stories->GetSubStoryInfo(100, 7)->ID, 7);
    EXPECT_TRUE(stories->openedList->empty());

    Ref<ZRStoryBGGroupData> backgrounds = Packed<ZRStoryBGGroupData>("StoryBG.json");
    ASSERT_TRUE(backgrounds);
    Ref<ZRStoryBGGroup> cove = backgrounds->GetInfo(3);
    ASSERT_TRUE(cove);
    ASSERT_EQ(cove->bgList->size(), 2u);
    EXPECT_FLOAT_EQ(cove->bgList->at(0)->positionX, 1.5f);
    EXPECT_EQ(cove->bgList->at(0)->renderQueue, 2);
    EXPECT_TRUE(cove->bgList->at(0)->componentList->at(0)->isSoundComponent);
    EXPECT_EQ(cove->bgList->at(0)->componentList->at(0)->Name(), "Gulls");
    // Unnamed, a layer goes by its id.
    EXPECT_EQ(cove->Name(), "Cove");
    EXPECT_EQ(cove->bgList->at(1)->Name(), "2");
    // The second layer sets scaleY alone; scaleX must keep its default of 1 rather than become 0
    // or follow scaleY.
    EXPECT_FLOAT_EQ(cove->bgList->at(1)->scaleX, 1);
    EXPECT_FLOAT_EQ(cove->bgList->at(1)->scaleY, 2);
    EXPECT_FALSE(backgrounds->GetInfo(4));
}

TEST_F(StoryFilesTest, FaultsAreReportedWithTheirPlace) {
    struct Case {
        std::string story;
        std::string reported;
    };
    // Places count list items from 0 but lines and columns from 1. The unfinished text
    // {"infoList": [ is 14 characters long, so its fault lies at column 15, just past the end.
    for (const Case& c : {Case{R"({"infoList": [{"ID": "x"}]})", "Story.json.infoList[0].ID: a whole number"},
                          Case{R"({"infoList": [{"Id": 1}]})", "ZRStoryInfo has no member Id"},
                          Case{R"({"infoList": {}})", "Story.json.infoList: a list is expected"},
                          Case{R"({"infoList": [)", R"("Table/Story.json" cannot be read: line 1, column 15)"},
                          Case{R"([{"ID": 1}])", "Story.json: an object of ZR.Framework.StoryTimeLine"},
                          Case{"", R"("Table/Story.json" cannot be read: line 1, column 1)"}}) {
        SCOPED_TRACE(c.story);
        File::Write(At("Table/Story.json"), c.story);
        // Both parts are needed: a message printed with a zero status would let a broken catalogue
        // through a build.
        EXPECT_THAT(RunPacker(), testing::AllOf(testing::HasSubstr("failed"), testing::HasSubstr(c.reported)));
    }
}

}  // namespace
}  // namespace ZR::Framework

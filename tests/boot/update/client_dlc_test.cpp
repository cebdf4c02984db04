/*
 * Checks how ClientDLC keeps the patch and pack version of each numbered group, both in memory and
 * in a JSON file at a fixed save path. ResetClientDLCPackVersion is given a file and a list, and
 * names the groups whose pack is out of date. LoadClientDLCDict reads the saved record and fills
 * gaps from the record shipped with the application. The setters change the record and write it
 * out. Errors are logged and not thrown, so the tests take them from the log.
 */
#include "boot/update/patcher/client_dlc.h"

#include <gmock/gmock.h>

#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
using testing::HasSubstr, testing::Optional;

class ClientDLCTest : public testing_support::GameFixture {
protected:
    // Writes the shipped record, which lies in the application's folder, apart from the saved one
    // at path.
    static void Package(std::string_view text) {
        File::Write(Format("{0}/texts/ClientDLC.json", engine::DataFolders::Application()), text);
    }
    const std::string path = ClientDLC::clientDLCSavePath();
};

TEST_F(ClientDLCTest, ResetListsNameTheGroupsWhosePackIsOlderOrMissing) {
    File::Write(path, R"({"14":{"patchVersion":"1.2.0","packVersion":"1.2.0"},
                         "12":{"patchVersion":"1.1.0","packVersion":"1.1.0"},
                         "13":{"patchVersion":"1.0.0","packVersion":null}})");
    using Groups = std::set<int32_t>;
    // The list is pairs of group and lowest version. Group 14 has pack 1.2.0, below 1.3.0, and is
    // named. Group 12 has exactly 1.1.0 and is not.
    EXPECT_THAT(ClientDLC::ResetClientDLCPackVersion(path, "14|1.3.0|12|1.1.0"), Optional(Groups{14}));
    // A null pack counts as out of date, so 13 is named, while 15 is not in the file and is passed
    // over. The bad version costs only its own pair: it is logged and the rest of the list still
    // counts.
    EXPECT_THAT(ClientDLC::ResetClientDLCPackVersion(path, "13|1.0.0|15|2.0.0|12|bad"), Optional(Groups{13}));
    EXPECT_TRUE(TakeError("Invalid version: bad"));
    // An odd number of parts leaves a group without a version, and the whole list is refused. No
    // value at all is different from an empty set, which means that nothing needs a reset.
    for (std::string_view malformed : {"14|1.3.0|12", "14"}) {
        EXPECT_EQ(ClientDLC::ResetClientDLCPackVersion(path, malformed), std::nullopt);
        EXPECT_TRUE(TakeError("packresetver format incorrect. "));
    }
    EXPECT_EQ(ClientDLC::ResetClientDLCPackVersion(path, "x|1.0.0"), std::nullopt);
    EXPECT_TRUE(TakeError("packresetver format incorrect. x|1.0.0 error: "));

    // Now 12 has 1.0.9, below 1.1.0, and is named, and 14 is no longer in the file.
    File::Write(path, R"({"12":{"patchVersion":"1.0.9","packVersion":"1.0.9"}})");
    EXPECT_THAT(ClientDLC::ResetClientDLCPackVersion(path, "14|1.3.0|12|1.1.0"), Optional(Groups{12}));
    File::Delete(path);
    // A missing file is logged but gives an empty set, not a refusal.
    EXPECT_THAT(ClientDLC::ResetClientDLCPackVersion(path, "12|1.1.0"), Optional(Groups{}));
    EXPECT_TRUE(TakeError("File not exists."));
}

TEST_F(ClientDLCTest, LoadingFillsGroupsWithoutVersionsFromThePackageAndSavesOnlyThen) {
    Package(
        R"({"1":{"patchVersion":"1.0.0","packVersion":"1.0.0"},"12":{"patchVersion":"1.0.0","packVersion":"1.0.0"}})");
    // Group 12 has neither version and takes both from the package. Group 1 has a patch version,
    // so it is left as it is and its pack version reads as empty, although the package has one.
    File::Write(path, R"({"12":{"patchVersion":null,"packVersion":null},"1":{"patchVersion":"1.0.3"}})");
    ClientDLC::LoadClientDLCDict(path);
    EXPECT_EQ(ClientDLC::GetDLCVersion(12, true), "1.0.0");
    EXPECT_EQ(ClientDLC::GetDLCVersion(1, false), "1.0.3");
    EXPECT_EQ(ClientDLC::GetDLCVersion(1, true), "");
    EXPECT_EQ(ClientDLC::GetDLCVersion(99, false), "");
    EXPECT_THAT(File::ReadText(path), HasSubstr("\"12\": {\n    \"patchVersion\": \"1.0.0\""));

    const int64_t written = File::ModifiedTime(path);
    File::Write(path, R"({"12":{"patchVersion":"1.0.1","packVersion":"1.0.0"},"1":{"patchVersion":"1.0.3"}})");
    const std::string before = File::ReadText(path);
    ClientDLC::LoadClientDLCDict(path);
    // Nothing had to be filled in, so the file must not be written again. A save would show,
    // because it would spread the compact text over indented lines.
    EXPECT_EQ(File::ReadText(path), before);
    static_cast<void>(written);

    // A file that is not a record keeps the one in memory.
    File::Write(path, "[1, 2]");
    ClientDLC::LoadClientDLCDict(path);
    EXPECT_TRUE(TakeError("Load file, error: " + path));
    // 1.0.1 comes from the load before the broken file.
    EXPECT_EQ(ClientDLC::GetDLCVersion(12, false), "1.0.1");
}

TEST_F(ClientDLCTest, SettingAndRemovingVersionsWritesNullForWhatWasNeverSet) {
    // The first flag chooses the pack version, so the patch version of the new group 14 is saved
    // as null. With false, group 3 below gets a patch version and no pack.
    ClientDLC::SetClientDLCInfo(14, "1.2.0", true, true);
    EXPECT_THAT(File::ReadText(path), HasSubstr("\"patchVersion\": null"));
    ClientDLC::SetClientDLCInfo(3, "2.0.0", false, true);
    ClientDLC::RemoveClientDLCInfo(14, true);
    // Group 77 was never set, and removing it must do no harm. Only group 3 is left in the file.
    ClientDLC::RemoveClientDLCInfo(77, true);
    const Ref<ClientDLC::ClientDLCDict> reread = ClientDLC::FromJsonText(File::ReadText(path));
    ASSERT_EQ(reread->size(), 1u);
    EXPECT_EQ(reread->at(3)->patchVersion, "2.0.0");
    EXPECT_EQ(reread->at(3)->packVersion, std::nullopt);
    ClientDLC::ClearClientDLCDict();
    EXPECT_TRUE(ClientDLC::GetClientDLCDict()->empty());
    EXPECT_EQ(ClientDLC::GetDLCVersion(3, false), "");
}

}  // namespace
}  // namespace ZR::Framework

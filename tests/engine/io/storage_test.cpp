/*
 * Checks where the engine keeps its data, and how preferences and secrets survive restarts, damage
 * and failed writes. StorageTest calls the storage classes directly and uses ResetAll as the
 * restart, while RunningPreferencesTest advances frames to see when changes reach the disk. Both
 * look at the files themselves as well as at the values returned, since a value held in memory
 * would not prove that it was saved. The folder in force matters: the default folders follow
 * environment variables, and a folder that was set holds everything itself.
 */
#include <cstdlib>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/io/data_folders.h"
#include "engine/io/folder.h"
#include "engine/io/preferences.h"
#include "engine/io/protected_storage.h"
#include "engine/object/reset.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::HasSubstr, testing::Not;

class StorageTest : public testing_support::CheckedFixture {
protected:
    // The environment belongs to the whole process, so changes made by UseDefaultFolders would
    // otherwise reach later tests. The saved values are still alive here, as members are destroyed
    // after the destructor body.
    ~StorageTest() override {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }

    /// As when no folder is given, but in a home of the test's own.
    void UseDefaultFolders() {
        setenv("XDG_DATA_HOME", (TempFolder() + "/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (TempFolder() + "/config").c_str(), 1);
        DataFolders::SetPersistent("");
    }

    // Read at construction, before a test body can change the environment; both variables have to
    // be set by then.
    const std::string dataHome = std::getenv("XDG_DATA_HOME");
    const std::string configHome = std::getenv("XDG_CONFIG_HOME");
    // Holds for the folder in force at construction; after UseDefaultFolders the preferences live
    // elsewhere.
    const std::string preferencesPath = DataFolders::Settings() + "/preferences.json";
};

TEST_F(StorageTest, FoldersFollowTheConventionUnlessSet) {
    UseDefaultFolders();
    EXPECT_EQ(DataFolders::Persistent(), TempFolder() + "/share/brindlemoor");
    EXPECT_EQ(DataFolders::Settings(), TempFolder() + "/config/brindlemoor");
    // The path is tidied to "/portable", and the settings move to a subfolder of it instead of
    // following XDG_CONFIG_HOME.
    DataFolders::SetPersistent(TempFolder() + "/x/../portable/");
    EXPECT_EQ(DataFolders::Settings(), TempFolder() + "/portable/settings");
    EXPECT_TRUE(Folder::Exists(DataFolders::Persistent()));

    File::Write(DataFolders::Application() + "/texts/Build.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(DataFolders::PackagedText("Build"), "{}");
    EXPECT_EQ(DataFolders::PackagedText("Other"), std::nullopt);
    // This name would lead back to the Build.json that exists, so an empty result shows that it
    // was refused, not that the file was missing.
    EXPECT_EQ(DataFolders::PackagedText("../texts/Build"), std::nullopt);
}

TEST_F(StorageTest, PreferencesKeepTheirTypesAcrossARestart) {
    Preferences::SetInt("count", -3);
    // A whole number is where a float could come back from the file as an int; GetInt below must
    // give its default of 9 instead.
    Preferences::SetFloat("whole", 2);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetInt("name", 1);
    Preferences::SetString("name", "小\n");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    ResetAll();
    EXPECT_EQ(Preferences::GetInt("count"), -3);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "小\n");
    EXPECT_EQ(Preferences::GetInt("whole", 9), 9);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(StorageTest, DamagedPreferencesAreSetAsideEachTime) {
    // The first text breaks off, the second is valid JSON with a string among the ints. One bad
    // entry condemns the file, so even the sound "a" is not taken over. The second copy gets a
    // number because ".damaged" is already taken by the first.
    for (auto [contents, suffix] : {std::pair{"{\"version\":1,\"in", ".damaged"},
                                    std::pair{R"({"version":1,"int":{"a":1,"b":"x"}})", ".damaged2"}}) {
        File::Write(preferencesPath, contents);
        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_TRUE(TakeError(suffix));
        Preferences::SetInt("fresh", 1);
        // Saves "fresh" in place of the damaged file and makes the next round read from disk
        // again.
        ResetAll();
        EXPECT_EQ(File::ReadText(preferencesPath + suffix), contents);
    }
}

TEST_F(StorageTest, FailedSaveIsLoggedAndTriedAgain) {
    Preferences::SetInt("kept", 1);
    // Turns the preferences path into a folder with something in it, which a file cannot replace.
    Folder::Create(preferencesPath + "/in the way");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(TakeError("not saved"));
    Folder::Delete(preferencesPath);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_THAT(File::ReadText(preferencesPath), HasSubstr("kept"));
}

/// Preferences as a running program keeps them, frame by frame.
class RunningPreferencesTest : public testing_support::EngineFixture {
protected:
    // Reads the file past Preferences, so values still waiting in memory do not show; a missing
    // file reads as empty.
    static std::string OnDisk() {
        const std::string path = DataFolders::Settings() + "/preferences.json";
        return File::Exists(path) ? File::ReadText(path) : "";
    }
};

TEST_F(RunningPreferencesTest, AChangeIsOnDiskByTheEndOfItsFrameAndChangesInARowAtMostTwiceASecond) {
    Preferences::SetString("UserID", "wren");
    Step();
    // What a kill would leave: the file as it stands, nothing held back for a clean exit.
    EXPECT_THAT(OnDisk(), HasSubstr("\"wren\""));

    // A slider dragged over many frames: the file follows at most twice a second, and has the last value in the end.
    for (int frame = 0; frame < 16; ++frame) {
        Preferences::SetFloat("BGMVolume", static_cast<float>(frame) / 16);
        Step();
    }
    // The last value is 15 / 16 = 0.9375, exact in binary and so written in just these digits. It
    // still waits, as the previous write was less than half a second ago.
    EXPECT_THAT(OnDisk(), Not(HasSubstr("0.9375")));
    StepSeconds(0.5);
    EXPECT_THAT(OnDisk(), HasSubstr("0.9375"));

    // A value set again unchanged, and a key deleted.
    Preferences::SetString("UserID", "wren");
    Preferences::DeleteKey("BGMVolume");
    StepSeconds(0.5);
    EXPECT_THAT(OnDisk(), Not(HasSubstr("BGMVolume")));
}

TEST_F(RunningPreferencesTest, AWriteThatFailsIsLoggedOnceAndTriedAgainAtTheNextChange) {
    const std::string path = DataFolders::Settings() + "/preferences.json";
    Folder::Create(path + "/in the way");
    Preferences::SetInt("kept", 1);
    StepSeconds(3);
    EXPECT_EQ(TimesLogged("not saved"), 1);
    EXPECT_TRUE(TakeError("not saved"));
    Folder::Delete(path);
    StepSeconds(1);
    // The way is free again, yet a second passes without a new attempt: a failed write waits for
    // the next change, or a lasting fault would fill the log.
    EXPECT_FALSE(File::Exists(path));
    Preferences::SetInt("kept", 2);
    Step();
    EXPECT_THAT(OnDisk(), HasSubstr("\"kept\": 2"));
}

TEST_F(StorageTest, WithoutAKeyringSecretsGoToAnEncryptedOwnerOnlyFile) {
    UseDefaultFolders();
    EXPECT_TRUE(ProtectedStorage::Set("Password", "open sesame"));
    EXPECT_GT(TimesLogged("keyring is not available"), 0);
    EXPECT_TRUE(ProtectedStorage::Set("Token", "\0\xFF"s));
    EXPECT_EQ(ProtectedStorage::Get("Password"), "open sesame");

    const auto files = Folder::Files(TempFolder(), "*", Folder::Depth::All);
    EXPECT_EQ(files.size(), 2u);
    for (const std::string& path : files) {
        struct stat status{};
        stat(path.c_str(), &status);
        // The mask strips the file type and leaves the permissions: read and write for the owner,
        // nothing for others. Even the names of the entries must not be readable.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << path;
        EXPECT_THAT(File::ReadText(path), Not(HasSubstr("Password")));
    }

    EXPECT_TRUE(ProtectedStorage::Remove("Password"));
    EXPECT_EQ(ProtectedStorage::Get("Password"), std::nullopt);
    EXPECT_EQ(ProtectedStorage::Get("Token"), "\0\xFF"s);
}

TEST_F(StorageTest, TamperedSecretsAreSetAside) {
    ProtectedStorage::Set("Password", "one");
    const std::string path = DataFolders::Persistent() + "/secrets.bin";
    Bytes sealed = File::Read(path);
    // One flipped bit must make the whole file invalid rather than yield an altered password. The
    // file is then moved aside, so the next Set can start afresh.
    sealed[25] ^= 1;
    File::Write(path, sealed);
    EXPECT_EQ(ProtectedStorage::Get("Password"), std::nullopt);
    EXPECT_TRUE(TakeError("secrets.bin.damaged"));
    ProtectedStorage::Set("Password", "two");
    EXPECT_EQ(ProtectedStorage::Get("Password"), "two");
    EXPECT_EQ(TimesLogged("keyring"), 0) << "a self-contained folder never asks the keyring";
}

}  // namespace
}  // namespace engine

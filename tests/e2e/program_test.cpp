// The program as a player starts it, from the build and from an install: its options, its folders, and its end.

#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/io/file.h"
#include "engine/os/application.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"
#include "support/game/client_driver.h"

namespace testing_support {
namespace {

using testing::HasSubstr;

class ProgramTest : public CheckedFixture {
protected:
    std::string DataFolder() { return TempFolder() + "/data"; }
    std::string LogFile(std::string_view name) { return TempFolder() + "/" + std::string(name) + ".log"; }
};

TEST_F(ProgramTest, TellsItsOptionsAndVersionAndRefusesAMissingPackage) {
    std::string output;
    EXPECT_EQ(RunProgram({ClientProcess::Program(), "--help"}, &output), 0);
    for (const char* option : {"--package", "--data", "--version"}) EXPECT_THAT(output, HasSubstr(option));
    EXPECT_EQ(RunProgram({ClientProcess::Program(), "--version"}, &output), 0);
    EXPECT_EQ(output, engine::Application::Version() + "\n");
    EXPECT_NE(RunProgram({ClientProcess::Program(), "--package", TempFolder() + "/nowhere"}, &output), 0);
    EXPECT_THAT(output, HasSubstr(TempFolder() + "/nowhere"));
    // Without the option, the package is looked for beside the program, where the build puts none.
    EXPECT_EQ(RunProgram({ClientProcess::Program(), "--data", TempFolder() + "/data"}, &output), 2);
    EXPECT_THAT(output, HasSubstr("give its folder with --package"));
}

TEST_F(ProgramTest, OpensTheUpdateScreenFromItsFoldersAndQuitsWhenAsked) {
    const std::string package = TempFolder() + "/package";
    InstallPackage(BuiltSample(), package);
    ClientProcess client({"--package", package, "--data", DataFolder()}, LogFile("client"));
    ASSERT_TRUE(client.WaitForLog("fileRootPath: " + DataFolder()));
    // The update scene's bundle comes from the package.
    ASSERT_TRUE(client.WaitForLog(package + "/raw/update.dat"));
    EXPECT_EQ(client.Stop(), 0);
}

TEST_F(ProgramTest, KilledWhileStartingItStartsAgainAndNeverWritesToItsPackage) {
    const std::string package = TempFolder() + "/package";
    InstallPackage(BuiltSample(), package);
    const auto installed = FolderDigests(package);
    ASSERT_TRUE(installed.contains("texts/BuildInfo.json"));
    {
        ClientProcess client({"--package", package, "--data", DataFolder()}, LogFile("killed"));
        ASSERT_TRUE(client.WaitForLog("GameEntry created."));
        client.Kill();
    }
    ClientProcess client({"--package", package, "--data", DataFolder()}, LogFile("again"));
    ASSERT_TRUE(client.WaitForLog(package + "/raw/update.dat"));
    EXPECT_EQ(client.Stop(), 0);
    EXPECT_EQ(FolderDigests(package), installed);
}

TEST_F(ProgramTest, WithItsDataFolderFullItStillOpensTheUpdateScreen) {
    if (!SmallDisksCanBeMounted()) GTEST_SKIP() << kNoSmallDisks;
    const std::string package = TempFolder() + "/package";
    InstallPackage(BuiltSample(), package);
    constexpr int64_t kBytes = 4096;
    ClientProcess client({"--package", package, "--data", DataFolder()}, LogFile("full"),
                         OnSmallDisk(DataFolder(), kBytes));
    ASSERT_TRUE(client.WaitForLog(package + "/raw/update.dat"));
    EXPECT_EQ(client.Stop(), 0);
}

TEST_F(ProgramTest, InstalledItFindsThePackageBesideIt) {
    const char* cmake = std::getenv("BRINDLEMOOR_CMAKE");
    const std::string prefix = TempFolder() + "/installed";
    std::string output;
    ASSERT_EQ(RunProgram({cmake ? cmake : "/usr/bin/cmake", "--install", BuildPath("."), "--prefix", prefix}, &output),
              0)
        << output;
    InstallPackage(BuiltSample(), prefix + "/bin/package");

    ClientProcess client({"--data", DataFolder()}, LogFile("installed"), {prefix + "/bin/brindlemoor"});
    ASSERT_TRUE(client.WaitForLog(prefix + "/bin/package/raw/update.dat"));
    EXPECT_EQ(client.Stop(), 0);
}

}  // namespace
}  // namespace testing_support

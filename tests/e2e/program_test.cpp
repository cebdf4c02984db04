// The program as a player starts it, from the build and from an install: its options, its folders, and its end.

#include <cstdlib>
#include <optional>
#include <regex>

#include <gmock/gmock.h>

#include "engine/io/file.h"
#include "engine/object/format.h"
#include "engine/object/strings.h"
#include "engine/os/application.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"
#include "support/game/client_driver.h"
#include "support/game/driven_player.h"
#include "support/game/stand_in_server.h"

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
    // The window's size is no option: the help says where it is chosen, and how.
    for (const char* told : {"preferences.json", "LOCALDATA_RP_BP_RESOLUTION", "SETTING_QUALITY_RESOLUTION"})
        EXPECT_THAT(output, HasSubstr(told));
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

/// The settings file that the sample's guide tells a player to write for a window of their own, as the guide gives it.
std::string GuidesSettingsFile() {
    const std::string guide = engine::File::ReadText(SourcePath("docs/sample.md"));
    std::smatch found;
    if (!std::regex_search(guide, found, std::regex(R"(`(\{"version": 1, "int": \{[^`]*\})`)"))) return "";
    return found[1];
}

TEST_F(ProgramTest, ItsWindowOpensAsThePlayersSettingsChooseItAndNeverLargerThanTheDisplay) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"}) {
        if (!engine::File::Exists(tool))
            GTEST_SKIP() << tool
                         << " is missing: the test needs an X server of its own and a tool that measures "
                            "windows (scripts/setup installs them).";
    }
    ClientProcess xServer({"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1920x1200x24"},
                          TempFolder() + "/x-server.log", {"/usr/bin/Xvfb"});
    ASSERT_TRUE(xServer.WaitForLog([](const std::string& log) { return DisplayNumber(log).has_value(); }));
    const std::string display = "DISPLAY=:" + *DisplayNumber(xServer.Log());
    const std::string package = TempFolder() + "/package";
    InstallPackage(BuiltSample(), package);

    const std::string guides = GuidesSettingsFile();
    ASSERT_FALSE(guides.empty()) << "docs/sample.md gives no settings file for a window";
    const auto chosen = [](int32_t level) {
        return engine::Format(
            R"({{"version": 1, "int": {{"LOCALDATA_RP_BP_RESOLUTION": 1, "SETTING_QUALITY_RESOLUTION": {0}}}, )"
            R"("float": {{}}, "text": {{}}}})",
            level);
    };
    struct Case {
        const char* name;
        std::string settings;
        const char* geometry;
    };
    for (const auto& [name, settings, geometry] : {
             // A first start fills the screen at the display's largest mode.
             Case{"first start", "", "1920x1200"},
             Case{"the guide's file", guides, "1920x1080"},
             Case{"the lowest level", chosen(2), "853x480"},
             // The highest level is taller than this display: the window is as large as the display holds.
             Case{"a level beyond the display", chosen(4), "1920x1080"},
         }) {
        SCOPED_TRACE(name);
        const std::string data = engine::Format("{0}/data-{1}", TempFolder(), std::hash<std::string_view>()(name));
        if (!settings.empty()) engine::File::Write(data + "/settings/preferences.json", settings);
        ClientProcess client({"--package", package, "--data", data}, data + ".log",
                             {"/usr/bin/env", "SDL_VIDEODRIVER=x11", display, ClientProcess::Program()});
        ASSERT_TRUE(client.WaitForLog("GetSafeArea ("));
        std::string output;
        ASSERT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                              "getwindowgeometry"},
                             &output),
                  0)
            << output;
        EXPECT_THAT(output, HasSubstr(engine::Format("Geometry: {0}\n", geometry)));
        // The picture is drawn at the window's size, and the safe area taken in it.
        const std::string size = geometry;
        const std::string width = size.substr(0, size.find('x')), height = size.substr(size.find('x') + 1);
        EXPECT_THAT(client.Log(),
                    HasSubstr(engine::Format("GetSafeArea (x:0, y:0, width:{0}, height:{1})", width, height)));
        EXPECT_EQ(client.Stop(), 0) << client.Log();
    }
}

/// The picture's size and whether it fills the screen, as "1152 x 720 true", in Lua.
constexpr const char* kPicture =
    "(function() local s = engine.Screen local function read(v) if type(v) == 'function' then return v() end "
    "return v end return read(s.Width) .. ' x ' .. read(s.Height) .. ' ' .. tostring(read(s.IsFullScreen)) end)()";

TEST_F(ProgramTest, AWindowThatFilledTheScreenAtItsFirstStartFillsEachShapeThatItIsGivenFromOutside) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"}) {
        if (!engine::File::Exists(tool)) GTEST_SKIP() << tool << " is missing (scripts/setup installs it).";
    }
    ClientProcess xServer({"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1920x1200x24"},
                          TempFolder() + "/x-server.log", {"/usr/bin/Xvfb"});
    ASSERT_TRUE(xServer.WaitForLog([](const std::string& log) { return DisplayNumber(log).has_value(); }));
    const std::string display = "DISPLAY=:" + *DisplayNumber(xServer.Log());
    StandInServer servers(BuiltSample(true).release);
    const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
    InstallPackage(BuiltSample(true), package, servers.WebUrl());
    DrivenPlayer player(package, data, data + ".log", {"/usr/bin/env", "SDL_VIDEODRIVER=x11", display});
    ASSERT_TRUE(player.StartAndLogIn("wren", "moor")) << player.Errors();
    const auto picture = [&] { return player.Ask(engine::Format("return {0}", kPicture)); };
    // No window was chosen: the screen is filled, and the picture drawn at the standard level in its shape.
    EXPECT_EQ(picture(), "1152 x 720 true");

    struct Shape {
        const char *width, *height, *picture;
    };
    // Another program gives the window each shape: it keeps the size that it was given, and the picture takes its
    // shape at the standard level's height or the window's, whichever is lower, as in a window chosen at that level.
    for (const auto& [width, height, shown] :
         {Shape{"1000", "1000", "720 x 720 false"}, Shape{"1600", "600", "1600 x 600 false"},
          Shape{"720", "1280", "405 x 720 false"}}) {
        SCOPED_TRACE(engine::Format("{0} x {1}", width, height));
        std::string output;
        ASSERT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                              "windowsize", "--sync", "%1", width, height},
                             &output),
                  0)
            << output;
        EXPECT_TRUE(player.Until(engine::Format("{0} == '{1}'", kPicture, shown))) << picture();
        ASSERT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                              "getwindowgeometry"},
                             &output),
                  0)
            << output;
        EXPECT_THAT(output, HasSubstr(engine::Format("Geometry: {0}x{1}\n", width, height)));
    }
    EXPECT_THAT(player.Process().Log(), HasSubstr("The full-screen window was given 1000 x 1000 from outside"));

    // A script that asks for a window of a size, as a settings screen does, gets one; and the whole screen again.
    const auto geometry = [&] {
        std::string output;
        EXPECT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                              "getwindowgeometry"},
                             &output),
                  0);
        return output;
    };
    player.Ask("QVClient.LuaInterface.CommonInterface.SetResolution(1280, 720, false) return true");
    EXPECT_TRUE(player.Until(engine::Format("{0} == '1280 x 720 false'", kPicture))) << picture();
    EXPECT_THAT(geometry(), HasSubstr("Geometry: 1280x720\n"));
    // Dragged to the display's lower right and then made larger there, it grows back onto the display, whole.
    std::string moved;
    ASSERT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                          "windowmove", "--sync", "%1", "600", "400"},
                         &moved),
              0)
        << moved;
    EXPECT_THAT(geometry(), HasSubstr("Position: 600,400"));
    player.Ask("QVClient.LuaInterface.CommonInterface.SetResolution(1920, 1080, false) return true");
    EXPECT_TRUE(player.Until(engine::Format("{0} == '1920 x 1080 false'", kPicture))) << picture();
    const std::string grown = geometry();
    EXPECT_THAT(grown, HasSubstr("Geometry: 1920x1080\n"));
    std::smatch at;
    ASSERT_TRUE(std::regex_search(grown, at, std::regex(R"(Position: (-?\d+),(-?\d+))"))) << grown;
    const int32_t x = engine::Strings::ParseInt32(at[1].str()).value_or(-1);
    const int32_t y = engine::Strings::ParseInt32(at[2].str()).value_or(-1);
    EXPECT_TRUE(x >= 0 && x + 1920 <= 1920 && y >= 0 && y + 1080 <= 1200)
        << "the window hangs off the display: " << grown;
    player.Ask("QVClient.LuaInterface.CommonInterface.SetResolution(1920, 1200, true) return true");
    EXPECT_TRUE(player.Until(engine::Format("{0} == '1152 x 720 true'", kPicture))) << picture();
    EXPECT_THAT(geometry(), HasSubstr("Geometry: 1920x1200\n"));
}

}  // namespace
}  // namespace testing_support

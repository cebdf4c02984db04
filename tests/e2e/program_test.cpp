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
#include "support/engine/wait_until.h"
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
    for (const char* told : {"preferences.json", "LOCALDATA_RP_BP_RESOLUTION", "SETTING_QUALITY_RESOLUTION",
                             "stops the drag at 720 x 405"})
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

/// The window's size as the X server has it, as "1280x720".
std::string WindowGeometry(const std::string& display) {
    std::string output;
    if (RunProgram(
            {"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$", "getwindowgeometry"},
            &output) != 0)
        return "none: " + output;
    std::smatch found;
    return std::regex_search(output, found, std::regex(R"(Geometry: (\d+x\d+))")) ? found[1].str() : output;
}

TEST_F(ProgramTest, AWindowManagerStopsADragOfTheWindowAtTheLeastSizeAtWhichItsTextsAreLegible) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xprop", "/usr/bin/openbox"}) {
        if (!engine::File::Exists(tool))
            GTEST_SKIP() << tool
                         << " is missing: the test needs an X server of its own, a window manager and tools that "
                            "measure and resize windows (scripts/setup installs them).";
    }
    // A screen large enough for the tallest window tried.
    ClientProcess xServer({"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "3840x2160x24"},
                          TempFolder() + "/x-server.log", {"/usr/bin/Xvfb"});
    ASSERT_TRUE(xServer.WaitForLog([](const std::string& log) { return DisplayNumber(log).has_value(); }));
    const std::string display = "DISPLAY=:" + *DisplayNumber(xServer.Log());
    ClientProcess windowManager({}, TempFolder() + "/window-manager.log",
                                {"/usr/bin/env", display, "/usr/bin/openbox"});
    // The window manager names itself on the root window once it manages the screen, which a busy machine may put
    // off for a while: the looks are counted, and last a minute at least.
    std::string managing;
    const Patience starting(200);
    int looked = 0;
    for (; starting.Lasts(looked) && managing.find("window id") == std::string::npos; ++looked) {
        if (looked) RunProgram({"/bin/sleep", "0.05"});
        RunProgram({"/usr/bin/env", display, "/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &managing);
    }
    ASSERT_THAT(managing, HasSubstr("window id"))
        << "the window manager did not start: the root window was looked at " << looked << " times in "
        << starting.Seconds() << " s; its log: " << windowManager.Log();
    const std::string package = TempFolder() + "/package";
    InstallPackage(BuiltSample(), package);
    engine::File::Write(DataFolder() + "/settings/preferences.json",
                        R"({"version": 1, "int": {"LOCALDATA_RP_BP_RESOLUTION": 1, "SETTING_QUALITY_RESOLUTION": 1}, )"
                        R"("float": {}, "text": {}})");
    ClientProcess client({"--package", package, "--data", DataFolder()}, LogFile("client"),
                         {"/usr/bin/env", "SDL_VIDEODRIVER=x11", display, ClientProcess::Program()});
    ASSERT_TRUE(client.WaitForLog("GetSafeArea ("));
    EXPECT_THAT(client.Log(), HasSubstr("The window may be dragged down to 720 x 405"));
    std::string hints;
    ASSERT_EQ(
        RunProgram({"/usr/bin/env", display, "/usr/bin/xprop", "-name", "Brindlemoor", "WM_NORMAL_HINTS"}, &hints), 0)
        << hints;
    EXPECT_THAT(hints, HasSubstr("minimum size: 720 by 405"));

    // Asked for each size from outside, as a drag of the window's corner asks: the window manager holds the window
    // to the least size, and lets it take any shape above it, the tallest and the widest too.
    struct Case {
        const char *width, *height, *geometry;
    };
    for (const auto& [width, height, geometry] :
         {Case{"480", "360", "720x405"}, Case{"720", "1280", "720x1280"}, Case{"600", "1000", "720x1000"},
          Case{"3840", "1080", "3840x1080"}, Case{"1280", "300", "1280x405"}}) {
        SCOPED_TRACE(engine::Format("{0} x {1}", width, height));
        const std::string before = WindowGeometry(display);
        std::string output;
        ASSERT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                              "windowsize", "%1", width, height},
                             &output),
                  0)
            << output;
        // The window manager answers in its own time: the size is read until it has changed, as many times and for
        // as long as a busy machine may need.
        std::string now = before;
        const Patience answering(200);
        int reads = 0;
        for (; answering.Lasts(reads) && now == before; ++reads) {
            RunProgram({"/bin/sleep", "0.05"});
            now = WindowGeometry(display);
        }
        EXPECT_EQ(now, geometry) << "the window stood at " << before << "; its size was read " << reads << " times in "
                                 << answering.Seconds() << " s";
    }
    EXPECT_EQ(client.Stop(), 0) << client.Log();
}

TEST_F(ProgramTest, AWindowOpenedSmallerThanTheLeastSizeOnASmallDisplayKeepsItsSizeAndIsHeldToIt) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"}) {
        if (!engine::File::Exists(tool)) GTEST_SKIP() << tool << " is missing (scripts/setup installs it).";
    }
    ClientProcess xServer({"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"},
                          TempFolder() + "/x-server.log", {"/usr/bin/Xvfb"});
    ASSERT_TRUE(xServer.WaitForLog([](const std::string& log) { return DisplayNumber(log).has_value(); }));
    const std::string display = "DISPLAY=:" + *DisplayNumber(xServer.Log());
    const std::string package = TempFolder() + "/package";
    InstallPackage(BuiltSample(), package);
    engine::File::Write(DataFolder() + "/settings/preferences.json",
                        R"({"version": 1, "int": {"LOCALDATA_RP_BP_RESOLUTION": 1, "SETTING_QUALITY_RESOLUTION": 1}, )"
                        R"("float": {}, "text": {}})");
    ClientProcess client({"--package", package, "--data", DataFolder()}, LogFile("client"),
                         {"/usr/bin/env", "SDL_VIDEODRIVER=x11", display, ClientProcess::Program()});
    ASSERT_TRUE(client.WaitForLog("GetSafeArea ("));
    // The 1280 x 720 window asked for opens as large as the display holds, in its shape, and no larger.
    EXPECT_EQ(WindowGeometry(display), "640x360");
    EXPECT_THAT(client.Log(), HasSubstr("The window may be dragged down to 640 x 360"));
    EXPECT_EQ(client.Stop(), 0) << client.Log();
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

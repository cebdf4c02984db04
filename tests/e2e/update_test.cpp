// The start-up updater against the stand-in web server, as a player meets it: what it says when the server is away or
// closed or the disk is full, that its OK tries again, that broken or hostile downloads never start the game, and that
// a client killed anywhere in an update, or started a second time, ends with exactly the new version's files.

#include <optional>
#include <string_view>
#include <utility>

#include <gmock/gmock.h>

#include "binding/lua_vm.h"
#include "boot/update/updater/game_updater.h"
#include "engine/io/file.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "lua/qv_lua_manager.h"
#include "support/engine/checked_fixture.h"
#include "support/game/client_driver.h"

namespace testing_support {
namespace {

using ZR::Framework::GameUpdater;
using Stage = GameUpdater::UpdateStage;
using Error = GameUpdater::UpdateError;

class UpdateTest : public ClientFixture {
protected:
    void StepUntilStage(const engine::Ref<GameUpdater>& updater, Stage stage) {
        StepStillUntil([&] { return updater->CurStage() == stage; });
    }

    static bool BoxIsShown(const engine::Ref<GameUpdater>& updater) { return updater->m_Confirm->IsActive(); }
};

TEST_F(UpdateTest, WithoutItsWebServerTheUpdaterSaysSoAndItsOkTriesAgain) {
    Servers().Order("web_down");
    const engine::Ref<GameUpdater> updater = StartUpdater();
    ASSERT_TRUE(updater);
    StepUntilStage(updater, Stage::UpdateFailed);
    EXPECT_EQ(updater->ErrorCode(), Error::LoadServerInfoError);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Couldn't connect to server")));
    EXPECT_TRUE(BoxIsShown(updater));
    Step();
    Screenshot("no-web-server");

    Servers().Order("web_up");
    Mouse().Click(updater->m_OkBtn);
    StepStillUntil([&] {
        const Stage stage = updater->CurStage();
        return stage >= Stage::LoadingPatchList && stage != Stage::UpdateFailed;
    });
    EXPECT_EQ(updater->ErrorCode(), Error::NoError);
    EXPECT_FALSE(BoxIsShown(updater));
    // The start-up steps posted while the server was away are lost, each with its own line; so is a log upload that
    // a slow start let begin before the server came back.
    for (const std::string& error : TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("PostData error"), testing::HasSubstr("Upload error")));
    }
}

TEST_F(UpdateTest, AWebServerThatServesNoUpdateYetSaysTheGameIsNotReadyRatherThanTheNetwork) {
    // Up, and with no server info for this client: every attempt of the run is answered "not found".
    Servers().Order("web_fail", R"({"path": "/r/0.1.0/ver", "status": 404, "count": 3})");
    const engine::Ref<GameUpdater> updater = StartUpdater();
    ASSERT_TRUE(updater);
    StepUntilStage(updater, Stage::UpdateFailed);
    EXPECT_EQ(updater->ErrorCode(), Error::LoadServerInfoError);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("404")));
    EXPECT_TRUE(BoxIsShown(updater));
    EXPECT_EQ(updater->m_ContentText->Text(), "游戏服务器尚未就绪，请稍后再试。(5)");
    Step();
    Screenshot("no-update-served");

    // Once it serves one, OK tries again and the update goes on.
    Mouse().Click(updater->m_OkBtn);
    StepStillUntil([&] {
        const Stage stage = updater->CurStage();
        return stage >= Stage::LoadingPatchList && stage != Stage::UpdateFailed;
    });
    EXPECT_EQ(updater->ErrorCode(), Error::NoError);
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << error;
}

/// The updater's box in a window of each shape that desktops have, from 9:16 through a square to 32:9.
class UpdateBoxTest : public ClientFixture, public testing::WithParamInterface<std::pair<int32_t, int32_t>> {
protected:
    UpdateBoxTest() : ClientFixture(GetParam().first, GetParam().second) {}

    /// Where the object's rectangle is seen on the screen.
    static engine::Rect Shown(const engine::Ref<engine::SceneObject>& object) {
        engine::Canvas::UpdateAll();
        const auto rect = engine::Cast<engine::UiTransform>(object->GetTransform());
        const engine::Ref<engine::Canvas> canvas = engine::Canvas::Around(object);
        const engine::Ref<engine::Camera> camera = canvas ? canvas->EventCamera() : engine::Camera::Main();
        std::optional<engine::Rect> shown;
        const engine::Rect local = rect->GetRect();
        for (const engine::Vec2 corner :
             {local.Min(), engine::Vec2(local.x, local.YMax()), engine::Vec2(local.XMax(), local.y), local.Max()}) {
            const engine::Vec2 point =
                engine::UiTransform::WorldToScreen(rect->LocalToWorldPoint(engine::Vec3(corner)), camera);
            shown = shown ? engine::Rect::FromMinMax(engine::Vec2::Min(shown->Min(), point),
                                                     engine::Vec2::Max(shown->Max(), point))
                          : engine::Rect(point, engine::Vec2::Zero());
        }
        return *shown;
    }
};

TEST_P(UpdateBoxTest, TheBoxLeavesTheStatusLineTheBarAndTheVersionInSightAndStaysInsideTheWindow) {
    // The box that asks to download the update, while the status line tells of the version check.
    const engine::Ref<GameUpdater> updater = StartUpdater();
    ASSERT_TRUE(updater);
    StepStillUntil([&] { return updater->m_Confirm->IsActive(); });
    Step(2);
    const engine::Rect window(0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    const engine::Rect box = Shown(updater->m_OkBtn->GetSceneObject()->Parent());
    EXPECT_FALSE(updater->m_Tips->Text().empty()) << "the status line says nothing";
    for (const auto& [what, object] : {std::pair("the box", updater->m_OkBtn->GetSceneObject()->Parent()),
                                       std::pair("the status line", updater->m_Tips->GetSceneObject()),
                                       std::pair("the bar", updater->m_Slider->GetSceneObject()),
                                       std::pair("the version", updater->m_VersionText->GetSceneObject())}) {
        SCOPED_TRACE(what);
        const engine::Rect shown = Shown(object);
        EXPECT_TRUE(shown.x >= window.x - 1 && shown.y >= window.y - 1 && shown.XMax() <= window.XMax() + 1 &&
                    shown.YMax() <= window.YMax() + 1)
            << shown.ToString() << " is not inside the window " << window.ToString();
        if (std::string_view(what) != "the box") {
            EXPECT_FALSE(shown.Overlaps(box)) << "the box " << box.ToString() << " covers " << shown.ToString();
        }
    }
    Screenshot(engine::Format("update-box-{0}x{1}", GetParam().first, GetParam().second));
    // Answered, the update runs to its end.
    Mouse().Click(updater->m_OkBtn);
    StepStillUntil([&] { return !updater || updater->CurStage() >= Stage::PreloadingResources; });
}

INSTANTIATE_TEST_SUITE_P(Windows, UpdateBoxTest,
                         testing::Values(std::pair(720, 1280), std::pair(1000, 1000), std::pair(1024, 768),
                                         std::pair(1280, 720), std::pair(2000, 1000), std::pair(2100, 900),
                                         std::pair(2560, 1080), std::pair(3840, 1080)),
                         [](const testing::TestParamInfo<std::pair<int32_t, int32_t>>& info) {
                             return engine::Format("{0}x{1}", info.param.first, info.param.second);
                         });

TEST_F(UpdateTest, AClosedServerShowsItsMaintenanceNoticeAndStartsNothing) {
    Servers().Order("web_state", R"({"state": "maintain1"})");
    const engine::Ref<GameUpdater> updater = StartUpdater();
    ASSERT_TRUE(updater);
    StepUntilStage(updater, Stage::UpdateFailed);
    EXPECT_EQ(updater->ErrorCode(), Error::ServerMaintain);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("server maintain1")));
    EXPECT_TRUE(BoxIsShown(updater));
    EXPECT_THAT(updater->m_ContentText->Text(), testing::EndsWith("(21)"));
    Step();
    Screenshot("maintenance");
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

class UpdateProcessTest : public CheckedFixture {};

TEST_F(UpdateProcessTest, AFullDiskStopsTheExtractionWithTheUpdatersMessage) {
    if (!SmallDisksCanBeMounted()) GTEST_SKIP() << kNoSmallDisks;
    StandInServer servers(BuiltSample(true).release);
    const std::string package = TempFolder() + "/package", data = TempFolder() + "/data";
    InstallPackage(BuiltSample(true), package, servers.WebUrl());
    constexpr int64_t kBytes = 64 * 1024;
    ClientProcess client({"--package", package, "--data", data}, TempFolder() + "/client.log",
                         OnSmallDisk(data, kBytes));
    ASSERT_TRUE(client.WaitForLog("SetCurStage: UpdateFailed"));
    EXPECT_THAT(client.Log(), testing::HasSubstr("No space left on device"));
    EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("SetCurStage: LoadingServerInfo")));
    EXPECT_EQ(client.Stop(), 0);
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

class ChildUpdateTest : public CheckedFixture {
protected:
    /// The package, installed to name the servers' web server.
    std::string Package() {
        const std::string package = TempFolder() + "/package";
        if (!engine::File::Exists(package)) InstallPackage(BuiltSample(true), package, servers.WebUrl());
        return package;
    }

    /// Starts the client on the data folder and lets it run to the hand-over, or kills it once it logs `killAt`. It
    /// agrees to every download that it asks for.
    void Run(const std::string& data, const std::string& killAt = "") {
        ClientProcess client({"--package", Package(), "--data", data}, data + ".log", {ClientProcess::DrivenProgram()});
        const std::string until = killAt.empty() ? "SetCurStage: StartingGame" : killAt;
        int agreed = 0;
        const auto reached = [&](const std::string& log) { return log.find(until) != std::string::npos; };
        const auto asked = [&](const std::string& log) {
            return Count(log, "SetCurStage: PatchConfirming") > agreed && Count(log, "Clicked ") == agreed;
        };
        for (;;) {
            ASSERT_TRUE(client.WaitForLog([&](const std::string& log) { return reached(log) || asked(log); }));
            if (reached(client.Log())) break;
            client.Order("click Updater/Confirm/Panel/Ok");
            ++agreed;
            ASSERT_LT(agreed, 10) << client.Log();
        }
        if (!killAt.empty()) return client.Kill();
        EXPECT_EQ(client.Stop(), 0);
        downloadsAgreedTo += agreed;
    }

    static int Count(std::string_view text, std::string_view part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    static std::string Log(const std::string& data) { return engine::File::ReadText(data + ".log"); }

    int downloadsAgreedTo = 0;

    StandInServer servers{BuiltSample(true).release};
};

TEST_F(ChildUpdateTest, ASecondStartDownloadsNothingAndKeepsTheDataFolder) {
    const std::string data = TempFolder() + "/data";
    // A sound start, through the update's question and the download to the game's own input, tells of no fault.
    const auto expectASoundLog = [&] {
        EXPECT_THAT(Log(data), testing::Not(testing::HasSubstr("warning: ")));
        EXPECT_THAT(Log(data), testing::Not(testing::HasSubstr("error: ")));
    };
    Run(data);
    expectASoundLog();
    EXPECT_EQ(downloadsAgreedTo, 1);
    const auto installed = FolderDigests(data + "/dat");
    const size_t downloads = servers.Order("web_requests", R"({"path": "/android"})").Items().size();
    EXPECT_GT(downloads, 1u);

    Run(data);
    expectASoundLog();
    EXPECT_EQ(downloadsAgreedTo, 1);
    EXPECT_EQ(servers.Order("web_requests", R"({"path": "/android"})").Items().size(), downloads);
    EXPECT_EQ(FolderDigests(data + "/dat"), installed);
}

TEST_F(ChildUpdateTest, KilledAnywhereInTheUpdateTheNextStartEndsWithTheNewVersionsFiles) {
    // Some of the moments are told only by the detailed log, which the server info switches on.
    servers.Order("web_info", R"({"ENABLE_GAMELOGGER": "1"})");
    const std::string reference = TempFolder() + "/reference";
    Run(reference);
    const auto updated = FolderDigests(reference + "/dat");
    for (const char* point :
         {"needExtract", "Pak/Message.pak", "Pak/Mendo.pak", "SetCurStage: LoadingServerInfo", "WebRequest Range",
          "WriteFile", "SetCurStage: PatchConfirming", "Clicked ", "SetCurStage: LoadingPatchedFiles", "EndWrite md5",
          "OnPatchDownloadFinish", "SetCurStage: PreloadingResources"}) {
        SCOPED_TRACE(point);
        const std::string data = TempFolder() + "/killed-" + std::to_string(std::hash<std::string_view>()(point));
        Run(data, point);
        Run(data);
        EXPECT_EQ(FolderDigests(data + "/dat"), updated);
    }
}

TEST_F(ChildUpdateTest, CutOffBodiesAndIgnoredRangesStillEndWithTheNewVersionsFiles) {
    const std::string reference = TempFolder() + "/reference";
    Run(reference);
    const auto updated = FolderDigests(reference + "/dat");

    servers.Order("web_cut", R"({"path": "/android/", "after": 100, "count": 3})");
    servers.Order("web_ignore_range");
    const std::string data = TempFolder() + "/data";
    Run(data);
    EXPECT_EQ(FolderDigests(data + "/dat"), updated);
}

TEST_F(ChildUpdateTest, AZipThatDoesNotMatchItsDigestOrEscapesItsFolderNeverStartsTheGame) {
    struct Case {
        const char* name;
        const char* order;
        const char* logged;
    };
    for (auto [name, order, logged] : {
             Case{"wrong digest", R"({"name": "p12_1.0.1.zip", "hex": "504b0304", "relist": false})", "md5 mismatch"},
             Case{"escaping entry", R"({"name": "p12_1.0.1.zip", "entries": {"../../outside.txt": "x"}})",
                  "leads out of the folder"},
         }) {
        SCOPED_TRACE(name);
        servers.Order("web_reset");
        servers.Order("web_replace", order);
        const std::string data = TempFolder() + "/" + std::to_string(std::hash<std::string_view>()(name));
        Run(data, "SetCurStage: UpdateFailed");
        EXPECT_THAT(Log(data), testing::HasSubstr(logged));
        EXPECT_THAT(Log(data), testing::Not(testing::HasSubstr("SetCurStage: StartingGame")));
        EXPECT_FALSE(engine::File::Exists(TempFolder() + "/outside.txt"));
        EXPECT_FALSE(engine::File::Exists(data + "/outside.txt"));
    }
}

/// The screens at which a window is closed: what the log says once the screen shows, and whether the update's question
/// is agreed to on the way.
struct ClosedAt {
    const char* screen;
    const char* reached;
    bool agree;
};
constexpr ClosedAt kScreensClosedAt[] = {
    {"the update's question", "SetCurStage: PatchConfirming", false},
    {"the download", "SetCurStage: LoadingPatchedFiles", true},
    {"the game's start", "SetCurStage: StartingGame", true},
};

TEST_F(ChildUpdateTest, AWindowClosedAsAWindowManagerClosesItEndsTheProgramCleanlyAtEveryScreen) {
    for (auto [screen, reached, agree] : kScreensClosedAt) {
        SCOPED_TRACE(screen);
        const std::string data = TempFolder() + "/" + std::to_string(std::hash<std::string_view>()(screen));
        ClientProcess client({"--package", Package(), "--data", data}, data + ".log", {ClientProcess::DrivenProgram()});
        if (agree) {
            ASSERT_TRUE(client.WaitForLog("SetCurStage: PatchConfirming"));
            client.Order("click Updater/Confirm/Panel/Ok");
        }
        ASSERT_TRUE(client.WaitForLog(reached));
        client.Order("close");
        EXPECT_EQ(client.Wait(), 0) << client.Log();
        EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("Sanitizer")));
        EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("runtime error")));
        // Left at its question, the update has lost nothing, and its log tells of no fault.
        if (!agree) EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("error: ")));
    }
}

TEST_F(ChildUpdateTest, AWindowDestroyedByAnotherProgramEndsTheProgramAsAClosedOneAtEveryScreen) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/openbox"}) {
        if (!engine::File::Exists(tool))
            GTEST_SKIP() << tool
                         << " is missing: the test needs an X server of its own, a window manager and a tool "
                            "that destroys windows (scripts/setup installs them).";
    }
    // An X server of its own, on the first free display, which it names in place of its other output.
    ClientProcess xServer({"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"},
                          TempFolder() + "/x-server.log", {"/usr/bin/Xvfb"});
    ASSERT_TRUE(xServer.WaitForLog([](const std::string& log) { return DisplayNumber(log).has_value(); }));
    const std::string display = "DISPLAY=:" + *DisplayNumber(xServer.Log());

    // Bare, a window is the program's own; under a window manager, it is framed by one, which also hears it go.
    for (const bool managed : {false, true}) {
        std::optional<ClientProcess> windowManager;
        if (managed)
            windowManager.emplace(std::vector<std::string>{}, TempFolder() + "/window-manager.log",
                                  std::vector<std::string>{"/usr/bin/env", display, "/usr/bin/openbox"});
        for (auto [screen, reached, agree] : kScreensClosedAt) {
            SCOPED_TRACE(engine::Format("{0}, {1}", screen, managed ? "under a window manager" : "bare"));
            const std::string data =
                engine::Format("{0}/destroyed-{1}-{2}", TempFolder(), managed, std::hash<std::string_view>()(screen));
            ClientProcess client({"--package", Package(), "--data", data}, data + ".log",
                                 {"/usr/bin/env", "SDL_VIDEODRIVER=x11", display, ClientProcess::DrivenProgram()});
            if (agree) {
                ASSERT_TRUE(client.WaitForLog("SetCurStage: PatchConfirming"));
                client.Order("click Updater/Confirm/Panel/Ok");
            }
            ASSERT_TRUE(client.WaitForLog(reached));
            // As a task manager or a script does it: the window is destroyed, with no request to the program.
            std::string output;
            ASSERT_EQ(RunProgram({"/usr/bin/env", display, "/usr/bin/xdotool", "search", "--name", "^Brindlemoor$",
                                  "windowclose"},
                                 &output),
                      0)
                << output;
            EXPECT_EQ(client.Wait(), 0) << client.Log();
            EXPECT_THAT(client.Log(), testing::HasSubstr("The window was destroyed from outside"));
            EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("X Error of failed request")));
            EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("Sanitizer")));
            EXPECT_THAT(client.Log(), testing::Not(testing::HasSubstr("runtime error")));
        }
    }
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

class SignedScriptTest : public UpdateTest {
protected:
    /// The scripts ask the web server for the patch, as a script of the game would; answers with their callback's code.
    int32_t LoadLuaPatch(const std::string& name) {
        Vm()->Run(engine::Format(
            "patchCode = nil QVClient.LuaInterface.CommonInterface.LoadLuaPatch('{0}', function(code) patchCode = code "
            "end)",
            name));
        StepStillUntil([] { return Lua<bool>("return patchCode ~= nil"); });
        return Lua<int32_t>("return patchCode");
    }
};

TEST_F(SignedScriptTest, TheScriptsRunOnlyALuaPatchThatTheGamesKeySigns) {
    Servers().Order("web_script", R"({"name": "fix", "source": "patched = 'signed'"})");
    Servers().Order("web_script", R"({"name": "tampered", "source": "patched = 'tampered'", "tampered": true})");
    Servers().Order("web_script", R"({"name": "unsigned", "source": "patched = 'unsigned'", "signed": false})");
    ASSERT_NO_FATAL_FAILURE(StartToTheLoginProcedure());
    TakeErrors();

    for (const char* name : {"tampered", "unsigned"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadLuaPatch(name), -3);
        EXPECT_TRUE(TakeError("the script's signature does not verify"));
        EXPECT_TRUE(Lua<bool>("return patched == nil"));
    }
    EXPECT_EQ(LoadLuaPatch("fix"), 0);
    EXPECT_EQ(Lua<std::string>("return patched"), "signed");
    TakeErrors();
}

}  // namespace
}  // namespace testing_support

// The whole client, driven as a player would drive it, against the sample and its stand-in servers.
//
//   TEST_F(ClientFixture, OpensTheUpdateScreen) {          // in this process, on stepped clocks
//       Servers().Order("web_state", R"({"state": "maintain1"})");  // the game and web servers, on loopback
//       StartClient();
//       ASSERT_TRUE(StepUntilScene("AutoUpdating"));
//       Mouse().Click(engine::SceneObject::Find("Updater/Ok"));
//       Screenshot("update");                               // build/<preset>/pictures/e2e-update.png
//   }
//
//   ClientProcess client({"--data", data}, data + ".log");   // the program itself, as a child process
//   client.WaitForLog("GameEntry started.");
//   client.Kill();
//
// The servers work in real time: wait for them with `StepStillUntil`, or hold an answer back with their order "delay"
// until the order "release", which steps the server as the frames step the client. A `StepUntil` lasts, by the clock,
// at least as long as its frames do in the game (up to a minute), so that it waits for them as a player would.

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "binding/lua_vm.h"
#include "engine/codec/json.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "support/engine/pointer_driver.h"
#include "support/engine/render_fixture.h"
#include "support/game/stand_in_server.h"

namespace ZR::Framework {
class GameUpdater;
}

namespace testing_support {

/// The sample as its build makes it, once for the whole test program.
struct SampleBuild {
    /// The client's package folder, as an install leaves it.
    std::string package;
    /// The data folder of the packaged version, which the web server's update starts from.
    std::string data;
    /// The update laid out for the web server; empty unless it was asked for.
    std::string release;
};

/// Builds the sample on first use. With `withRelease`, the build also lays out the update. Where the environment
/// variable names a folder, the sample is taken as built there, with its update in release/, and is only read.
const SampleBuild& BuiltSample(bool withRelease = false);
inline constexpr const char* kBuiltSampleVariable = "BRINDLEMOOR_BUILT_SAMPLE";

/// Copies the sample's package to the folder; with a web server's address, the package's build record names it.
void InstallPackage(const SampleBuild& sample, const std::string& folder, const std::string& webServer = "");

/// The client in this process, started as the program starts it, drawing off screen.
class ClientFixture : public RenderFixture {
protected:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 360;
    /// The length of the client's frames: some 30 a second, as many a phone draws. What a player sees takes the
    /// game's time, and so the same number of seconds at any rate; half the frames of the engine tests' rate cost half
    /// the drawing.
    static constexpr double kClientFrameTime = 1 / 32.0;

    /// With drawing off, cameras still cull, sort and count their draw calls, but nothing reaches the device.
    explicit ClientFixture(Drawing drawing = Drawing::On);
    /// In a window of another size, as a player's may be.
    ClientFixture(int32_t width, int32_t height);

    /// Started on first use, handing out the sample's update.
    StandInServer& Servers();
    /// Starts them handing out this release in place of the sample's update; call it before `Servers` and
    /// `StartClient`.
    StandInServer& ServeRelease(const std::string& release);

    /// Installs the package in this test's application folder, naming the servers' web server if they run (the sample
    /// is then built with its update), and opens the first scene, as the program does. The client appears in the next
    /// frame.
    void StartClient();

    /// Steps frames until that scene is the active one.
    [[nodiscard]] testing::AssertionResult StepUntilScene(std::string_view name, int maxFrames = 1000);

    /// Starts the client against the servers, and steps until its updater runs; none if it does not.
    engine::Ref<ZR::Framework::GameUpdater> StartUpdater();
    /// Starts the client and runs its update, agreeing to the download, until it has handed over to the preloading.
    /// With a language, the player picks it during the update, which the sample shows only in its own language.
    void RunTheUpdate(std::string_view language = "");
    /// Runs the update, then steps until the scripts are in their login procedure.
    void StartToTheLoginProcedure();

    /// The game's script VM; none before the scripts boot.
    static engine::Ref<binding::LuaVm> Vm();
    /// Runs Lua text in it, and answers with its first result.
    template <class T>
    static T Lua(const std::string& code) {
        return Vm()->Run(code).at(0).As<T>();
    }
    static void Lua(const std::string& code) { Vm()->Run(code); }

    static std::string ActiveScene();

    static PointerDriver Mouse() { return PointerDriver::Mouse(); }
    static PointerDriver Finger() { return PointerDriver::Finger(); }
    /// Presses the key in one frame and lets it go in the next.
    void PressKey(engine::Key key);

    /// Writes the latest frame to build/<preset>/pictures/e2e-<name>.png and answers with it.
    static engine::Bitmap Screenshot(std::string_view name);

private:
    std::optional<StandInServer> servers;
};

/// The program itself in a child process, drawing off screen, with its output in a file. It is killed with this object.
class ClientProcess {
public:
    /// The program's path in this build.
    static std::string Program();
    /// The client started as the program starts it, which also takes a player's input from `Order`
    /// (tests/support/client/driven_client.cpp).
    static std::string DrivenProgram();

    /// How its output reaches the log file.
    enum class Output {
        /// It writes the file itself.
        Direct,
        /// Through a pipe that this process copies to the file: a limit on the size of the files that the program may
        /// write then leaves its log whole.
        Piped,
    };

    /// Starts the program with these arguments; its output goes to `logFile`. `program` is the command line before the
    /// arguments.
    ClientProcess(std::vector<std::string> arguments, std::string logFile,
                  std::vector<std::string> program = {Program()}, Output output = Output::Direct);
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;
    ~ClientProcess();

    /// An order for the driven client, such as "click Updater/Confirm/Panel/Ok"; the program itself ignores it.
    void Order(std::string_view line);

    /// Waits until its output holds the text; fails if the program ends first, or once it no longer comes on
    /// (`ProgramProgress`).
    [[nodiscard]] testing::AssertionResult WaitForLog(std::string_view text);
    /// Waits until the condition holds for all it has written so far; fails as the other.
    [[nodiscard]] testing::AssertionResult WaitForLog(const std::function<bool(const std::string& log)>& condition);
    /// All it has written so far.
    std::string Log() const;
    /// The length of all it has written so far.
    size_t LogSize() const;
    /// Its process id, by which a wait judges how far it comes (`ProgramProgress`).
    int Id() const { return process; }

    /// Ends it at once, as a crash or a pulled plug would.
    void Kill();
    /// Asks it to quit, as closing its window does, and answers with its exit code.
    int Stop();
    /// Stops it where it stands, its sockets open, as a program that hangs; `Thaw` lets it go on.
    void Freeze();
    void Thaw();
    /// Waits for it to end by itself; answers with its exit code, or -1 after a minute, when it is killed.
    int Wait();

    bool IsRunning();

private:
    int Reap(int options);

    int process = 0;
    int input = -1;
    std::optional<int> exitCode;
    std::string logFile;
    std::thread copier;
};

/// The command line that runs the program with the folder on a disk of its own that holds only so many bytes, as a full
/// disk would: a file system in memory, in a mount namespace of its own, which needs no rights.
std::vector<std::string> OnSmallDisk(const std::string& folder, int64_t bytes,
                                     std::string program = ClientProcess::Program());

/// Whether this machine lets a test mount a small disk (some containers and chroots refuse user namespaces). A test
/// that cannot have one skips: `if (!SmallDisksCanBeMounted()) GTEST_SKIP() << kNoSmallDisks;`.
bool SmallDisksCanBeMounted();
inline constexpr const char* kNoSmallDisks = "This machine refuses the user namespace that a small disk is mounted in.";

/// Each file below the folder, by its path from there with "/", and its MD5 in upper-case hex: what a test compares
/// to tell that a folder holds exactly one version's files.
std::map<std::string, std::string> FolderDigests(const std::string& folder);

/// Runs a program to its end and answers with its exit code; its output, both streams, goes to `output`.
int RunProgram(const std::vector<std::string>& command, std::string* output = nullptr);

/// The display number that an X server started with "-displayfd 1" writes as its first line of output, once it has.
std::optional<std::string> DisplayNumber(const std::string& output);

}  // namespace testing_support

/*
 * Drives the game client for tests in two ways: inside the test program, by a fixture that steps
 * the frames itself, and as a child program that is followed through its log, its signals and a
 * pipe for orders. Both can start from a sample package, which is built on first use or taken from
 * a shared folder. A child's end is recorded in one place, Reap, and the other methods go by the
 * exit code stored there, so no signal is sent to a process id that has been given back. Waits for
 * a child last as long as it makes progress, not for a fixed time.
 */
#include "support/game/client_driver.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "assets/qv_asset_mgr.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/first_scene.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/input/input_feed.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/io/preferences.h"
#include "engine/object/error.h"
#include "engine/object/scope_exit.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "lua/qv_lua_manager.h"
#include "support/engine/project_paths.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace testing_support {

namespace fs = std::filesystem;
using engine::Json;

namespace {

/// The child runs in real time of its own, and neither its log file nor its end tells anyone when it comes: a wait for
/// it looks again after a pause.
void PauseForTheChild() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

/// Removed when the test program ends; the process id keeps two runs of it apart.
struct SampleFolder {
    SampleFolder() : path(BuildPath(engine::Format("e2e/sample-{0}", getpid()))) {}
    ~SampleFolder() {
        // The folder goes while the program is ending, where an exception from a destructor would
        // abort it, so a failed removal is passed over.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

void BuildInto(SampleBuild& sample, const std::string& folder, bool withRelease) {
    sample.package = folder + "/package";
    sample.data = folder + "/data";
    // The cache prefix keeps Python's compiled files out of the source folder.
    std::vector<std::string> command = {"/usr/bin/python3",
                                        "-X",
                                        "pycache_prefix=" + BuildPath("pycache"),
                                        SourcePath("sample/build"),
                                        sample.package,
                                        sample.data,
                                        "--generated",
                                        BuildPath("generated")};
    if (withRelease) {
        sample.release = folder + "/release";
        command.insert(command.end(), {"--release", sample.release});
    }
    std::string output;
    if (RunProgram(command, &output) != 0) throw engine::Error("The sample could not be built: " + output);
}

/// The package's build record with another web server.
void NameWebServer(const std::string& package, const std::string& webServer) {
    const std::string path = package + "/texts/BuildInfo.json";
    Json record = Json::Parse(engine::File::ReadText(path));
    record.Set("WebServer", Json(webServer));
    engine::File::Write(path, record.ToString());
}

// The pointers lead into the given strings, which must stay alive and unchanged while the result
// is used. The null at the end is how the started program's argument and environment lists are
// terminated.
std::vector<char*> Arguments(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

/// The child's environment: this one's, drawing off screen and without a sound server.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> variables;
    // Inherited values of the two variables are dropped before the new ones are added; with a name
    // listed twice it would be open which value the child sees.
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        if (!text.starts_with("SDL_VIDEODRIVER=") && !text.starts_with("ALSOFT_DRIVERS=")) variables.emplace_back(text);
    }
    variables.emplace_back("SDL_VIDEODRIVER=offscreen");
    variables.emplace_back("ALSOFT_DRIVERS=null");
    return variables;
}

/// `input`, if given, becomes the program's standard input, and `output`, if given, its output in place of the file.
int Spawn(std::vector<std::string> command, const std::string& outputFile, int input = -1, int output = -1) {
    std::vector<std::string> environment = ChildEnvironment();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    // File actions run in the order in which they were added, so standard output already leads to
    // its target here and errors follow it there.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The child keeps only its three standard streams. An inherited copy of a pipe's writing end
    // would keep the reader from ever seeing the end of the data.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    int process = 0;
    // posix_spawn does not search PATH, so the command must begin with the program's path. It
    // returns the error number instead of setting errno.
    const int failure = posix_spawn(&process, command.at(0).c_str(), &actions, nullptr, Arguments(command).data(),
                                    Arguments(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw engine::Error("Cannot start " + command.at(0));
    return process;
}

/// Copies all that comes through the pipe to the file, until the last writer closes it.
void CopyToFile(int pipe, const std::string& file) {
    // Takes over the pipe and closes it at the end. If the file cannot be opened, the pipe is
    // still emptied, so that the child does not block on a full one; a failed write ends the
    // copying.
    const int target = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[4096];
    for (ssize_t read = 0; (read = ::read(pipe, buffer, sizeof buffer)) != 0;) {
        // A read that a signal broke off is tried again; a result of 0 means that no writer is
        // left, and ends the loop.
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) break;
        if (target >= 0 && write(target, buffer, static_cast<size_t>(read)) != read) break;
    }
    if (target >= 0) close(target);
    close(pipe);
}

// Follows the shell's convention: exit(3) gives 3, an end by SIGKILL (9) gives 137 and one by
// SIGTERM (15) gives 143.
int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

const SampleBuild& BuiltSample(bool withRelease) {
    // The two variants are kept apart for the life of the program, so a test that needs no release
    // does not pay for building one, and later calls get the same sample back.
    static SampleFolder folder;
    static std::optional<SampleBuild> plain, released;
    std::optional<SampleBuild>& sample = withRelease ? released : plain;
    if (sample) return *sample;
    // Under CTest the sample is built once, with its update, before the programs that share it start.
    if (const char* shared = std::getenv(kBuiltSampleVariable); shared && *shared) {
        // The shared folder must hold all three parts even when no release is asked for, since it
        // serves both variants. It lies outside the folder that is removed at the end, so other
        // programs can go on using it.
        const std::string built = shared;
        if (!fs::is_directory(built + "/package") || !fs::is_directory(built + "/data") ||
            !fs::is_directory(built + "/release"))
            throw engine::Error(
                engine::Format("{0} names {1}, which holds no built sample", kBuiltSampleVariable, built));
        return sample.emplace(built + "/package", built + "/data", withRelease ? built + "/release" : "");
    }
    BuildInto(sample.emplace(), folder.path + (withRelease ? "/released" : "/plain"), withRelease);
    return *sample;
}

void InstallPackage(const SampleBuild& sample, const std::string& folder, const std::string& webServer) {
    fs::create_directories(folder);
    fs::copy(sample.package, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Only the installed copy is changed; the sample itself is shared by the tests that follow.
    if (!webServer.empty()) NameWebServer(folder, webServer);
}

ClientFixture::ClientFixture(Drawing drawing) : RenderFixture(kWidth, kHeight, drawing) {
    SetFrameTime(kClientFrameTime);
    WaitOnPeers();
    StartGameServices();
}

ClientFixture::ClientFixture(int32_t width, int32_t height) : RenderFixture(width, height, Drawing::On) {
    SetFrameTime(kClientFrameTime);
    WaitOnPeers();
    StartGameServices();
}

StandInServer& ClientFixture::Servers() {
    // The servers start on first use, with the release of the built sample. Whether they exist
    // also decides which package StartClient installs.
    if (!servers) servers.emplace(BuiltSample(true).release);
    return *servers;
}

StandInServer& ClientFixture::ServeRelease(const std::string& release) {
    // The release is fixed when the servers start, so another one has to be given before anything
    // calls Servers().
    if (servers) throw engine::Error("The servers already run");
    return servers.emplace(release);
}

void ClientFixture::StartClient() {
    // Servers have to be started before this call. Without them the plain sample is installed and
    // the web server in its build record stays as it was built.
    InstallPackage(BuiltSample(servers.has_value()), engine::DataFolders::Application(),
                   servers ? servers->WebUrl() : "");
    // As a player who has chosen to play in a window: a first start would fill the screen, whose size no test's
    // window can change.
    if (!engine::Preferences::HasKey(ZR::GameLocalDataManager::LOCALDATA_RP_BP_RESOLUTION))
        engine::Preferences::SetInt(ZR::GameLocalDataManager::LOCALDATA_RP_BP_RESOLUTION, 1);
    ZR::OpenFirstScene();
}

testing::AssertionResult ClientFixture::StepUntilScene(std::string_view name, int maxFrames) {
    testing::AssertionResult reached = StepUntil([&] { return ActiveScene() == name; }, maxFrames);
    if (!reached) reached << "; the active scene is \"" << ActiveScene() << '"';
    return reached;
}

engine::Ref<ZR::Framework::GameUpdater> ClientFixture::StartUpdater() {
    // Called for its effect: with the servers running, StartClient installs the sample that has a
    // release and points it at them.
    Servers();
    StartClient();
    EXPECT_TRUE(StepUntilScene("AutoUpdating", 10));
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Find("Updater");
    // The result is null when the scene has no updater, so callers have to check it.
    return object ? object->GetComponent<ZR::Framework::GameUpdater>() : nullptr;
}

void ClientFixture::RunTheUpdate(std::string_view language) {
    using ZR::Framework::GameUpdater;
    using Stage = GameUpdater::UpdateStage;
    const engine::Ref<GameUpdater> updater = StartUpdater();
    ASSERT_TRUE(updater);
    // The language is set as soon as the updater is found, before any more frames are stepped.
    if (!language.empty()) QVClient::QVAssetMgr::Ins()->SetI18nTag(std::string(language));
    // Stages are compared by their order, so the wait also ends when the updater has gone past the
    // confirmation. The exact check that follows tells this from an updater that is waiting for
    // its button.
    StepStillUntil([&] { return updater->CurStage() >= Stage::PatchConfirming; });
    ASSERT_EQ(updater->CurStage(), Stage::PatchConfirming) << updater->GetErrorStr();
    Mouse().Click(updater->m_OkBtn);
    StepStillUntil([&] { return updater->CurStage() >= Stage::PreloadingResources; });
    ASSERT_NE(updater->CurStage(), Stage::UpdateFailed) << updater->GetErrorStr();
}

void ClientFixture::StartToTheLoginProcedure() {
    // A fatal assertion leaves only the function that it stands in, so a failure of the update has
    // to be passed on here. The condition below asks for Vm() and for Procedure before it reads
    // the current one, and so is merely false until both exist.
    ASSERT_NO_FATAL_FAILURE(RunTheUpdate());
    // The title card and the hand-over take game time.
    ASSERT_TRUE(
        StepUntil([] { return Vm() && Lua<bool>("return Procedure ~= nil and Procedure.current == 'Login'"); }, 2000));
}

engine::Ref<binding::LuaVm> ClientFixture::Vm() {
    return QVClient::QVLuaManager::Ins()->LuaEnv();
}

std::string ClientFixture::ActiveScene() {
    return engine::Scenes::Active()->Name();
}

void ClientFixture::PressKey(engine::Key key) {
    engine::InputFeed::SetKey(key, true);
    // A frame has to pass while the key is down, or the game would never see it pressed; the
    // second step lets it see the release.
    Step();
    engine::InputFeed::SetKey(key, false);
    Step();
}

engine::Bitmap ClientFixture::Screenshot(std::string_view name) {
    engine::Bitmap picture = ScreenPixels();
    engine::File::Write(BuildPath(engine::Format("pictures/e2e-{0}.png", name)), picture.EncodePng());
    return picture;
}

std::string ClientProcess::Program() {
    return BuildPath("bin/brindlemoor");
}

std::string ClientProcess::DrivenProgram() {
    return BuildPath("bin/driven_client");
}

ClientProcess::ClientProcess(std::vector<std::string> arguments, std::string logFile, std::vector<std::string> program,
                             Output output)
    : logFile(std::move(logFile)) {
    // The program may be several words, as OnSmallDisk gives them; they go in front, so the
    // caller's arguments become the last ones.
    arguments.insert(arguments.begin(), program.begin(), program.end());
    // An order to a program that has just ended fails instead of ending this one.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw engine::Error("Cannot make a pipe");
    // Only the child may hold the reading end once this constructor is left. Then a write to a
    // client that has ended fails, which is how Order notices it.
    const engine::ScopeExit closeChildsEnd([&] { close(ends[0]); });
    input = ends[1];
    int outputs[2] = {-1, -1};
    if (output == Output::Piped && pipe2(outputs, O_CLOEXEC) != 0) {
        close(input);
        throw engine::Error("Cannot make a pipe");
    }
    // The copier sees the end of the output only when every writing end is closed, this program's
    // own included. Without a pipe the value is still -1 and there is nothing to close.
    const engine::ScopeExit closeOutputsEnd([&] {
        if (outputs[1] >= 0) close(outputs[1]);
    });
    try {
        process = Spawn(std::move(arguments), this->logFile, ends[0], outputs[1]);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the ends that
        // were to be kept are closed by hand.
        close(input);
        if (outputs[0] >= 0) close(outputs[0]);
        throw;
    }
    if (outputs[0] >= 0) copier = std::thread(CopyToFile, outputs[0], this->logFile);
}

ClientProcess::~ClientProcess() {
    // The child has to be gone before the copier is joined, since the copier reads until the last
    // writer closes the pipe; joining first could wait forever.
    if (!exitCode) Kill();
    close(input);
    if (copier.joinable()) copier.join();
}

void ClientProcess::Order(std::string_view line) {
    const std::string text = std::string(line) + '\n';
    // An order must go out in a single write; one that is only partly taken counts as failed too.
    if (write(input, text.data(), text.size()) != std::ssize(text)) throw engine::Error("The client takes no orders");
}

testing::AssertionResult ClientProcess::WaitForLog(std::string_view text) {
    testing::AssertionResult logged =
        WaitForLog([&](const std::string& log) { return log.find(text) != std::string::npos; });
    if (!logged) logged << "\nIt never logged \"" << text << '"';
    return logged;
}

testing::AssertionResult ClientProcess::WaitForLog(const std::function<bool(const std::string& log)>& condition) {
    // What the program writes and the time that it runs are how far it has come: a busy machine slows it, and the wait
    // lasts as long as it goes on, up to a far bound.
    ProgramProgress progress(process);
    // The condition is tried before the process is looked at, so a program that logged what was
    // awaited and then ended still counts as a success.
    for (std::string log = Log(); !condition(log); log = Log()) {
        // IsRunning stores the exit code when it finds that the program has ended, which makes it
        // available to the message.
        if (!IsRunning()) return testing::AssertionFailure() << "The program ended with " << *exitCode << ":\n" << log;
        if (!progress.Lasts(log.size()))
            return testing::AssertionFailure() << "It came no further, " << progress.Account() << ":\n" << log;
        PauseForTheChild();
    }
    return testing::AssertionSuccess();
}

size_t ClientProcess::LogSize() const {
    std::error_code error;
    const auto size = fs::file_size(logFile, error);
    // A log that does not exist yet counts as empty, as it does in Log().
    return error ? 0 : static_cast<size_t>(size);
}

std::string ClientProcess::Log() const {
    return engine::File::Exists(logFile) ? engine::File::ReadText(logFile) : "";
}

void ClientProcess::Kill() {
    if (exitCode) return;
    kill(process, SIGKILL);
    // This waits until the kill has taken effect and stores the exit code. SIGKILL also ends a
    // frozen program, so no thaw is needed first.
    Reap(0);
}

void ClientProcess::Freeze() {
    // A stopped child has not ended, and waitpid is not asked to report stops, so IsRunning stays
    // true while it is frozen.
    if (!exitCode) kill(process, SIGSTOP);
}

void ClientProcess::Thaw() {
    if (!exitCode) kill(process, SIGCONT);
}

int ClientProcess::Stop() {
    // SIGTERM asks the program to end, and one that does not handle it gives 143. A frozen program
    // acts on it only after Thaw.
    if (!exitCode) kill(process, SIGTERM);
    return Wait();
}

int ClientProcess::Wait() {
    // A program that is ending may still write and work for a while, more slowly on a busy machine.
    ProgramProgress progress(process);
    while (IsRunning()) {
        const std::string log = Log();
        if (!progress.Lasts(log.size())) {
            ADD_FAILURE() << "The program did not end, " << progress.Account() << ":\n" << log;
            Kill();
            // No real exit code is negative, so -1 tells the caller that the program had to be
            // killed.
            return -1;
        }
        PauseForTheChild();
    }
    return *exitCode;
}

bool ClientProcess::IsRunning() {
    // This is more than a query: the first call after the program's end reaps it and stores its
    // exit code. Later calls stop at that code and do not ask the system again.
    return !exitCode && Reap(WNOHANG) == 0;
}

int ClientProcess::Reap(int options) {
    int status = 0;
    // With WNOHANG this returns 0 while the child runs; with 0 it blocks until the end. A child
    // can be reaped only once, and its process id may then go to another program, so callers check
    // the exit code first.
    const int reaped = waitpid(process, &status, options);
    if (reaped == process) exitCode = ExitCodeOf(status);
    return reaped;
}

// Gives the words that go in front of a client's arguments to run it with a disk of that size
// mounted on the folder. In the shell's script "$0" is the folder and "$@" the program with
// whatever is appended after it. The exec puts the program in the shell's place under the same
// process id, so signals reach the client itself; if the mount fails, the program is not started.
std::vector<std::string> OnSmallDisk(const std::string& folder, int64_t bytes, std::string program) {
    fs::create_directories(folder);
    // The mount's owner maps to this user, so the files that the program leaves are this user's; they go with the
    // namespace.
    return {"/usr/bin/unshare",
            "--user",
            "--map-root-user",
            "--mount",
            "/bin/sh",
            "-c",
            engine::Format(R"(mount -t tmpfs -o size={0} tmpfs "$0" && exec "$@")", bytes),
            folder,
            std::move(program)};
}

bool SmallDisksCanBeMounted() {
    // Tries the same kind of mount once and keeps the answer for the whole run. The mount is made
    // in a namespace of its own, so the real /tmp stays as it is.
    static const bool can = RunProgram({"/usr/bin/unshare", "--user", "--map-root-user", "--mount", "/bin/sh", "-c",
                                        "mount -t tmpfs -o size=4096 tmpfs /tmp"},
                                       nullptr) == 0;
    return can;
}

std::map<std::string, std::string> FolderDigests(const std::string& folder) {
    std::map<std::string, std::string> digests;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // The keys are paths relative to the folder, so two folders in different places can be
        // compared directly. Empty folders leave no trace in the result.
        digests[fs::relative(entry.path(), folder).generic_string()] =
            engine::Hex::EncodeUpper(engine::Md5::OfFile(entry.path().string()));
    }
    return digests;
}

int RunProgram(const std::vector<std::string>& command, std::string* output) {
    // One file name per test program is enough, as the call returns only after the command has
    // ended and the file is removed.
    const std::string file = BuildPath(engine::Format("e2e/output-{0}.txt", getpid()));
    fs::create_directories(fs::path(file).parent_path());
    const int process = Spawn(command, file);
    int status = 0;
    waitpid(process, &status, 0);
    // The output is read after the program's end, so it is complete, and it holds the error
    // messages as well.
    if (output) *output = engine::File::ReadText(file);
    fs::remove(file);
    return ExitCodeOf(status);
}

std::optional<std::string> DisplayNumber(const std::string& output) {
    // The server may warn before it gives its number, as when another test's display stands where it looked first.
    size_t start = 0;
    // Only lines closed by a line break are looked at, so a number that is still being written is
    // not taken too early: "warning\n9" gives nothing yet, and "warning\n99\n" gives "99".
    for (size_t end = output.find('\n'); end != std::string::npos; start = end + 1, end = output.find('\n', start)) {
        const std::string line = output.substr(start, end - start);
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return line;
    }
    return std::nullopt;
}

}  // namespace testing_support

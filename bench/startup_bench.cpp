// A warm start of the client, the whole program in a process of its own with its data folder filled by an earlier
// start and nothing left to download, from the moment the process is started until its login screen shows (the login
// window up, the loading window gone), against a bare SDL program that opens the same window and draws one frame
// (bench/startup_bare_window.cpp). They run in turns on the same display, several times each, and the medians count.
// With DISPLAY unset the bench draws on an Xvfb of its own, and says so.
//
// The client is asked through its orders (tests/support/client/driven_client.cpp) whether the screen shows, again and
// again, which costs it a frame's wait at most; it runs against the sample's stand-in servers on loopback.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/child_program.h"
#include "bench/support/figures.h"
#include "engine/object/format.h"
#include "support/engine/project_paths.h"
#include "support/game/client_driver.h"

namespace {

namespace fs = std::filesystem;
using bench::ChildProgram;
using bench::Deadline;
using bench::SteadyClock;

const int kRuns = bench::Sized(7, 1);
constexpr double kMostTimesTheBareWindow = 3;
constexpr double kPatienceSeconds = 60;
/// The sound device is the system's null one, for both.
const std::vector<std::string> kChildEnvironment = {"SDL_VIDEODRIVER=", "ALSOFT_DRIVERS=null"};

constexpr const char* kLoginShown =
    "return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil";

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

/// Seconds from its start until the bare program has shown its frame.
std::optional<double> TimeTheBareWindow() {
    const SteadyClock::time_point start = SteadyClock::now();
    ChildProgram bare({testing_support::BuildPath("bin/bench_startup_window")}, kChildEnvironment);
    for (std::optional<std::string> line; (line = bare.ReadLine(Deadline(kPatienceSeconds)));) {
        if (*line == "drawn") {
            const double seconds = SecondsSince(start);
            bare.Stop();
            return seconds;
        }
        std::printf("startup: the bare window says %s\n", line->c_str());
    }
    return std::nullopt;
}

/// A started client, asked through its orders.
class Client {
public:
    Client(const std::string& package, const std::string& data)
        : program({testing_support::ClientProcess::DrivenProgram(), "--package", package, "--data", data},
                  kChildEnvironment) {}

    /// Waits for the login screen, agreeing to the downloads that the update asks for on the way: answers how many it
    /// agreed to, or none if the screen never showed.
    std::optional<int> WaitForTheLoginScreen() {
        int agreed = 0;
        const SteadyClock::time_point deadline = Deadline(kPatienceSeconds);
        for (int question = 1;; ++question) {
            const std::string mark = engine::Format("Lua answer {0}: ", question);
            if (!program.Send(engine::Format("lua {0} {1}", question, kLoginShown))) return std::nullopt;
            for (;;) {
                const std::optional<std::string> line = program.ReadLine(deadline);
                if (!line) {
                    std::printf("startup: the client gave no answer\n");
                    return std::nullopt;
                }
                if (line->find("SetCurStage: PreloadingResources") != std::string::npos)
                    preloadAsked = SteadyClock::now();
                if (line->find("serverTag: ") != std::string::npos) preloadBegun = SteadyClock::now();
                if (line->find("SetCurStage: PatchConfirming") != std::string::npos) {
                    program.Send("click Updater/Confirm/Panel/Ok");
                    ++agreed;
                }
                const size_t at = line->find(mark);
                if (at == std::string::npos) continue;
                if (line->substr(at + mark.size()) == "true") return agreed;
                break;
            }
        }
    }

    int Stop() { return program.Stop(); }

    /// How long the preload waited for the update screen's title card to end, which the content's clip decides.
    double TitleCardSeconds() const { return std::chrono::duration<double>(preloadBegun - preloadAsked).count(); }

private:
    ChildProgram program;
    SteadyClock::time_point preloadAsked, preloadBegun;
};

/// Seconds from its start until a warm client shows its login screen; none if it did not, or was not warm. Also notes
/// how long of that the title card took.
std::optional<double> TimeAWarmStart(const std::string& package, const std::string& data, double& titleCard) {
    const SteadyClock::time_point start = SteadyClock::now();
    Client client(package, data);
    const std::optional<int> agreed = client.WaitForTheLoginScreen();
    const double seconds = SecondsSince(start);
    titleCard = client.TitleCardSeconds();
    client.Stop();
    if (agreed && *agreed > 0) std::printf("startup: a warm start asked to download\n");
    if (!agreed || *agreed > 0) return std::nullopt;
    return seconds;
}

int Measure() {
    const bench::Display display;
    if (display.Started())
        std::printf("startup: DISPLAY is unset: the windows open on Xvfb %s, started for this\n",
                    display.Name().c_str());
    const testing_support::SampleBuild& sample = testing_support::BuiltSample(true);
    testing_support::StandInServer servers(sample.release);
    const std::string folder = testing_support::BuildPath(engine::Format("bench/startup-{0}", getpid()));
    const std::string package = folder + "/package", data = folder + "/data";
    testing_support::InstallPackage(sample, package, servers.WebUrl());
    struct RemoveFolder {
        std::string path;
        ~RemoveFolder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removeFolder{folder};

    // The first start downloads the update and fills the data folder.
    {
        Client cold(package, data);
        const std::optional<int> agreed = cold.WaitForTheLoginScreen();
        cold.Stop();
        if (!agreed) {
            std::printf("startup: the first start never reached the login screen\n");
            return EXIT_FAILURE;
        }
    }

    std::vector<double> client, bare, titleCard;
    for (int run = 0; run < kRuns; ++run) {
        double title = 0;
        const std::optional<double> warm = TimeAWarmStart(package, data, title);
        titleCard.push_back(title);
        const std::optional<double> window = TimeTheBareWindow();
        if (!warm || !window) {
            std::printf("startup: run %d failed\n", run + 1);
            return EXIT_FAILURE;
        }
        client.push_back(*warm);
        bare.push_back(*window);
    }
    std::printf(
        "startup: medians of %d runs: a warm start to the login screen %.0f ms, a bare window's first frame "
        "%.0f ms\n",
        kRuns, Median(client) * 1000, Median(bare) * 1000);
    std::printf("startup: of the warm start, the preload waited %.0f ms for the update screen's title card to end\n",
                Median(titleCard) * 1000);
    bench::Report("startup: a warm start to the login screen / a bare SDL window's first frame",
                  Median(client) / Median(bare), kMostTimesTheBareWindow);
    return bench::Finish();
}

}  // namespace

int main() {
    try {
        return Measure();
    } catch (const std::exception& error) {
        std::printf("startup: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

// The client on a still home screen, logged in to the sample's stand-in servers on loopback as the end-to-end tests
// are. First in this process, drawing off screen, its frames paced to the wall clock: the host's allocations (operator
// new on the main thread) in each frame that sends, receives and logs nothing. The client logs every message that it
// sends, and a message that a frame takes from the socket is a packet of the network layer until a later frame handles
// it: a frame that logs nothing, and in which the packets alive stay as they were, has sent and received nothing.
// Where such a frame allocates, the first
// allocations of the first few are printed with their call stacks (addr2line turns the offsets into lines).
//
// Then the program itself in a process of its own, in a window on the same display as the startup benchmark's (an
// Xvfb of its own when DISPLAY is unset), logged in through its orders: the process's CPU time over a stretch of still
// home screen, as a share of one core, and that of its main thread alone. Without a graphics card the drawing is done
// by the CPU, on the driver's threads, which the whole process's share includes.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <execinfo.h>
#include <unistd.h>

#include "bench/support/child_program.h"
#include "bench/support/figures.h"
#include "core/app/zr_root.h"
#include "engine/object/live_objects.h"
#include "engine/object/log.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

/// The frames watched in this process, some nineteen seconds of them (two in a short run).
const int32_t kFrames = bench::Sized(1200, 120);
/// The home screen's own comings and goings settle first.
const double kSettleSeconds = bench::Sized(3.0, 1.0);
/// The stretch over which the child's CPU time is taken.
const double kIdleSeconds = bench::Sized(10.0, 2.0);
/// How many seconds of game time the frames in this process may run in one second of the wall clock. A short run goes
/// faster: a server's answer then still has a quarter of the client's waits of 10 s of game time.
const double kGameTimePerSecond = bench::Sized(1.0, 4.0);
/// A share of one core that is well below it: the client sleeps between frames.
constexpr double kMostShareOfACore = 0.5;
constexpr double kMostShareOfACoreOnTheMainThread = 0.1;

/// Messages logged on any thread.
class LogCount final : public engine::LogListener {
public:
    LogCount() { engine::Log::AddListener(*this); }
    LogCount(const LogCount&) = delete;
    LogCount& operator=(const LogCount&) = delete;
    ~LogCount() { engine::Log::RemoveListener(*this); }

    void OnLogMessage(engine::LogType, std::string_view, std::string_view) override { ++count; }
    size_t Count() const { return count; }

private:
    std::atomic<size_t> count = 0;
};

/// The call stacks of the first allocations of a frame, kept without allocating.
struct Traces {
    static constexpr int kKept = 4, kDepth = 24;
    std::array<std::array<void*, kDepth>, kKept> frames{};
    std::array<int, kKept> depths{};
    std::array<size_t, kKept> sizes{};
    int kept = 0;
};
Traces traces;

void Trace(size_t size) {
    if (traces.kept == Traces::kKept) return;
    traces.sizes.at(traces.kept) = size;
    traces.depths.at(traces.kept) = backtrace(traces.frames.at(traces.kept).data(), Traces::kDepth);
    ++traces.kept;
}

void PrintTraces() {
    for (int at = 0; at < traces.kept; ++at) {
        std::printf("idle: an allocation of %zu bytes:\n", traces.sizes.at(at));
        std::fflush(stdout);
        backtrace_symbols_fd(traces.frames.at(at).data(), traces.depths.at(at), STDOUT_FILENO);
    }
}

/// The CPU seconds of a process, or of one of its threads, from /proc.
double CpuSeconds(const std::string& statFile) {
    std::ifstream file(statFile);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // After the name: state is field 3, user time 14 and system time 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class IdleBench : public BattleDriver {
protected:
    IdleBench() : BattleDriver(Drawing::On) {
        engine::LiveObjects::StartCounting();
        // The servers answer in real time, and the client's heartbeat keeps game time: the frames keep pace.
        engine::Frame::Add(engine::FramePhase::Input, [this] { KeepPace(); });
    }

    void KeepPace() {
        const auto due = paceStart + std::chrono::duration<double>((engine::Clock::PreciseUnscaledTime() - gameStart) /
                                                                   kGameTimePerSecond);
        if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
    }

    /// The sample's program in a child, through its orders.
    class Child {
    public:
        Child(const std::string& package, const std::string& data)
            : program({ClientProcess::DrivenProgram(), "--package", package, "--data", data},
                      {"SDL_VIDEODRIVER=", "ALSOFT_DRIVERS=null"}) {}

        /// Asks until the Lua text answers true, agreeing on the way to the downloads that the update asks for.
        testing::AssertionResult Until(std::string_view code) {
            const bench::SteadyClock::time_point deadline = bench::Deadline(60);
            for (std::string answer;;) {
                const std::string mark = engine::Format("Lua answer {0}: ", ++questions);
                if (!program.Send(engine::Format("lua {0} {1}", questions, code)))
                    return testing::AssertionFailure() << "the child takes no orders";
                for (answer.clear(); answer.empty();) {
                    const std::optional<std::string> line = program.ReadLine(deadline);
                    if (!line)
                        return testing::AssertionFailure() << "the child still answers " << answer << " to " << code;
                    if (line->find("SetCurStage: PatchConfirming") != std::string::npos)
                        program.Send("click Updater/Confirm/Panel/Ok");
                    if (const size_t at = line->find(mark); at != std::string::npos)
                        answer = line->substr(at + mark.size());
                }
                if (answer == "true") return testing::AssertionSuccess();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }

        void Order(std::string_view line) { program.Send(line); }
        /// Reads what it writes for so long.
        void Drain(double seconds) {
            const bench::SteadyClock::time_point deadline = bench::Deadline(seconds);
            while (bench::SteadyClock::now() < deadline) program.ReadLine(deadline);
        }
        int Id() const { return program.Id(); }
        int Stop() { return program.Stop(); }

    private:
        bench::ChildProgram program;
        int32_t questions = 0;
    };

    std::chrono::steady_clock::time_point paceStart = std::chrono::steady_clock::now();
    double gameStart = engine::Clock::PreciseUnscaledTime();
};

TEST_F(IdleBench, StillHomeScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    StepSeconds(kSettleSeconds);
    // Warms the stack walker, which loads a library on its first use.
    std::array<void*, 1> warm{};
    backtrace(warm.data(), 1);

    const LogCount logged;
    const auto packets = [] {
        return engine::LiveObjects::Count(engine::TypeOf<TesselNetwork::NetPacket>()) +
               engine::LiveObjects::Count(engine::TypeOf<TesselNetwork::NetBitStream>());
    };
    int32_t quiet = 0, tracedFrames = 0;
    size_t allocated = 0;
    int32_t mostDrawCalls = 0, mostCameras = 0;
    for (int32_t frame = 0; frame < kFrames; ++frame) {
        const int packetsBefore = packets();
        const size_t logsBefore = logged.Count(), allocationsBefore = bench::Allocations();
        traces.kept = 0;
        bench::WatchAllocations(&Trace);
        Step();
        bench::WatchAllocations(nullptr);
        const size_t allocations = bench::Allocations() - allocationsBefore;
        mostDrawCalls = std::max(mostDrawCalls, engine::Graphics::Statistics().drawCalls);
        mostCameras = std::max(mostCameras, engine::Graphics::Statistics().cameras);
        if (logged.Count() != logsBefore || packets() != packetsBefore) continue;
        ++quiet;
        allocated += allocations;
        if (allocations > 0 && tracedFrames++ < 3) {
            std::printf("idle: frame %d allocates %zu times\n", frame, allocations);
            PrintTraces();
        }
    }
    std::printf(
        "idle: %d of %d frames sent, received and logged nothing; %d cameras and %d draw calls a frame at most\n",
        quiet, kFrames, mostCameras, mostDrawCalls);
    ASSERT_GT(quiet, kFrames / 2) << "the home screen is not still";
    bench::Report("idle: allocations in a still home screen's frames that send, receive and log nothing",
                  static_cast<double>(allocated), 0);

    // The program itself, in a window.
    const bench::Display display;
    if (display.Started())
        std::printf("idle: DISPLAY is unset: the window opens on Xvfb %s, started for this\n", display.Name().c_str());
    const std::string package = TempFolder() + "/child-package", data = TempFolder() + "/child-data";
    InstallPackage(BuiltSample(true), package, Servers().WebUrl());
    Child child(package, data);
    ASSERT_TRUE(child.Until("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"));
    child.Order("login wren moor");
    ASSERT_TRUE(child.Until("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
    ASSERT_TRUE(child.Until("return not Network.IsWaiting()"));
    child.Drain(kSettleSeconds);
    const std::string process = engine::Format("/proc/{0}/stat", child.Id());
    const std::string mainThread = engine::Format("/proc/{0}/task/{0}/stat", child.Id());
    const double processBefore = CpuSeconds(process), mainBefore = CpuSeconds(mainThread);
    const auto start = std::chrono::steady_clock::now();
    child.Drain(kIdleSeconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double processShare = (CpuSeconds(process) - processBefore) / wall;
    const double mainShare = (CpuSeconds(mainThread) - mainBefore) / wall;
    child.Stop();
    bench::Report("idle: the program's CPU time on a still home screen, in a share of one core", processShare,
                  kMostShareOfACore);
    bench::Report("idle: the same, of its main thread alone", mainShare, kMostShareOfACoreOnTheMainThread);
    TakeErrors();
}

}  // namespace
}  // namespace testing_support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int tests = RUN_ALL_TESTS();
    // A failed test stopped the benchmark short of its end, which a missed target must not hide.
    return tests != 0 ? EXIT_FAILURE : bench::Finish();
}

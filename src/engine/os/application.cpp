#include "engine/os/application.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <thread>
#include <utility>

#include "engine/input/input_feed.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/screen.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

struct ApplicationState {
    bool focused = true;
    bool paused = false;
    bool hasQuit = false;
    Delegate<void()> onLowMemory;
};

Resettable<ApplicationState> state{ResetStage::Engine};

constexpr int StillRunning = INT_MIN;
std::atomic<int> requestedExitCode = StillRunning;
const ResetHook forgetQuit{ResetStage::Engine, [] { requestedExitCode = StillRunning; }};

void QuitIfAsked() {
    if (Application::IsQuitting() && !std::exchange(state->hasQuit, true)) Frame::NotifyQuit();
}

const FrameHook quitAtEndOfFrame{FramePhase::Destruction, &QuitIfAsked, INT_MAX};

/// While it lives, the signal asks the program to quit. A second one ends a program that hangs.
class QuitSignal {
public:
    explicit QuitSignal(int number) : number(number) {
        struct sigaction action = {};
        action.sa_handler = [](int) { Application::Quit(); };
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(number, &action, &before);
    }
    QuitSignal(const QuitSignal&) = delete;
    QuitSignal& operator=(const QuitSignal&) = delete;
    ~QuitSignal() { sigaction(number, &before, nullptr); }

private:
    int number;
    struct sigaction before = {};
};

/// Keeps the pace where presenting the picture does not: off screen, minimised, or under a driver that will not wait.
void WaitOutFrame(const Stopwatch& frame) {
    // Waking early leaves the exact moment to a display that does wait, so that no refresh is missed.
    constexpr double ShareOfFrame = 0.95;
    if (Clock::IsStepped()) return;
    double length = ShareOfFrame * Screen::VerticalSyncCount() / Screen::NativeResolution().refreshRate;
    std::this_thread::sleep_for(std::chrono::duration<double>(length - frame.ElapsedSeconds()));
}

}  // namespace

std::string Application::Version() {
    return BRINDLEMOOR_VERSION;
}

int Application::Run() {
    const QuitSignal interrupt(SIGINT);
    const QuitSignal termination(SIGTERM);
    while (!state->hasQuit) {
        Stopwatch frame = Stopwatch::Started();
        Frame::Run();
        WaitOutFrame(frame);
    }
    return requestedExitCode;
}

void Application::Quit(int exitCode) {
    int expected = StillRunning;
    requestedExitCode.compare_exchange_strong(expected, exitCode);
}

bool Application::IsQuitting() {
    return requestedExitCode != StillRunning;
}

bool Application::HasFocus() {
    return state->focused;
}

bool Application::IsPaused() {
    return state->paused;
}

Delegate<void()>& Application::OnLowMemory() {
    return state->onLowMemory;
}

void Application::ReportFocus(bool focused) {
    if (std::exchange(state->focused, focused) == focused) return;
    // Whatever is let go from now on is told to another window.
    if (!focused) InputFeed::ReleaseAll();
    Frame::NotifyFocus(focused);
}

void Application::ReportPause(bool paused) {
    if (std::exchange(state->paused, paused) != paused) Frame::NotifyPause(paused);
}

void Application::ReportLowMemory() {
    for (const auto& listener : state->onLowMemory.Split()) Guarded(listener);
}

}  // namespace engine

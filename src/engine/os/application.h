// The running program: its main loop, and what the system tells it.

#pragma once

#include <string>

#include "engine/object/delegate.h"

namespace engine {

class Application {
public:
    Application() = delete;

    /// The project's version, such as "1.0.7".
    static std::string Version();

    /// Runs frames at the screen's pace (with a stepped clock, as fast as it can) until the program quits, which an
    /// interrupt or termination signal makes it do too. Answers the exit code; the caller then runs `ResetAll`.
    NO_SCRIPT static int Run();

    /// The frame runs to its end, and then components get `OnQuit`. The first code given holds. Any thread.
    static void Quit(int exitCode = 0);
    static bool IsQuitting();

    static bool HasFocus();
    /// Whether the system has sent it to the background. A desktop never does: a minimised game stays online.
    static bool IsPaused();

    /// Called on the main thread when the system is short of memory.
    NO_SCRIPT static Delegate<void()>& OnLowMemory();

    // What the window or a test has to tell, on the main thread. Components hear of a change inside the call.
    NO_SCRIPT static void ReportFocus(bool focused);
    NO_SCRIPT static void ReportPause(bool paused);
    NO_SCRIPT static void ReportLowMemory();
};

}  // namespace engine

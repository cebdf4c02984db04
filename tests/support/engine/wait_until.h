// Waits for other threads or programs, which run in real time: a server on loopback, a worker, a child process. A wait
// for the game itself steps its clocks instead (`EngineFixture::StepUntil`).
//
//   request->Send();
//   RunFramesUntil([&] { return request->IsDone(); });
//
// Each gives up after a minute, failing the test: the only look at the clock that a test makes. A wait that takes its
// steps in tries, such as questions to a child program, goes on with `Patience`:
//
//   for (Patience patience(400); patience.Lasts(tried); ++tried) Ask(...);
//
// A wait for one thing from a child program goes on while the program comes on, as `ProgramProgress` judges:
//
//   ProgramProgress progress(child.Id());
//   while (!Answered()) if (!progress.Lasts(child.Log().size())) FAIL() << "no answer, " << progress.Account();

#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace testing_support {

/// Waits without running frames.
void WaitUntil(const std::function<bool()>& condition);

/// Runs frames until the condition holds, leaving other threads time to work.
void RunFramesUntil(const std::function<bool()>& condition);

/// How long a wait counted in tries goes on: for that many, and for at least a minute by the clock, since the program
/// that it waits for keeps its own pace, which a busy machine slows, however fast the tries come. Ten minutes by the
/// clock end it whatever the tries, so that a program that answers ever more slowly cannot hold the test forever.
class Patience {
public:
    explicit Patience(int tries) : tries(tries) {}
    bool Lasts(int tried) const;
    /// The seconds that it has lasted by the clock, for a failure's message.
    double Seconds() const;

private:
    int tries;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// Whether a child program still comes on while a test waits for it: by what it writes, and by the processor time that
/// it has had since it last wrote. A busy machine starves it, and it is given as long as it needs for its minute's
/// work; one that runs and writes nothing more for a minute, or that has been waited for five minutes in all, is given
/// up on. A program that neither writes nor runs, as one that waits on a server, has the five minutes.
class ProgramProgress {
public:
    /// Watches the process with this id.
    explicit ProgramProgress(int process);
    /// Whether the wait goes on, the program's output being now so long.
    bool Lasts(size_t written);
    /// How long the wait lasted, and how long the program had been silent, for a failure's message.
    std::string Account() const;

private:
    /// The processor time that the program has had, in seconds; zero once it has ended.
    double Worked() const;

    int process;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point wrote = start;
    size_t written = 0;
    double workedWhenItWrote = 0;
    double worked = 0;
};

/// The last lines of a program's output, for a failure's message.
std::string LastLines(const std::string& log, int lines = 12);

}  // namespace testing_support

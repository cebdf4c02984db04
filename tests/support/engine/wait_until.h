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

#pragma once

#include <chrono>
#include <functional>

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

}  // namespace testing_support

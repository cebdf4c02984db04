// Waits for other threads or programs, which run in real time: a server on loopback, a worker, a child process. A wait
// for the game itself steps its clocks instead (`EngineFixture::StepUntil`).
//
//   request->Send();
//   RunFramesUntil([&] { return request->IsDone(); });
//
// Each gives up after a minute, failing the test: the only look at the clock that a test makes.

#pragma once

#include <functional>

namespace testing_support {

/// Waits without running frames.
void WaitUntil(const std::function<bool()>& condition);

/// Runs frames until the condition holds, leaving other threads time to work.
void RunFramesUntil(const std::function<bool()>& condition);

}  // namespace testing_support

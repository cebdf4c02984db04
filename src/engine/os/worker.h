// Work off the main thread. A job gets and gives back plain data: objects and delegates stay on the main thread.
//
//   unpacking.emplace([path](const ManualResetEvent& stop) {
//       bool complete = Unpack(path, stop);
//       MainThread::Post([complete] { Report(complete); });
//   });

#pragma once

#include <functional>
#include <memory>

#include "engine/object/annotations.h"

namespace engine {

/// A flag that threads can wait for. It stays set until it is reset.
class NO_SCRIPT ManualResetEvent {
public:
    explicit ManualResetEvent(bool set = false);
    ~ManualResetEvent();

    void Set();
    void Reset();
    bool IsSet() const;

    void Wait() const;
    /// Answers whether it was set in time.
    bool WaitFor(double seconds) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

/// One job on a thread of its own. An exception ends the job and is logged.
class NO_SCRIPT Worker {
public:
    /// A long job looks at `stop` now and then, and waits on it rather than sleeping.
    using Job = std::function<void(const ManualResetEvent& stop)>;

    /// Starts a job that nobody holds. Shutdown asks it to stop, and waits for it.
    static void Run(Job job);

    explicit Worker(Job job);
    /// Asks the job to stop, and waits for it.
    ~Worker();

    void RequestStop();
    bool IsDone() const;
    void Wait() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

namespace MainThread {

bool IsCurrent();

/// Queues a call, from any thread, for the jobs phase of the next frame. Shutdown drops the calls that are left.
void Post(std::function<void()> call);

/// Makes the calls queued so far, in order, as each frame does. An exception ends only its own call.
void RunQueued();

}  // namespace MainThread
}  // namespace engine

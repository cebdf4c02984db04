/*
 * Runs jobs on threads of their own and brings their results back to the main thread. A job
 * watches its worker's `stop` event and posts calls, which the main thread takes out and makes in
 * the jobs phase of each frame. Workers that nobody holds share one mutex with those calls, and a
 * reset stops them.
 */
#include "engine/os/worker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

// Set during static initialisation, so it names the thread that loads the program.
const std::thread::id mainThread = std::this_thread::get_id();

struct Pending {
    std::mutex mutex;
    std::list<Worker> unheldWorkers;
    std::vector<std::function<void()>> calls;
};

// Never destroyed: a job may still post while the process ends.
Pending& ThePending() {
    static auto* pending = new Pending;
    return *pending;
}

/// Whatever is taken is used and destroyed outside the lock, and so may post or start more.
template <class Items>
Items Take(Items& items) {
    const std::lock_guard lock(ThePending().mutex);
    return std::exchange(items, {});
}

void EndUnheldWorkers() {
    for (;;) {
        // Repeats until the list is found empty, since a job that is ending may still start
        // another. All are asked to stop before the first is joined, so they wind down side by
        // side; the joins come when `workers` is destroyed.
        std::list<Worker> workers = Take(ThePending().unheldWorkers);
        if (workers.empty()) return;
        for (Worker& worker : workers) worker.RequestStop();
    }
}

const FrameHook runQueuedCalls{FramePhase::Jobs, &MainThread::RunQueued};
// A call may hold a script's function, so it must go before the scripts do.
const ResetHook dropCalls{ResetStage::Game, [] { Take(ThePending().calls); }};
const ResetHook endWorkers{ResetStage::Devices, [] {
                               // The workers end first, since they may post until they are joined;
                               // then whatever they posted is dropped.
                               EndUnheldWorkers();
                               Take(ThePending().calls);
                           }};

}  // namespace

struct ManualResetEvent::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool set = false;
};

ManualResetEvent::ManualResetEvent(bool set) : state(std::make_unique<State>()) {
    state->set = set;
}

ManualResetEvent::~ManualResetEvent() = default;

void ManualResetEvent::Set() {
    const std::lock_guard lock(state->mutex);
    state->set = true;
    state->changed.notify_all();
}

void ManualResetEvent::Reset() {
    const std::lock_guard lock(state->mutex);
    state->set = false;
}

bool ManualResetEvent::IsSet() const {
    const std::lock_guard lock(state->mutex);
    return state->set;
}

void ManualResetEvent::Wait() const {
    std::unique_lock lock(state->mutex);
    // Returns at once if the flag is already set. A woken thread looks again under the lock, so it
    // sleeps on if a reset came first.
    state->changed.wait(lock, [&] { return state->set; });
}

bool ManualResetEvent::WaitFor(double seconds) const {
    constexpr double kLongestWait = 1e8;  // years, yet within the clock's range
    // Zero, a negative number or NaN gives no wait, only a look at the flag.
    const std::chrono::duration<double> length(seconds > 0 ? std::min(seconds, kLongestWait) : 0);
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, length, [&] { return state->set; });
}

struct Worker::State {
    ManualResetEvent stop;
    ManualResetEvent done;
    std::thread thread;
};

void Worker::Run(Job job) {
    const std::lock_guard lock(ThePending().mutex);
    // Clears out finished workers at each start, so the list does not grow with every job ever
    // run.
    ThePending().unheldWorkers.remove_if([](const Worker& worker) { return worker.IsDone(); });
    ThePending().unheldWorkers.emplace_back(std::move(job));
}

Worker::Worker(Job job) : state(std::make_unique<State>()) {
    state->thread = std::thread([&state = *state, job = std::move(job)]() mutable {
        Guarded([&] { job(state.stop); });
        // Destroys what the job captured before the worker counts as done. `Run` joins done
        // workers while it holds the mutex, so a captured object that posted from its destructor
        // after that point would deadlock.
        job = nullptr;
        state.done.Set();
    });
}

Worker::~Worker() {
    // Must come before the join, or a job that waits on `stop` would never end.
    RequestStop();
    state->thread.join();
}

void Worker::RequestStop() {
    state->stop.Set();
}

bool Worker::IsDone() const {
    return state->done.IsSet();
}

void Worker::Wait() const {
    state->done.Wait();
}

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == mainThread;
}

void MainThread::Post(std::function<void()> call) {
    const std::lock_guard lock(ThePending().mutex);
    ThePending().calls.push_back(std::move(call));
}

void MainThread::RunQueued() {
    // The queue is emptied before the first call is made, so a call that posts another leaves it
    // for the next run instead of looping here.
    for (const auto& call : Take(ThePending().calls)) Guarded(call);
}

}  // namespace engine

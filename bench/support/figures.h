// A benchmark is a program that reports figures, each a ratio to a reference measured in the same run.
//
// A short run (BRINDLEMOOR_BENCH_SHORT=1) shows only that every program still runs to its end: each takes its smallest
// sizes and fewest rounds, and prints its figures without judging them against their targets.
//
//   int main() {
//       bench::CompareTimes("events: fire to 16 listeners / std::function loop", 2.0, fire, loop);
//       bench::Report("events: allocations in one firing", bench::CountAllocations(fire), 0);
//       return bench::Finish();
//   }

#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <benchmark/benchmark.h>

namespace bench {

using Work = std::function<void()>;

enum class Clock {
    Cpu,   ///< of the whole process; other programs disturb it least
    Wall,  ///< for work that waits
};

/// The exit status of a program that ran to its end and missed a target. Any other status but 0 means that it did
/// not run to its end.
constexpr int kMissedTargetStatus = 3;

/// Whether this is a short run.
bool Short();

/// `full` in an ordinary run, `small` in a short one.
template <class T>
T Sized(T full, T small) {
    return Short() ? small : full;
}

/// Prints one line: name, measured, target, and "ok" or "MISS" ("not judged" in a short run). A figure is ok when it
/// is at most its target.
void Report(std::string_view name, double measured, double target);

/// Reports how many times as long `subject` takes as `reference`. They run in turns, and each one's best round counts.
/// Work of a few nanoseconds should loop by itself, so that the call around it does not hide the difference.
void CompareTimes(std::string_view name, double target, const Work& subject, const Work& reference,
                  Clock clock = Clock::Cpu);

/// How often `work` calls operator new on this thread, after one run to warm up.
size_t CountAllocations(const Work& work);

/// How often operator new has been called on this thread so far.
size_t Allocations();

/// Called on each operator new of this thread while it is set, with the size asked for; what it allocates itself is
/// not seen.
void WatchAllocations(void (*watcher)(size_t size));

/// The program's exit status: `kMissedTargetStatus` if a figure missed, otherwise 0.
int Finish();

}  // namespace bench

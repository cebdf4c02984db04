/*
 * Measures work by time and by allocations, prints each figure beside its target and remembers
 * whether one was missed, which Finish turns into the exit status. Times are compared as ratios of
 * the best rounds of two contestants run in turns. Allocations are counted by the replaced global
 * operator new, in a counter for each thread, so work done on other threads does not show in
 * CountAllocations.
 */
#include "bench/support/figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <new>
#include <string_view>

namespace bench {
namespace {

constexpr int kRounds = 25, kShortRounds = 3;
constexpr double kLeastRoundSeconds = 0.01, kShortLeastRoundSeconds = 0.001;

bool missed = false;
thread_local size_t allocations = 0;
thread_local void (*watcher)(size_t) = nullptr;
// Set while the watcher runs, so that its own allocations are counted but do not call it again
// without end.
thread_local bool watching = false;

double Now(Clock clock) {
    timespec now{};
    clock_gettime(clock == Clock::Cpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const char* Verdict(bool ok) {
    if (Short()) return "not judged";
    return ok ? "ok" : "MISS";
}

// Keeps a reference to its work, which must outlive it.
class Contestant {
public:
    Contestant(const Work& work, Clock clock) : work(work), clock(clock) {
        work();
        // Repeats double until a round is long enough for the clock: with 10 ms asked, work of 3
        // ms takes 3, 6, then 12 ms, and settles at 4 repeats.
        const double least = Sized(kLeastRoundSeconds, kShortLeastRoundSeconds);
        while (TimeRound() < least) repeats *= 2;
    }

    // The least time is kept, as disturbances from the rest of the machine only add to a round.
    void RunRound() { best = std::min(best, TimeRound() / static_cast<double>(repeats)); }
    double Best() const { return best; }

private:
    double TimeRound() const {
        double start = Now(clock);
        for (size_t i = 0; i < repeats; ++i) work();
        return Now(clock) - start;
    }

    const Work& work;
    Clock clock;
    size_t repeats = 1;
    double best = std::numeric_limits<double>::infinity();
};

}  // namespace

bool Short() {
    static const bool isShort = [] {
        const char* value = std::getenv("BRINDLEMOOR_BENCH_SHORT");
        return value && std::string_view(value) == "1";
    }();
    return isShort;
}

void Report(std::string_view name, double measured, double target) {
    const bool ok = measured <= target;
    // A short run's sizes are too small, and its machine too busy, for its figures to say anything of the targets.
    missed |= !ok && !Short();
    std::printf("%-84.*s %9.3f  at most %-7g %s\n", static_cast<int>(name.size()), name.data(), measured, target,
                Verdict(ok));
    std::fflush(stdout);
}

void CompareTimes(std::string_view name, double target, const Work& subject, const Work& reference, Clock clock) {
    Contestant ours(subject, clock), theirs(reference, clock);
    // Taking turns exposes both to the same changes in the machine's speed.
    for (int round = 0, rounds = Sized(kRounds, kShortRounds); round < rounds; ++round) {
        ours.RunRound();
        theirs.RunRound();
    }
    Report(name, ours.Best() / theirs.Best(), target);
}

size_t CountAllocations(const Work& work) {
    // The first run fills caches and pools, so that just the warm second one is counted.
    work();
    size_t before = allocations;
    work();
    return allocations - before;
}

size_t Allocations() {
    return allocations;
}

void WatchAllocations(void (*watch)(size_t size)) {
    watcher = watch;
}

int Finish() {
    return missed ? kMissedTargetStatus : EXIT_SUCCESS;
}

}  // namespace bench

void* operator new(size_t size) {
    ++bench::allocations;
    if (bench::watcher && !bench::watching) {
        bench::watching = true;
        bench::watcher(size);
        bench::watching = false;
    }
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

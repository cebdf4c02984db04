/*
 * Times a scheduler that resumes 10,000 endless routines against a bare loop over the same
 * coroutine frames, so that the ratio shows what scheduling adds.
 */
#include <coroutine>
#include <vector>

#include "bench/support/figures.h"
#include "engine/object/reset.h"
#include "engine/routine/scheduler.h"

namespace {

using namespace engine;

Routine Count(int64_t* steps) {
    while (true) {
        ++*steps;
        co_yield Wait::NextRun();
    }
}

}  // namespace

int main() {
    int64_t steps = 0;
    Ref<Scheduler> scheduler = Scheduler::Create("Benchmark");
    std::vector<std::coroutine_handle<>> frames;
    frames.reserve(10'000);
    for (int i = 0; i < 10'000; ++i) {
        // The handle does not own its frame, so the frames must not be used after ResetAll.
        frames.push_back(detail::Task::Find(scheduler->Run(Count(&steps), Segment::Manual))->Frame());
    }

    bench::CompareTimes(
        "routines: resume 10,000 / bare loop over their coroutines", 3, [&] { scheduler->RunManualSegment(); },
        [&] {
            for (auto frame : frames) frame.resume();
        });
    ResetAll();
    return bench::Finish();
}

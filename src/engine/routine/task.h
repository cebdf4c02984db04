// The state of one routine. Only the routine module uses it; it is in a header because `co_yield` reaches it inline.

#pragma once

#include <coroutine>
#include <vector>

#include "engine/object/spare_blocks.h"
#include "engine/routine/routine_key.h"
#include "engine/routine/wait.h"

namespace engine {

class Routine;
class Scheduler;

namespace detail {

class Task final : public Object {
public:
    /// The routines that are looked at together, in the order of their starts.
    struct Queue {
        /// Gives each routine that is due one step. Those started meanwhile wait for the next run.
        void Run();
        /// Behind every other, so that it takes no step before the next run, and then after the rest.
        void MoveToEnd(Task& task);
        std::vector<Ref<Task>> Running() const;

        std::vector<Ref<Task>> tasks;
        double clock = 0;
        bool inRun = false;
    };

    explicit Task(std::coroutine_handle<> frame) : frame(frame) {}
    ~Task() override;

    /// None once that routine has ended.
    static Ref<Task> Find(RoutineHandle handle);
    static RoutineHandle Current();

    RoutineHandle Handle() const { return handle; }
    bool IsRunning() const { return !(flags & kEnded); }
    std::coroutine_handle<> Frame() const { return frame; }
    bool IsOn(const Scheduler& candidate) const;

    /// Gives it its handle and its place in a segment, but no step yet.
    void Enlist(Scheduler& host, Segment segment);
    /// Runs it up to its next wait.
    void Step();

    int32_t End();
    int32_t SetPaused(bool value);
    void Link(Task& slave);
    void HoldUntilDone(Task& other);

    void Yield(Wait& wait) {
        if (wait.kind == Wait::Kind::ClockTime) [[likely]] {
            resumeAt = wait.time;
        } else {
            YieldOther(wait);
        }
    }
    void YieldTo(const Routine& nested);
    /// For the coroutine's last moments, however it came to them.
    void Finish() { flags |= kFinished; }

    /// Asked before each step; the routine ends when the answer is no.
    void SetGuard(Delegate<bool()> mayGoOn);

    /// For the frame: routines that wait for these moments belong to no particular segment meanwhile.
    static void ResumeAfterFixedStep();
    static void ResumeAtEndOfFrame();

    /// Routines start and end by the thousand, so their state is recycled.
    static void* operator new(size_t size) { return SpareBlocks::Take(size); }
    static void operator delete(void* block, size_t size) { SpareBlocks::Give(block, size); }

    RoutineKey key;

private:
    // A routine with none of these is simply resumed when its time has come.
    enum Flag : uint16_t {
        kEnded = 1 << 0,
        kPaused = 1 << 1,
        kHeld = 1 << 2,
        kParked = 1 << 3,
        kOnStack = 1 << 4,
        kConditional = 1 << 5,
        kGuarded = 1 << 6,
        kFinished = 1 << 7,
        kGoesOn = 1 << 8,
        kAwaitsLaterFrame = 1 << 9,
    };

    void YieldOther(Wait& wait);
    /// Lets it go on once the last of the routines that it waits for has ended: at the next run of its segment, so
    /// that what follows an end is never seen in the run of that end, and after the routines that did not wait.
    /// Those that an end releases together go on in the order in which they began to wait.
    void Release();
    void Park(std::vector<Ref<Task>>& place);
    static void Unpark(std::vector<Ref<Task>>& place);
    bool IsReady();
    void Resume();
    void Settle();
    void DropFrame();

    std::coroutine_handle<> frame;
    double resumeAt = -std::numeric_limits<double>::infinity();
    uint16_t flags = 0;
    Segment segment = Segment::Frame;
    RoutineHandle handle;
    int32_t holds = 0;
    Weak<Scheduler> scheduler;
    Delegate<bool()> condition;
    /// The frame after which a routine that waits for a later one goes on.
    int32_t awaitedAfterFrame = 0;
    Delegate<bool()> guard;
    // Most routines gain a waiter or a link or two and end soon after, so these lists recycle their memory.
    std::vector<RoutineHandle, SpareBlocks::Allocator<RoutineHandle>> waiters;
    std::vector<RoutineHandle, SpareBlocks::Allocator<RoutineHandle>> slaves;
};

}  // namespace detail
}  // namespace engine

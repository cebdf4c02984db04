/*
 * Routes routines, waits and timers to one of two schedulers. `Init` makes the procedure scheduler
 * and `InitOnBattleStart` the battle one, whose manual segment moves only when `Update` steps it.
 * The static methods reach them through `Procedures` and `Battle`, which throw if there is none,
 * while the two stop methods then do nothing. Linking, holding and waiting for a routine work on
 * its handle alone and so need neither.
 */
#include "core/runtime/timing_mgr.h"

#include <limits>

#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace QVClient {

using engine::Clock, engine::RoutineKey, engine::Scheduler;

namespace {

engine::Repetition Timer(float count, float interval, Delegate<void()> call, Delegate<void()> onDone, Segment segment) {
    // Three calls at an interval of 0.5 give a length of 1.5. An infinite count is passed on as it
    // is, because infinity times an interval of 0 would not be a number.
    const bool endless = count == std::numeric_limits<float>::infinity();
    return {.length = endless ? count : count * interval,
            .interval = interval,
            .call = std::move(call),
            .onDone = std::move(onDone),
            .segment = segment};
}

}  // namespace

void TimingMgr::Init() {
    _initProcedureTiming();
}

void TimingMgr::UnInit() {}

void TimingMgr::InitOnBattleStart() {
    _initBattleProcedureTiming();
    _lastUpdateTime = 0;
}

void TimingMgr::UnInitOnBattleEnd() {
    _lastUpdateTime = 0;
    _uninitBattleProcedureTiming();
}

void TimingMgr::_initProcedureTiming() {
    // A repeated `Init` keeps the scheduler and the routines already running on it.
    if (!_procedureTiming) _procedureTiming = Scheduler::Create("_ProcedureTiming");
}

void TimingMgr::_initBattleProcedureTiming() {
    // A second start with no end in between keeps the scheduler, though `InitOnBattleStart` still
    // puts the clock back to 0.
    if (_battleTiming) return;
    _battleTiming = Scheduler::Create("_BattleTiming");
    // The manual segment reads its time from the battle clock, so its waits stand still while
    // `Update` is not called.
    _battleTiming->SetManualClock(Bind(this, &TimingMgr::setTimerDelta));
    // `Update` runs this segment itself; an automatic run in each frame would come on top of that.
    _battleTiming->SetManualRunsEachFrame(false);
}

void TimingMgr::_uninitBattleProcedureTiming() {
    // At once, so that a battle which starts within this frame gets a scheduler of its own.
    if (_battleTiming) _battleTiming->GetSceneObject()->DestroyNow();
}

// Despite the name, this answers with the battle time summed up so far, not with a step, and it
// ignores its argument.
float TimingMgr::setTimerDelta(float) {
    return _lastUpdateTime;
}

void TimingMgr::Update(float fDelta) {
    if (!_battleTiming || Clock::FrameNumber() == lastFrameCount) return;
    // The clock moves before the segment runs, so routines see the time of this step: at 1.0, a
    // step of 0.5 makes them run at 1.5.
    _lastUpdateTime += fDelta;
    _battleTiming->RunManualSegment();
    lastFrameCount = Clock::FrameNumber();
}

float TimingMgr::BattleTime() const {
    return _lastUpdateTime;
}

void TimingMgr::Pause(bool pause) {
    // The switch is itself a battle routine, so this throws outside a battle. Resuming relies on a
    // routine started after `PauseAll` still being run.
    RunBattleFiber(PauseNextFrame(pause));
}

Routine TimingMgr::PauseNextFrame(bool pause) {
    co_yield WaitEndOfFrame();
    // Tested after the wait, as the scheduler may have gone in the meantime.
    if (!_battleTiming) co_return;
    if (pause) {
        _battleTiming->PauseAll();
    } else {
        _battleTiming->ResumeAll();
    }
}

void TimingMgr::SetBattleSpeedSource(Delegate<float()> source) {
    battleSpeed = std::move(source);
}

Ref<Scheduler> TimingMgr::Procedures() {
    if (!Ins()->_procedureTiming) throw engine::Error("The procedure scheduler has not been started");
    return Ins()->_procedureTiming;
}

Ref<Scheduler> TimingMgr::Battle() {
    if (!Ins()->_battleTiming) throw engine::Error("There is no battle scheduler outside a battle");
    return Ins()->_battleTiming;
}

RoutineHandle TimingMgr::RunProcedureCorountine(Routine routine, Segment segment) {
    return Procedures()->Run(std::move(routine), segment);
}

RoutineHandle TimingMgr::RunProcedureFiber(Routine routine, Segment segment) {
    return RunProcedureCorountine(std::move(routine), segment);
}

RoutineHandle TimingMgr::RunProcedureFiberSingleton(Routine routine, std::string_view tag, TagRule rule,
                                                    Segment segment) {
    return Procedures()->RunKeyed(std::move(routine), RoutineKey::Tag(tag), rule, segment);
}

void TimingMgr::StopProcedureFiber(RoutineHandle handle) {
    if (Ref<Scheduler> scheduler = Ins()->_procedureTiming) scheduler->Kill(handle);
}

Wait TimingMgr::ProcedureWaitTime(float normalTime, bool ignoreScale) {
    // At a time scale of 0.5, 2 seconds become 4. The scale is read once, so a later change does
    // not alter a wait that has begun. Zero is handled apart, since dividing by it would give a
    // wait without end.
    const float scale = ignoreScale ? 1 : Clock::TimeScale();
    return Procedures()->After(scale == 0 ? 0 : normalTime / scale);
}

Wait TimingMgr::ProcedureWaitUntilDone(Routine routine) {
    return WaitUntilDone(RunProcedureCorountine(std::move(routine)));
}

RoutineHandle TimingMgr::SetProcedureTimer(float count, float interval, Delegate<void()> callAction,
                                           Delegate<void()> onDone) {
    engine::Repetition timer = Timer(count, interval, callAction, onDone, Segment::Frame);
    // This is the one difference from the linked timer below, which leaves the setting at its
    // default.
    timer.linkOnDone = false;
    return Procedures()->Repeat(timer);
}

RoutineHandle TimingMgr::SetLinkedProcedureTimer(float count, float interval, Delegate<void()> callAction,
                                                 Delegate<void()> onDone) {
    return Procedures()->Repeat(Timer(count, interval, callAction, onDone, Segment::Frame));
}

RoutineHandle TimingMgr::SetRealTimeProcedureTimer(float count, float interval, Delegate<void()> callAction,
                                                   Delegate<void()> onDone) {
    return Procedures()->Repeat(Timer(count, interval, callAction, onDone, Segment::RealTime));
}

RoutineHandle TimingMgr::RunBattleFiber(Routine routine, Segment segment) {
    return Battle()->Run(std::move(routine), segment);
}

// The three overloads differ only in the key by which `rule` finds an earlier routine: a scene
// object, a layer number or a tag. The segment is fixed to the manual one, so these routines
// follow the battle clock.
RoutineHandle TimingMgr::RunBattleFiberSingleton(Routine routine, Ref<SceneObject> host, TagRule rule) {
    return Battle()->RunKeyed(std::move(routine), RoutineKey::Of(host), rule, Segment::Manual);
}

RoutineHandle TimingMgr::RunBattleFiberSingleton(Routine routine, uint32_t layer, TagRule rule) {
    return Battle()->RunKeyed(std::move(routine), RoutineKey::Layer(layer), rule, Segment::Manual);
}

RoutineHandle TimingMgr::RunBattleFiberSingleton(Routine routine, std::string_view tag, TagRule rule) {
    return Battle()->RunKeyed(std::move(routine), RoutineKey::Tag(tag), rule, Segment::Manual);
}

RoutineHandle TimingMgr::RunBattleFiberLink(Routine slave, RoutineHandle master, Segment segment) {
    // The slave has to be started first, because the link needs its handle.
    const RoutineHandle started = RunBattleFiber(std::move(slave), segment);
    LinkFibers(master, started);
    return started;
}

void TimingMgr::StopBattleFiber(RoutineHandle handle) {
    if (Ref<Scheduler> scheduler = Ins()->_battleTiming) scheduler->Kill(handle);
}

Wait TimingMgr::BattleWaitTime(float normalTime, bool ignoreScale) {
    const Delegate<float()> speed = Ins()->battleSpeed;
    // With a speed factor of 2, 3 seconds become 1.5. The factor is taken once, when the wait is
    // made.
    return Battle()->After(ignoreScale || !speed ? normalTime : normalTime / speed());
}

Wait TimingMgr::BattleWaitUntilDone(Routine routine, Segment segment) {
    return WaitUntilDone(RunBattleFiber(std::move(routine), segment));
}

Wait TimingMgr::BattleWaitUntilDone(Routine slave, RoutineHandle master, Segment segment) {
    // The wait is for the slave; the master only gets the link.
    return WaitUntilDone(RunBattleFiberLink(std::move(slave), master, segment));
}

RoutineHandle TimingMgr::SetBattleTimer(float count, float interval, Delegate<void()> callAction, Segment segment,
                                        Delegate<void()> onDone) {
    return Battle()->Repeat(Timer(count, interval, callAction, onDone, segment));
}

void TimingMgr::LinkFibers(RoutineHandle master, RoutineHandle slave) {
    master.Link(slave);
}

Wait TimingMgr::WaitUntilDone(RoutineHandle handle) {
    return Wait::For(handle);
}

Wait TimingMgr::WaitUntilDone(Ref<engine::AsyncOperation> asyncOperation) {
    // A null operation still gives a wait, so the calling routine goes on at its next run instead
    // of failing.
    if (!asyncOperation) {
        QVLog::Error("WaitUntilDone AsyncOp Failed! Handle is null");
        return WaitEndOfFrame();
    }
    // A simulated operation has nothing left to wait for, yet the routine still gives up one run.
    return Cast<ISimulatedOperation>(asyncOperation) ? WaitEndOfFrame() : Wait::For(asyncOperation);
}

Wait TimingMgr::WaitUntilTrue(Delegate<bool()> predicate) {
    return Wait::Until(std::move(predicate));
}

Wait TimingMgr::WaitUntilFalse(Delegate<bool()> predicate) {
    return Wait::While(std::move(predicate));
}

Wait TimingMgr::WaitEndOfFrame() {
    return Wait::NextRun();
}

void TimingMgr::WaitForOtherHandles(RoutineHandle main, RoutineHandle other) {
    main.HoldUntilDone(other);
}

void TimingMgr::WaitForOtherHandles(RoutineHandle main, const std::vector<RoutineHandle>& others) {
    // Each handle adds a hold of its own, and an empty list adds none.
    for (RoutineHandle other : others) main.HoldUntilDone(other);
}

}  // namespace QVClient

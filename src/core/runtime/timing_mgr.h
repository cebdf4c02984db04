// The game's two schedulers: one for app flow, which lasts the whole run, and one that lasts a battle.
//
//   Routine Banner::Show(float seconds) {
//       co_yield TimingMgr::BattleWaitTime(seconds, false);
//   }
//   RoutineHandle showing = TimingMgr::RunBattleFiber(banner->Show(2), Segment::Manual);
//
// Outside a battle, whatever would start or time a battle routine throws.

#pragma once

#include <vector>

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/routine/routine.h"

namespace engine {
class Scheduler;
}

namespace QVClient {

using engine::RoutineHandle, engine::Segment, engine::TagRule, engine::Wait;

/// Marks an asynchronous operation that only stands for something that was there already.
class ISimulatedOperation {
protected:
    virtual ~ISimulatedOperation() = default;
};

class TimingMgr : public QVSingleton<TimingMgr>, public IBattleInitFunc, public IBattleUpdate {
public:
    void Init() override;
    void UnInit() override;
    void InitOnBattleStart() override;
    void UnInitOnBattleEnd() override;

    /// Advances the battle clock and runs the battle's manual segment. A second step in one frame is dropped.
    void Update(float fDelta) override;
    float BattleTime() const;
    /// Takes effect at the next battle step. The battle clock goes on meanwhile.
    void Pause(bool pause);

    /// Where the battle's speed factor comes from; it is 1 until this is set. The sequence player sets it at its
    /// `Init`.
    NO_SCRIPT void SetBattleSpeedSource(Delegate<float()> source);

    // The procedure scheduler.

    static RoutineHandle RunProcedureCorountine(Routine routine, Segment segment = Segment::RealTime);
    /// Another name for `RunProcedureCorountine`.
    static RoutineHandle RunProcedureFiber(Routine routine, Segment segment = Segment::RealTime);
    static RoutineHandle RunProcedureFiberSingleton(Routine routine, std::string_view tag, TagRule rule,
                                                    Segment segment = Segment::RealTime);
    static void StopProcedureFiber(RoutineHandle handle);
    /// Unless `ignoreScale`, the length follows the time scale; at a scale of 0 it is 0, so that a pause freezes
    /// nothing.
    static Wait ProcedureWaitTime(float normalTime, bool ignoreScale);
    static Wait ProcedureWaitUntilDone(Routine routine);

    // Timers make `count` calls, which may be infinite, and then run `onDone`. Each interval starts at the call before,
    // so the last call can be lost. Without a `callAction` the handle is invalid.

    /// On game time. Killing this timer does not forgo `onDone`.
    static RoutineHandle SetProcedureTimer(float count, float interval, Delegate<void()> callAction,
                                           Delegate<void()> onDone = nullptr);
    /// Here killing the timer does forgo `onDone`.
    template <class T>
    static RoutineHandle SetProcedureTimer(float count, float interval, T paramContext,
                                           std::type_identity_t<Delegate<void(T)>> callAction,
                                           std::type_identity_t<Delegate<void(T)>> onDone) {
        return SetLinkedProcedureTimer(count, interval, With(paramContext, callAction), With(paramContext, onDone));
    }
    static RoutineHandle SetRealTimeProcedureTimer(float count, float interval, Delegate<void()> callAction,
                                                   Delegate<void()> onDone = nullptr);

    // The battle scheduler.

    static RoutineHandle RunBattleFiber(Routine routine, Segment segment = Segment::Manual);
    static RoutineHandle RunBattleFiberSingleton(Routine routine, Ref<SceneObject> host, TagRule rule);
    static RoutineHandle RunBattleFiberSingleton(Routine routine, uint32_t layer, TagRule rule);
    static RoutineHandle RunBattleFiberSingleton(Routine routine, std::string_view tag, TagRule rule);
    static RoutineHandle RunBattleFiberLink(Routine slave, RoutineHandle master, Segment segment = Segment::Manual);
    static void StopBattleFiber(RoutineHandle handle);
    /// Unless `ignoreScale`, the length is divided by the speed factor, which the battle clock runs by as well.
    static Wait BattleWaitTime(float normalTime, bool ignoreScale);
    static Wait BattleWaitUntilDone(Routine routine, Segment segment = Segment::Manual);
    static Wait BattleWaitUntilDone(Routine slave, RoutineHandle master, Segment segment = Segment::Manual);
    static RoutineHandle SetBattleTimer(float count, float interval, Delegate<void()> callAction, Segment segment,
                                        Delegate<void()> onDone = nullptr);
    template <class T>
    static RoutineHandle SetBattleTimer(float count, float interval, T paramContext,
                                        std::type_identity_t<Delegate<void(T)>> callAction, Segment segment,
                                        std::type_identity_t<Delegate<void(T)>> onDone) {
        return SetBattleTimer(count, interval, With(paramContext, callAction), segment, With(paramContext, onDone));
    }

    // Any scheduler.

    static void LinkFibers(RoutineHandle master, RoutineHandle slave);
    static Wait WaitUntilDone(RoutineHandle handle);
    static Wait WaitUntilDone(Ref<engine::AsyncOperation> asyncOperation);
    // The scripts have waits of their own for these three.
    NO_SCRIPT static Wait WaitUntilTrue(Delegate<bool()> predicate);
    NO_SCRIPT static Wait WaitUntilFalse(Delegate<bool()> predicate);
    /// The next run of the routine's segment.
    NO_SCRIPT static Wait WaitEndOfFrame();
    static void WaitForOtherHandles(RoutineHandle main, RoutineHandle other);
    static void WaitForOtherHandles(RoutineHandle main, const std::vector<RoutineHandle>& others);

private:
    static Ref<engine::Scheduler> Procedures();
    static Ref<engine::Scheduler> Battle();
    static RoutineHandle SetLinkedProcedureTimer(float count, float interval, Delegate<void()> callAction,
                                                 Delegate<void()> onDone);

    template <class T>
    static Delegate<void()> With(T context, Delegate<void(T)> action) {
        if (!action) return nullptr;
        return [context, action] { action(context); };
    }

    void _initProcedureTiming();
    void _initBattleProcedureTiming();
    void _uninitBattleProcedureTiming();
    float setTimerDelta(float lastFrameTime);
    Routine PauseNextFrame(bool pause);

    Ref<engine::Scheduler> _procedureTiming;
    Ref<engine::Scheduler> _battleTiming;
    Delegate<float()> battleSpeed;
    float _lastUpdateTime = 0;
    int32_t lastFrameCount = 0;
};

}  // namespace QVClient

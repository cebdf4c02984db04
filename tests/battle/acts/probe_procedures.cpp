/*
 * Supplies procedures that tests can steer: the sub-procedure waits for a matching event or its
 * time-out, and the act pauses a frame, then waits for its sub-procedures.
 */
#include "probe_procedures.h"

#include <utility>

#include "core/runtime/timing_mgr.h"
#include "engine/object/error.h"

namespace QVClient::Battle {

ProbeSub::Param::Param(std::string scope, int32_t value, float timeOut)
    : ISubCoParam{{std::move(scope)}}, value(value), timeOut(timeOut) {}

std::string ProbeSub::CoTag() const {
    return "ProbeSub";
}

Routine ProbeSub::DoExcecute(Boxed<ISubCoParam> param) {
    const Param& own = param.As<Param>();
    began = true;
    // Copied, so that the predicate holds no reference into `param` while the routine is
    // suspended.
    const int32_t value = own.value;
    co_yield WaitEvent<ProbeEvent>(own.timeOut, [value](ProbeEvent& evt) { return evt.value == value; });
    heard = GetFirstTriggeredEvent<ProbeEvent>().has_value();
}

std::string ProbeAct::CoTag() const {
    return "ProbeAct";
}

RoutineHandle ProbeAct::DoExcecute(Ref<ClientAction>, Ref<BattleFullField>) {
    // Reading the flag also clears it, so one request fails one start.
    if (std::exchange(failNextStart, false)) throw engine::Error("A probe that cannot start");
    return TimingMgr::RunBattleFiber(WaitForAll(std::exchange(failNextRun, false)));
}

Routine ProbeAct::WaitForAll(bool fail) {
    co_yield TimingMgr::WaitEndOfFrame();
    if (fail) throw engine::Error("A probe that cannot go on");
    co_yield WaitForSubCo();
}

}  // namespace QVClient::Battle

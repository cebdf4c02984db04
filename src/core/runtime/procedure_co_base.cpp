#include "core/runtime/procedure_co_base.h"

#include "engine/object/log.h"

namespace QVClient {

void ProcedureCoBase::Excecute(Boxed<IProcedureParam> param) {
    Launch(param, std::nullopt);
}

void ProcedureCoBase::ExcecuteSingleton(Boxed<IProcedureParam> param, TagRule rule) {
    Launch(param, rule);
}

void ProcedureCoBase::Launch(const Boxed<IProcedureParam>& param, std::optional<TagRule> rule) {
    SetScopeName(param->scopeName);
    InitScope(ScopeName());
    OnBeforeStartExecute();
    Routine body = DoExcecute(param);
    SetcurHandler(rule ? TimingMgr::RunProcedureFiberSingleton(body, "loadSceneTag", *rule, Segment::RealTime)
                       : TimingMgr::RunProcedureFiber(body));
    OnAfterStartExecute();
    TimingMgr::RunProcedureFiber(delayOnExcecuteFinish());
}

Routine ProcedureCoBase::delayOnExcecuteFinish() {
    // What the end does never shares a frame with the body's last step: a body that ended already inside the start
    // is seen a frame later, as the scheduler lets one that ends in a run be seen at the next run.
    co_yield curHandler().IsRunning() ? TimingMgr::WaitUntilDone(curHandler()) : Wait::NextFrame();
    // Whatever the hook does, the scope's subscriptions must not outlive the procedure.
    engine::Guarded([&] { OnEndExecute(); });
    ReturnToPool();
}

void ProcedureCoBase::Init(std::string name) {
    SetScopeName(name);
    InitScope(std::move(name));
}

void ProcedureCoBase::StopHandler() {
    TimingMgr::StopProcedureFiber(curHandler());
}

void ProcedureCoBase::OnBeforeStartExecute() {}

void ProcedureCoBase::OnAfterStartExecute() {}

void ProcedureCoBase::OnEndExecute() {}

}  // namespace QVClient

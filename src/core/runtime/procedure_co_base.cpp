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
    co_yield TimingMgr::WaitUntilDone(curHandler());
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

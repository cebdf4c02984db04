/*
 * Keeps one event wait per object: `BeginEventWait` drops the old result, sets the deadline and
 * empties the listening scope, and the predicate from `UntilEventOrTimeOut` then polls for a
 * cached event or a passed deadline. Scopes are held as leases and locked at each use, because
 * they can go back to the pool between two waits. A missing scope is logged, and such a wait can
 * end only by its time-out.
 */
#include "core/runtime/qv_co_rountine.h"

#include "core/log/qv_log.h"
#include "engine/routine/scheduler.h"

namespace QVClient {

using Scope::QVScope;

QVCoRountine::QVCoRountine() = default;

QVCoRountine::QVCoRountine(std::string scopeName) {
    InitScope(std::move(scopeName));
}

void QVCoRountine::InitScope(std::string scopeName) {
    mScopeName = std::move(scopeName);
    if (mScopeName.empty()) return;
    const Ref<QVScope> scope = QVScope::Create(mScopeName);
    if (!scope) throw engine::Error(Format("The scope path \"{0}\" does not begin with \"globe\"", mScopeName));
    ownScope = scope;
    mCoEventScope = scope->AddChild("waitEventScope");
}

Ref<QVScope> QVCoRountine::mCoScope() const {
    return ownScope.Lock();
}

void QVCoRountine::SetmCoScope(Ref<QVScope> scope) {
    ownScope = scope;
}

Ref<QVScope> QVCoRountine::BeginEventWait(float timeOut) {
    mTriggerdEvtCache.reset();
    // The deadline is absolute: at clock 10 a time-out of 2 gives 12. Zero or less is stored as 0,
    // which `_evaluateWaitEvent` takes as no deadline.
    mTimeOut = timeOut > 0 ? GetTime() + timeOut : 0;

    // Resolves the path again if the child was given back; an empty path still yields no scope.
    if (mCoEventScope.Expired()) InitScope(mScopeName);
    const Ref<QVScope> scope = mCoEventScope.Lock();
    if (scope) {
        scope->Clear(false);
    } else {
        QVLog::Error("Fiber Scope Is Null  : tagName :{0} : TypeOfCo : {1}", mScopeName, GetType().FullName());
    }
    return scope;
}

Wait QVCoRountine::UntilEventOrTimeOut() {
    return TimingMgr::WaitUntilTrue(BindStrong(this, &QVCoRountine::_evaluateWaitEvent));
}

bool QVCoRountine::_evaluateWaitEvent() const {
    return (mTimeOut > 0 && GetTime() >= mTimeOut) || mTriggerdEvtCache;
}

int32_t QVCoRountine::CurTriggeredEvtCount() const {
    return mTriggerdEvtCache ? 1 : 0;
}

Wait QVCoRountine::WaitUntilDone(Routine newCo) {
    return Wait::For(engine::Scheduler::Default()->Run(std::move(newCo)));
}

void QVCoRountine::OnReturnToPool() {
    for (Lease<QVScope>* held : {&mCoEventScope, &ownScope}) {
        if (Ref<QVScope> scope = std::exchange(*held, nullptr).Lock()) scope->Clear(false);
    }
    mFilterFunc = nullptr;
    mTriggerdEvtCache.reset();
    mTimeOut = 0;
}

}  // namespace QVClient

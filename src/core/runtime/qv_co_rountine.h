// A pooled object that owns routines, and gives them a scope and a way to wait for bus events.
//
//   co_yield WaitEvent<ActionSeqHitEvent>(2, [id](ActionSeqHitEvent& hit) { return hit.entityId == id; });
//   if (auto hit = GetFirstTriggeredEvent<ActionSeqHitEvent>()) ...   // otherwise the two seconds ran out

#pragma once

#include <optional>

#include "core/runtime/boxed.h"
#include "core/runtime/timing_mgr.h"
#include "events/qv_scope.h"

namespace QVClient {

/// Giving it back clears its scopes but ends none of its routines.
class QVCoRountine : public PooledObject {
public:
    template <class T>
    using WaitEventFilterDelegate = Delegate<bool(T&)>;

    QVCoRountine();
    explicit QVCoRountine(std::string scopeName);

    /// Takes the scope at this path, and its child for event waits. An empty path gives no scopes.
    void InitScope(std::string scopeName);
    /// None once that scope has gone back to the pool, which happens when one above it is cleared.
    Ref<Scope::QVScope> mCoScope() const;
    void SetmCoScope(Ref<Scope::QVScope> scope);

    /// The clock of the time-outs.
    virtual float GetTime() const = 0;

    /// Waits for an event that the filter accepts, or for `timeOut` seconds if that is above 0. There is one such wait
    /// at a time: a new one takes over from the last, and a routine still in the last one ends its wait with the new
    /// one.
    template <class T>
    Wait WaitEvent(int32_t evtID, float timeOut, WaitEventFilterDelegate<T> filterFunc = nullptr) {
        mFilterFunc = nullptr;
        if (filterFunc)
            mFilterFunc = [filterFunc](Scope::IGameEvent& event) { return filterFunc(static_cast<T&>(event)); };
        if (Ref<Scope::QVScope> scope = BeginEventWait(timeOut)) {
            scope->Listen<T>(evtID, [self = Weak(this)](T& event) {
                if (self) self->template _cacheEventParam<T>(event);
            });
        }
        return UntilEventOrTimeOut();
    }
    template <class T>
    Wait WaitEvent(float timeOut, WaitEventFilterDelegate<T> filterFunc = nullptr) {
        return WaitEvent<T>(T::kNumber, timeOut, std::move(filterFunc));
    }

    /// 0 or 1: only the latest accepted event is kept.
    int32_t CurTriggeredEvtCount() const;
    /// `T` must be the struct of the last wait.
    template <class T>
    std::optional<T> GetTriggerdEvent(int32_t index) const {
        if (index != 0 || !mTriggerdEvtCache) return std::nullopt;
        return mTriggerdEvtCache->As<T>();
    }
    template <class T>
    std::optional<T> GetFirstTriggeredEvent() const {
        return GetTriggerdEvent<T>(0);
    }

    /// Runs the routine on the default scheduler, where neither a battle's pause nor its end reaches it.
    Wait WaitUntilDone(Routine newCo);

protected:
    void OnReturnToPool() override;

    std::string mScopeName;

private:
    /// The listener of the current wait: keeps a copy of the event if the filter accepts it.
    template <class T>
    void _cacheEventParam(T& param) {
        const Boxed<Scope::IGameEvent> copy = param;
        if (!mFilterFunc || mFilterFunc(*copy)) mTriggerdEvtCache = copy;
    }

    /// Answers with the emptied scope through which to listen.
    Ref<Scope::QVScope> BeginEventWait(float timeOut);
    Wait UntilEventOrTimeOut();
    bool _evaluateWaitEvent() const;

    // Objects with the same path share these scopes, so either may be given back behind this object's back.
    Lease<Scope::QVScope> ownScope;
    Lease<Scope::QVScope> mCoEventScope;
    /// The current wait's, which only ever sees events of that wait's struct.
    Delegate<bool(Scope::IGameEvent&)> mFilterFunc;
    std::optional<Boxed<Scope::IGameEvent>> mTriggerdEvtCache;
    float mTimeOut = 0;
};

}  // namespace QVClient

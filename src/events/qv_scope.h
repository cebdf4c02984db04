// Named lifetimes. Scopes form one tree below "globe", and own subscriptions, timers and the scopes below them.
//
//   Ref<QVScope> scope = QVScope::Create("globe.battle.HUDMgr");
//   scope->Listen<EventHUDTipReturn>(Bind(this, &HUDMgr::OnTipReturn));
//   QVScope::Clear("globe.battle");   // ends that subscription
//
// Clearing a scope gives those below it back to the pool. Whoever may outlive that holds its scope as a `Lease`.

#pragma once

#include <string>
#include <vector>

#include "engine/object/hash.h"
#include "engine/object/spare_blocks.h"
#include "engine/routine/routine_handle.h"
#include "events/game_event_service.h"

namespace QVClient::Scope {

/// The base of what a timer passes to its callbacks.
struct ITimerCBParam {};

template <class T>
using DelegateTimerCallBack = std::type_identity_t<Delegate<void(const T&)>>;

class QVScope : public PooledObject {
public:
    using Record = GameEventService::EventRecord;

    static Ref<QVScope> Globe();
    /// The previous root is left as it is.
    static void SetGlobe(Ref<QVScope> root);

    /// Makes the scopes that are missing. A path that does not begin with "globe" gives none.
    static Ref<QVScope> Create(std::string_view path);
    /// Logs an error if only the last scope of the path is missing.
    static Ref<QVScope> Find(std::string_view path);
    static void Clear(std::string_view path);
    /// Keeps a literal from being taken for the `bool` of the other `Clear`.
    NO_SCRIPT static void Clear(const char* path) { Clear(std::string_view(path)); }
    /// Clears the scope and takes it out of its parent, back to the pool: for a scope named after one object, which
    /// would otherwise stay in the tree, empty, after the object is gone. The root is only cleared.
    static void Remove(std::string_view path);
    /// As `Remove(path)`, for this scope.
    NO_SCRIPT void Remove();
    static void AddChild(std::string_view path, std::string_view childName);
    /// The whole tree, with the numbers that each scope listens to.
    static std::string GetReport();

    Ref<QVScope> Parent() const;
    void SetParent(Ref<QVScope> parent);
    /// Made if it is missing. An empty tag stands for the next number of a counter.
    Ref<QVScope> AddChild(std::string_view tag);
    Ref<QVScope> GetChild(std::string_view tag) const;

    /// `handler` is anything that can be called with a `T&`.
    template <class T, class Handler>
    Ref<Record> Listen(Handler handler) {
        return Listen<T>(T::kNumber, std::move(handler));
    }
    template <class T, class Handler>
    HAS_SLOT Ref<Record> Listen(int32_t type, Handler handler) {
        const auto body = [&] { return Own(GameEventService::Ins()->AddEventListener<T>(type, handler)); };
        return binding::Replaceable("QVClient.Scope.QVScope.Listen", body, *this, type);
    }
    void RemoveListen(Ref<Record> e);

    /// Wakes or puts to sleep what the subtree has now. It is not remembered: whatever is added later is active.
    void SetEnable(bool val);
    /// Ends every subscription and timer of the subtree. The scope itself stays in its parent.
    void Clear(bool remainChildren);

    // A timer calls back at most `count` times, and runs `ondone` after one interval more. Each answers with its id.
    template <std::derived_from<ITimerCBParam> T>
    int32_t SetTimer(float interval, int32_t count, DelegateTimerCallBack<T> callBack, T param,
                     DelegateTimerCallBack<T> ondone = nullptr) {
        return _setTimer(interval, count, With(param, callBack), engine::Segment::Frame, With(param, ondone));
    }
    template <std::derived_from<ITimerCBParam> T>
    int32_t SetRealTimeTimer(float interval, int32_t count, DelegateTimerCallBack<T> callBack, T param,
                             DelegateTimerCallBack<T> ondone = nullptr) {
        return _setTimer(interval, count, With(param, callBack), engine::Segment::RealTime, With(param, ondone));
    }
    template <std::derived_from<ITimerCBParam> T>
    int32_t Invoke(float delay, DelegateTimerCallBack<T> cb, T param) {
        return SetTimer(delay, 1, std::move(cb), std::move(param));
    }
    template <std::derived_from<ITimerCBParam> T>
    int32_t InvokeRealTime(float delay, DelegateTimerCallBack<T> cb, T param) {
        return SetRealTimeTimer(delay, 1, std::move(cb), std::move(param));
    }
    /// Stops any scope's timer, without its `ondone`. Answers how many routines that ended.
    int32_t ClearTimer(int32_t timerId);

    // Scopes hold no resources; these are here for scripts and patches that call them.
    void RequestResource(std::string_view tagName);
    void ClearAllResource();

protected:
    void OnReturnToPool() override;

private:
    enum class Missing { Make, Fail };

    struct ReportInfo {
        uint32_t ScopeCount = 0;
        uint32_t EventCount = 0;
    };

    template <class T>
    static Delegate<void()> With(T param, DelegateTimerCallBack<T> callback) {
        return [param, callback] { callback(param); };
    }

    static Ref<QVScope> newScope(std::string tag);
    static Ref<QVScope> _fetchScope(std::string_view path, Missing missing);
    void makeReport(int32_t printLv, std::string& result, ReportInfo& repInfo) const;

    Ref<Record> Own(Ref<Record> record);
    int32_t _setTimer(float interval, int32_t count, Delegate<void()> callBack, engine::Segment segment,
                      Delegate<void()> ondone);
    void setTimerEnable(bool val);
    void setEventEnable(bool val);
    void cleanupAllTimer();

    // A record that was removed straight from the bus may be another scope's by now.
    std::vector<Lease<Record>> mEventsRecord;
    std::vector<Ref<QVScope>> children;  // oldest first
    // Routines add and drop their scopes as they start and end, so the map's nodes are recycled.
    std::unordered_map<std::string, Ref<QVScope>, engine::Hash<std::string>, std::equal_to<>,
                       engine::detail::SpareBlocks::Allocator<std::pair<const std::string, Ref<QVScope>>>>
        mDictChildScope;
    std::vector<engine::RoutineHandle> mTimersId;
    std::string mScopeName;
    Weak<QVScope> mParent;
};

}  // namespace QVClient::Scope

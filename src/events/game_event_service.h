// The event bus. Listeners subscribe through a scope (qv_scope.h).
//
//   GameEventService::Fire(EventFastBloomEnable{.enable = true});
//
// Before `Fire` returns, the active listeners of that very struct are called, newest first. They share the firer's
// struct, and may write results into it. A listener may subscribe, unsubscribe and fire as it likes: each record that
// was there when a firing began, and is still there and active when its turn comes, is called exactly once. An
// exception ends the firing and reaches the firer.

#pragma once

#include <unordered_map>
#include <vector>

#include "core/runtime/pooled_object.h"
#include "core/runtime/singleton.h"
#include "events/game_event.h"

namespace QVClient::Scope {

template <class T>
using GameEventHandler = Delegate<void(T& evtParam)>;

/// A handler together with the struct that it hears.
struct NO_SCRIPT AnyEventHandler {
    /// `handler` is anything that can be called with a `T&`.
    template <std::derived_from<IGameEvent> T, class Handler>
    static AnyEventHandler For(Handler handler) {
        return {&TypeOf<T>(), [handler](IGameEvent& event) mutable { handler(static_cast<T&>(event)); }};
    }

    const engine::Type* eventType = nullptr;
    Delegate<void(IGameEvent&)> call;
};

class GameEventService : public QVSingleton<GameEventService> {
public:
    enum class E_HANDLERSTATE : int32_t { REUSALBE, IDLE, SLEEPING, DYING, MAX };

    class EventPool;

    /// One subscription. Whoever added it removes it, and must not touch it afterwards.
    class EventRecord : public PooledObject {
    public:
        EventRecord();
        ~EventRecord() override;
        static Ref<EventRecord> Create();

        NO_SCRIPT void ReDefine(int32_t _t, AnyEventHandler _h, E_HANDLERSTATE _s);
        E_HANDLERSTATE State() const;
        void SetState(E_HANDLERSTATE state);
        void ChangeState(E_HANDLERSTATE state);
        NO_SCRIPT const AnyEventHandler& EventFunc() const;
        NO_SCRIPT void SetEventFunc(AnyEventHandler handler);

        int32_t evtTypeInt = -1;

    protected:
        void OnReturnToPool() override;

    private:
        friend class EventPool;

        /// What a firing is calling at each depth, so that a handler that is dropped during its own call lives until
        /// that call returns.
        struct CallFrame {
            CallFrame();
            ~CallFrame();

            const void* calling = nullptr;
            Delegate<void(IGameEvent&)> kept;
            CallFrame* outer;
        };

        /// Answers whether the record is active. Inline, since it is the whole cost of a firing.
        [[gnu::always_inline]] bool TryCallFunc(IGameEvent& param, const engine::Type& type, CallFrame& frame) const {
            if (m_state != E_HANDLERSTATE::IDLE) return false;
            if (m_eventFunc.eventType == &type) {
                frame.calling = m_target;
                m_invoke(m_target, param);
                if (frame.kept) [[unlikely]]
                    frame.kept = nullptr;
            }
            return true;
        }

        /// Keeps a handler that is being dropped, if it is being called, until its outermost call returns.
        static void KeepWhileCalled(const void* target, Delegate<void(IGameEvent&)> call);

        static inline CallFrame* innermostCall = nullptr;

        E_HANDLERSTATE m_state = E_HANDLERSTATE::REUSALBE;
        AnyEventHandler m_eventFunc;
        // The handler's single target called directly, or the whole handler.
        void (*m_invoke)(void* target, IGameEvent& param);
        void* m_target;
    };

    /// The subscriptions of one number.
    class EventPool : public PooledObject {
    public:
        static Ref<EventPool> Create(int32_t evtTypeInt);

        int32_t EventTypeInt() const;
        void SetEventTypeInt(int32_t evtTypeInt);
        int32_t RecordCount() const;

        NO_SCRIPT Ref<EventRecord> AddEvent(AnyEventHandler handler);
        /// Gives the record back to its pool. False if it is not listed here.
        bool RemoveEvent(Ref<EventRecord> rec);
        /// Starts a cache line of its own: where the walk's loop falls among the lines changes a firing's time by up to
        /// a third, whatever else is linked around it.
        [[gnu::aligned(64)]] NO_SCRIPT void DoCall(IGameEvent& param, const engine::Type& type);
        void DebugInfo() const;

    protected:
        void OnReturnToPool() override;

    private:
        struct Entry {
            uint64_t serial;  // rises with each addition, and never restarts
            Ref<EventRecord> record;
        };

        std::vector<Entry> mListRecord;
        uint64_t lastSerial = 0;
        uint64_t removals = 0;
        int32_t mEvtTypeInt = -1;
    };

    void Init() override;
    void UnInit() override;

    template <class T>
    HAS_SLOT static void Fire(T&& evt) {
        binding::Replaceable("QVClient.Scope.GameEventService.Fire", [&] { Ins()->FireEvent(evt); }, evt);
    }

    template <std::derived_from<IGameEvent> T>
    void FireEvent(T& evt) {
        Dispatch(evt.GetEventType(), evt, TypeOf<T>());
    }

    /// `evtType` must be the number of `T`, or the listener is never called.
    template <class T, class Handler = GameEventHandler<T>>
    Ref<EventRecord> AddEventListener(int32_t evtType, Handler listener) {
        return AddHandler(evtType, AnyEventHandler::For<T>(std::move(listener)));
    }
    NO_SCRIPT Ref<EventRecord> AddHandler(int32_t evtType, AnyEventHandler handler);
    void RemoveEventListener(Ref<EventRecord> rec);

    /// Logs how many listen to a number; for the least `int32_t`, to each number.
    void DebugPool(int32_t evtId) const;

private:
    void Dispatch(int32_t number, IGameEvent& event, const engine::Type& type);

    /// A number has an entry exactly while someone listens to it.
    std::unordered_map<int32_t, Ref<EventPool>> mEvtPoolQueryCache;
    /// The same entries for the numbers below `kIndexedNumbers`, which are nearly all that are fired, by number.
    std::vector<Ref<EventPool>> indexedPools;
};

}  // namespace QVClient::Scope

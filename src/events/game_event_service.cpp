/*
 * Delivers an event to the handlers that are subscribed under its number. Each number in use has a
 * pool of records in order of addition, found by index for small numbers and by hash for the rest.
 * Handlers may subscribe, remove and fire during a call, so a walk finds its place again by
 * serial, and a chain of call frames keeps a dropped handler alive until it returns. That chain
 * hangs on one static pointer without a lock, so all of this belongs on one thread.
 */
#include "events/game_event_service.h"

#include <algorithm>
#include <limits>

#include "core/runtime/mem_obj_pool.h"
#include "engine/object/log.h"

namespace QVClient::Scope {

using EventPool = GameEventService::EventPool;
using EventRecord = GameEventService::EventRecord;

namespace {

/// The host's numbers and the scripts' first ones, which a firing finds without hashing.
constexpr int32_t kIndexedNumbers = 1024;

bool IsIndexed(int32_t number) {
    return number >= 0 && number < kIndexedNumbers;
}

// The way to call a handler for which `AsDirectCall` gives no direct call; `handler` is then the
// record's own delegate.
void CallWhole(void* handler, IGameEvent& param) {
    (*static_cast<const Delegate<void(IGameEvent&)>*>(handler))(param);
}

}  // namespace

// The target points into the record itself, so a record must keep its address.
EventRecord::EventRecord() : m_invoke(&CallWhole), m_target(&m_eventFunc.call) {}

Ref<EventRecord> EventRecord::Create() {
    return MemObjPool<EventRecord>::GetObj();
}

void EventRecord::ReDefine(int32_t _t, AnyEventHandler _h, E_HANDLERSTATE _s) {
    evtTypeInt = _t;
    SetEventFunc(std::move(_h));
    SetState(_s);
}

GameEventService::E_HANDLERSTATE EventRecord::State() const {
    return m_state;
}

void EventRecord::SetState(E_HANDLERSTATE state) {
    m_state = state;
}

void EventRecord::ChangeState(E_HANDLERSTATE state) {
    SetState(state);
}

const AnyEventHandler& EventRecord::EventFunc() const {
    return m_eventFunc;
}

void EventRecord::SetEventFunc(AnyEventHandler handler) {
    // The old handler is held until the new call and target are in place, because its destruction
    // can run code that comes back to this record.
    AnyEventHandler old = std::exchange(m_eventFunc, std::move(handler));
    const void* oldTarget = m_target;
    if (const auto direct = m_eventFunc.call.AsDirectCall(); direct.call) {
        m_invoke = direct.call, m_target = direct.target;
    } else {
        m_invoke = &CallWhole, m_target = &m_eventFunc.call;
    }
    KeepWhileCalled(oldTarget, std::move(old.call));
}

EventRecord::~EventRecord() {
    KeepWhileCalled(m_target, std::move(m_eventFunc.call));
}

EventRecord::CallFrame::CallFrame() : outer(innermostCall) {
    // Frames lie on the stack of `DoCall`, so they end in reverse order, also when a handler
    // throws, and the chain stays whole.
    innermostCall = this;
}

EventRecord::CallFrame::~CallFrame() {
    innermostCall = outer;
}

void EventRecord::KeepWhileCalled(const void* target, Delegate<void(IGameEvent&)> call) {
    // If a handler fires an event that calls it again, two frames are calling it. The outer one
    // has to keep it, since the inner frame ends while the outer call still runs.
    CallFrame* outermost = nullptr;
    for (CallFrame* frame = innermostCall; frame; frame = frame->outer) {
        if (frame->calling == target) outermost = frame;
    }
    // A handler already kept there is this very one.
    if (outermost && !outermost->kept) outermost->kept = std::move(call);
}

void EventRecord::OnReturnToPool() {
    // The empty handler releases what was captured now, not when the record is next used.
    ReDefine(-1, {}, E_HANDLERSTATE::REUSALBE);
}

Ref<EventPool> EventPool::Create(int32_t evtTypeInt) {
    Ref<EventPool> pool = MemObjPool<EventPool>::GetObj();
    pool->SetEventTypeInt(evtTypeInt);
    return pool;
}

int32_t EventPool::EventTypeInt() const {
    return mEvtTypeInt;
}

void EventPool::SetEventTypeInt(int32_t evtTypeInt) {
    mEvtTypeInt = evtTypeInt;
}

int32_t EventPool::RecordCount() const {
    return static_cast<int32_t>(mListRecord.size());
}

Ref<EventRecord> EventPool::AddEvent(AnyEventHandler handler) {
    Ref<EventRecord> record = EventRecord::Create();
    record->ReDefine(mEvtTypeInt, std::move(handler), E_HANDLERSTATE::IDLE);
    // Added at the back with a rising serial, which keeps the list sorted for the search in
    // `DoCall` and puts new records outside a walk already under way.
    mListRecord.push_back({++lastSerial, record});
    return record;
}

bool EventPool::RemoveEvent(Ref<EventRecord> rec) {
    auto found = std::ranges::find(mListRecord, rec, &Entry::record);
    if (found == mListRecord.end()) return false;
    // Unlisted and counted before the record is returned, because that drops its handler, which
    // may remove further records from this list.
    mListRecord.erase(found);
    ++removals;
    rec->ReturnToPool();
    return true;
}

void EventPool::DoCall(IGameEvent& param, const engine::Type& type) {
    EventRecord::CallFrame frame;
    for (size_t index = mListRecord.size(); index > 0;) {
        const Entry& entry = mListRecord[--index];
        // Read before the call, since adding or removing records can leave `entry` dangling.
        const uint64_t serial = entry.serial, removalsBefore = removals;
        entry.record.Get()->TryCallFunc(param, type, frame);
        // Those still to be called are the older ones, wherever they are now. If this pool has meanwhile been given to
        // another number, all its entries are newer.
        if (removals != removalsBefore) [[unlikely]] {
            // Say 5 of the serials 3, 5, 8 was just called. If 8 went, 5 is now at index 1 and 3
            // comes next; if 3 went, 5 is at 0 and the walk ends. If 5 itself went, the index of 8
            // serves as well.
            index = std::ranges::lower_bound(mListRecord, serial, {}, &Entry::serial) - mListRecord.begin();
        }
    }
}

void EventPool::DebugInfo() const {
    engine::Log::Info("EventTypeInt : {0} | Count : {1}, ", EventTypeInt(), RecordCount());
}

void EventPool::OnReturnToPool() {
    mEvtTypeInt = -1;
    // Makes a walk that is still under way search again, and so end, instead of reading the
    // emptied list.
    ++removals;
    mListRecord.clear();
}

void GameEventService::Init() {}

void GameEventService::UnInit() {}

void GameEventService::Dispatch(int32_t number, IGameEvent& event, const engine::Type& type) {
    if (IsIndexed(number)) {
        if (number >= std::ssize(indexedPools) || !indexedPools[number].Identity()) return;
        // Holds the pool through the walk: a handler may grow the vector by subscribing, or empty
        // this slot by removing the last record.
        return Ref(indexedPools[number])->DoCall(event, type);
    }
    auto found = mEvtPoolQueryCache.find(number);
    if (found != mEvtPoolQueryCache.end()) Ref(found->second)->DoCall(event, type);
}

Ref<EventRecord> GameEventService::AddHandler(int32_t evtType, AnyEventHandler handler) {
    if (!mEvtPoolQueryCache.contains(evtType)) {
        const Ref<EventPool> pool = EventPool::Create(evtType);
        mEvtPoolQueryCache.emplace(evtType, pool);
        if (IsIndexed(evtType)) {
            // Grows just as far as needed: number 700 makes 701 slots, and those without listeners
            // stay null.
            if (evtType >= std::ssize(indexedPools)) indexedPools.resize(evtType + 1);
            indexedPools[evtType] = pool;
        }
    }
    return mEvtPoolQueryCache.at(evtType)->AddEvent(std::move(handler));
}

void GameEventService::RemoveEventListener(Ref<EventRecord> rec) {
    const int32_t number = rec->evtTypeInt;
    auto found = mEvtPoolQueryCache.find(number);
    if (found == mEvtPoolQueryCache.end()) return;
    // Dropping the handler drops what it has captured, which may remove further records.
    const Lease<EventPool> pool = found->second;
    // The removal may already have led to this pool's return, which empties the lease. Going on
    // would then erase a newer pool of the same number.
    if (!pool->RemoveEvent(rec) || !pool || pool->RecordCount() > 0) return;
    mEvtPoolQueryCache.erase(number);
    // Both entries go before the pool is returned, so no later firing or subscription can reach
    // it.
    if (IsIndexed(number)) indexedPools.at(number) = nullptr;
    pool->ReturnToPool();
}

void GameEventService::DebugPool(int32_t evtId) const {
    for (const auto& [number, pool] : mEvtPoolQueryCache) {
        if (evtId == number || evtId == std::numeric_limits<int32_t>::min()) pool->DebugInfo();
    }
}

}  // namespace QVClient::Scope

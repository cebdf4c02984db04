// The record of one finger, or of the mouse, that the input module hands to the UI. Records are pooled: a finger takes
// one when it comes down and gives it back when it lifts, so a warm touch allocates nothing.
//
//   Ref<QVPointerEventData> record = PointerDataPool::GetObj<QVPointerEventData>(createFunc);
//   record->RecordTouchInfo(touch);
//   if (record->IfSwipeOrDrag()) ...   // a quick flick rather than a drag
//   record->ReturnToPool();

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/object/reset.h"
#include "engine/ui/events/ui_event.h"

namespace QVClient::CustomInput {

class QVPointerEventData;

/// The free records of one type. A record is a pointer event of the engine, so it has a pool of its own kind.
class PointerDataPool : public Object {
public:
    /// The oldest free record of that type, or else a new one from the factory.
    template <class T>
    static Ref<T> GetObj(const Delegate<Ref<QVPointerEventData>()>& createFunc) {
        return Cast<T>(Of<T>()->Take(createFunc));
    }

    void ReturnObj(Ref<QVPointerEventData> record);
    int32_t CreateCount() const { return createdCnt; }
    int32_t FreeCount() const { return static_cast<int32_t>(freeRecords.size() - oldest); }

    /// The pool of that type.
    template <class T>
    static Ref<PointerDataPool> Of() {
        Ref<PointerDataPool>& pool = *slot<T>;
        if (!pool) pool = Make<PointerDataPool>();
        return pool;
    }

private:
    template <class T>
    static inline constinit engine::Resettable<Ref<PointerDataPool>> slot{engine::ResetStage::Game};

    Ref<QVPointerEventData> Take(const Delegate<Ref<QVPointerEventData>()>& createFunc);

    std::vector<Ref<QVPointerEventData>> freeRecords;
    size_t oldest = 0;
    uint32_t mPoolIDCnter = 0;
    int32_t createdCnt = 0;
};

class QVPointerEventData : public engine::PointerEvent {
public:
    explicit QVPointerEventData(Ref<engine::UiEventSystem> eventSystem = nullptr);

    /// The pool that handed it out; none while it is free, or if it was made directly.
    Ref<PointerDataPool> Host() const { return host; }
    void SetHost(Ref<PointerDataPool> pool) { host = std::move(pool); }
    uint32_t PoolSeqID() const { return mPoolSeqID; }
    void SetPoolSeqID(uint32_t id) { mPoolSeqID = id; }
    /// Changes each time the record is given back, and never restarts.
    NO_SCRIPT uint64_t Generation() const { return generation; }

    void GetFromPool();
    /// Does nothing without a host.
    void ReturnToPool();
    void ClearPool() {}

    /// Notes the phase of the touch in this frame.
    void RecordTouchInfo(const engine::Touch& touch);
    /// True for a swipe, a touch that has rested in few of its frames so far; false for a drag.
    bool IfSwipeOrDrag() const;
    /// The recorded phases, joined by "|".
    std::string TouchPhaseInfo() const;

    /// One entry for each frame of the touch since the record left its pool.
    std::vector<engine::TouchPhase> mListTouchPhaseRecord;

protected:
    virtual void OnGetFromPool();
    virtual void OnReturnToPool();

private:
    Ref<PointerDataPool> host;
    uint64_t generation = 0;
    uint32_t mPoolSeqID = 0;
};

}  // namespace QVClient::CustomInput

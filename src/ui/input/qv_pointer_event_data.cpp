/*
 * Lends out pointer records, takes them back and judges a touch by the phases it has gone through.
 * Take marks a record with its pool and a sequence number and then resets it; ReturnToPool undoes
 * the mark and puts it back in the list. In between, RecordTouchInfo adds one phase per call,
 * which IfSwipeOrDrag and TouchPhaseInfo read.
 */
#include "ui/input/qv_pointer_event_data.h"

#include <array>
#include <cstddef>

#include "ui/input/qv_input_mgr.h"

namespace QVClient::CustomInput {
namespace {

// Enough frames for a long press, so that a warm record never grows its list.
constexpr size_t kReservedPhases = 256;

// Indexed by the value of the phase, so the order must match that of TouchPhase.
constexpr std::array<std::string_view, 5> kPhaseNames{"Began", "Moved", "Stationary", "Ended", "Cancelled"};

}  // namespace

Ref<QVPointerEventData> PointerDataPool::Take(const Delegate<Ref<QVPointerEventData>()>& createFunc) {
    Ref<QVPointerEventData> record;
    // Moving an index spares shifting the list. With three free records, oldest goes 0, 1, 2, and
    // the third take empties the list and resets it to 0.
    if (oldest < freeRecords.size()) {
        record = std::move(freeRecords[oldest++]);
        if (oldest == freeRecords.size()) {
            freeRecords.clear();
            oldest = 0;
        }
    } else {
        record = createFunc();
        ++createdCnt;
    }
    record->SetHost(Ref<PointerDataPool>(this));
    // Raised before use, so the first number is 1 and 0 is left for a record that is free.
    record->SetPoolSeqID(++mPoolIDCnter);
    record->GetFromPool();
    return record;
}

void PointerDataPool::ReturnObj(Ref<QVPointerEventData> record) {
    // The slots of records handed out again are dropped first, so that the list never outgrows the records made.
    freeRecords.erase(freeRecords.begin(), freeRecords.begin() + static_cast<std::ptrdiff_t>(oldest));
    oldest = 0;
    freeRecords.push_back(std::move(record));
}

QVPointerEventData::QVPointerEventData(Ref<engine::UiEventSystem> eventSystem) : PointerEvent(std::move(eventSystem)) {
    mListTouchPhaseRecord.reserve(kReservedPhases);
}

void QVPointerEventData::GetFromPool() {
    OnGetFromPool();
}

void QVPointerEventData::ReturnToPool() {
    // Taking the host away makes a second return do nothing, so a record cannot enter the free
    // list twice.
    const Ref<PointerDataPool> pool = std::exchange(host, nullptr);
    if (!pool) return;
    OnReturnToPool();
    ++generation;
    mPoolSeqID = 0;
    pool->ReturnObj(Ref<QVPointerEventData>(this));
}

void QVPointerEventData::OnGetFromPool() {
    Clear();
    mListTouchPhaseRecord.clear();
}

void QVPointerEventData::OnReturnToPool() {
    mListTouchPhaseRecord.clear();
}

void QVPointerEventData::RecordTouchInfo(const engine::Touch& touch) {
    mListTouchPhaseRecord.push_back(touch.phase);
}

bool QVPointerEventData::IfSwipeOrDrag() const {
    if (!QVInputMgr::Ins()->EnableSwipe() || mListTouchPhaseRecord.empty()) return false;
    int32_t resting = 0;
    for (const engine::TouchPhase phase : mListTouchPhaseRecord) {
        // Counts resting frames in total, not in a row. With a limit of 3, three Stationary phases
        // still pass as a swipe and the fourth makes it a drag.
        if (phase == engine::TouchPhase::Stationary && ++resting > QVInputMgr::Ins()->SwipeFrameTh()) return false;
    }
    return true;
}

std::string QVPointerEventData::TouchPhaseInfo() const {
    std::string text;
    for (const engine::TouchPhase phase : mListTouchPhaseRecord) {
        if (!text.empty()) text += '|';
        // Began, Moved and Ended give "Began|Moved|Ended"; at() throws for a value that has no
        // name.
        text += kPhaseNames.at(static_cast<size_t>(phase));
    }
    return text;
}

}  // namespace QVClient::CustomInput

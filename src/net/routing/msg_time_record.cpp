/*
 * Keeps one pending send and receive pair and a ring of finished pairs. A send starts a new
 * pending pair, and an answer completes it and copies it into the ring. The pending pair also
 * tells whether the last send is still recent enough.
 */
#include "net/routing/msg_time_record.h"

#include <algorithm>

#include "engine/time/clock.h"
#include "engine/time/time_span.h"
#include "net/routing/qv_net_manager.h"

namespace QVClient {

using engine::Clock, engine::TimeSpan;

int64_t MsgTimeRecord::TimeInfo::GetLantency() const {
    return (recTime - sendTime) / TimeSpan::TicksPerMillisecond;
}

std::string MsgTimeRecord::TimeInfo::ToString() const {
    return Format("【lag:{0}ms|s:{1}|r:{2}】", GetLantency(), sendTime, recTime);
}

void MsgTimeRecord::Init(int32_t reqId, int32_t maxCnt) {
    mQRecordTime.resize(std::max(maxCnt, 0));
    // After a shrink the write position may lie outside the ring: position 5 with a maxCnt of 3
    // goes back to 0, and the ring counts as full.
    if (mRecIndex > 0 && mRecIndex >= maxCnt) {
        mDataCycled = true;
        mRecIndex = 0;
    }
    mReqId = reqId;
}

void MsgTimeRecord::RecordSendTime() {
    mPendingTime = {Clock::UtcTicks(), 0};
}

void MsgTimeRecord::RecordRecTime() {
    mPendingTime.recTime = Clock::UtcTicks();
    // Needs an Init with a maxCnt of at least 1, since at throws on an empty ring.
    mQRecordTime.at(mRecIndex) = mPendingTime;
    if (++mRecIndex < std::ssize(mQRecordTime)) return;
    mDataCycled = true;
    mRecIndex = 0;
}

bool MsgTimeRecord::ValidInterval() const {
    if (mPendingTime.sendTime == 0) return true;
    // Part seconds are cut off, so 9.9 seconds count as 9.
    const int64_t wholeSeconds = (Clock::UtcTicks() - mPendingTime.sendTime) / TimeSpan::TicksPerSecond;
    return static_cast<float>(wholeSeconds) < QVNetManager::Ins()->CONNECT_WAITTIME();
}

void MsgTimeRecord::ResetPendingInfo() {
    mPendingTime = {};
}

std::string MsgTimeRecord::GetLatencyInfo() const {
    const int64_t slots = std::ssize(mQRecordTime);
    std::string pairs;
    for (int64_t age = 1; age <= (mDataCycled ? slots : mRecIndex); ++age) {
        // With 4 slots, a full ring and mRecIndex 1, ages 1 to 4 give slots 0, 3, 2 and 1.
        const int64_t slot = (mRecIndex - age + slots) % slots;
        pairs += Format("{0}-index:{1}\n", mQRecordTime.at(slot), slot);
    }
    return Format("Latency Of ReqId : {0}\n  LatestRec:{1}\n{2}", mReqId, mPendingTime, pairs);
}

void MsgTimeRecord::OnReturnToPool() {
    std::ranges::fill(mQRecordTime, TimeInfo());
    mRecIndex = 0;
    mDataCycled = false;
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient

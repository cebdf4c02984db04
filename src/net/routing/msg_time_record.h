// When one kind of request was last sent, and how long its latest answers took.

#pragma once

#include <string>
#include <vector>

#include "core/runtime/pooled_object.h"

namespace QVClient {

class MsgTimeRecord : public PooledObject {
public:
    /// In ticks of the UTC clock; 0 for none.
    struct TimeInfo {
        /// In whole milliseconds.
        int64_t GetLantency() const;
        std::string ToString() const;

        int64_t sendTime = 0;
        int64_t recTime = 0;
    };

    /// Keeps the latest `maxCnt` pairs.
    void Init(int32_t reqId, int32_t maxCnt);

    void RecordSendTime();
    /// Pairs this moment with the last send, which stays the last send.
    void RecordRecTime();
    /// False once the last send, answered or not, lies `CONNECT_WAITTIME` back.
    SCRIPT_METHOD bool ValidInterval() const;
    void ResetPendingInfo();

    /// The pairs for the log, the newest first.
    std::string GetLatencyInfo() const;

protected:
    void OnReturnToPool() override;

private:
    std::vector<TimeInfo> mQRecordTime;  // a ring
    int32_t mRecIndex = 0;
    bool mDataCycled = false;
    TimeInfo mPendingTime;
    int32_t mReqId = 0;
};

}  // namespace QVClient

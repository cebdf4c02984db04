// The game server's clock, kept between synchronisations, and the date texts of the tables.
//
//   if (QVTimerMgr::Ins()->IfIsTime("202401010000", "202401020000")) ShowNewYearShop();

#pragma once

#include "core/runtime/singleton.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace Protocol {
class TimeStampSimple;
}

namespace QVClient {

class QVTimerMgr : public QVSingleton<QVTimerMgr> {
public:
    // The service needs no set-up, and both of these throw.
    void Init() override;
    void UnInit() override;

    /// Real seconds since the start.
    float RealTimeStamp() const;
    /// In Unix seconds. It runs on in real time, and jumps at each synchronisation.
    int32_t ServerTimeInSecond() const;
    /// In hours ahead of UTC.
    int32_t ServerTimeZone() const;
    void SetServerTimeZone(int32_t zone);
    void SyncServerTime(Ref<Protocol::TimeStampSimple> netTimeData);
    void SyncServerTimeByInt(int32_t zone, int32_t time);

    // The device's clock. Each leaves its answer in the field below.
    engine::DateTime GetTime();
    engine::DateTime GetUTCTime();

    /// In the device's zone, with the offset that this had in 1970.
    engine::DateTime GetDateTimeByTimeStamp(int64_t unixTimeStamp) const;
    /// From twelve digits: year, month, day, hour, minute. Throws `FormatError` for anything else.
    engine::DateTime GetDateTimeByTimeStamp(std::string_view stringStamp) const;
    engine::DateTime GetDateTimeInServerTime(int32_t second) const;
    /// The latest date for an empty text, and, with an error, for one that does not fit.
    static engine::DateTime ParseStringTime(std::string_view strTime, std::string_view pattern);

    /// Whether the server's time, in the device's zone, lies from the start up to the end. An empty text is open.
    bool IfIsTime(std::string_view startTime, std::string_view endTime) const;
    bool IfDTime(std::string_view startTime, std::string_view endTime) const;

    // Both drop the fraction.
    static int32_t TickToSec(int64_t ticks);
    static float TickToSecFloat(int64_t ticks);

    void StartStopWatch();
    /// Answers with the milliseconds.
    int64_t StopStopWatch();

    engine::DateTime Time;
    engine::DateTime UTCTime;

private:
    int32_t mServerTimeInSec = 0;
    int32_t serverZone = 0;
    float mLastSyncTime = 0;
    engine::Stopwatch sw;
};

}  // namespace QVClient

/*
 * Works out the server's time as the last synchronised value plus the real time passed since, so
 * nothing has to be asked of the server in between. Texts from the tables are parsed into dates,
 * which `IfIsTime` compares with that time. A synchronisation has to come first, as the stored
 * values start at zero.
 */
#include "core/app/qv_timer_mgr.h"

#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "protocol/records/login.h"

namespace QVClient {

using engine::DateTime, engine::TimeSpan;

namespace {

constexpr std::string_view kStampPattern = "yyyyMMddHVov";

}  // namespace

void QVTimerMgr::Init() {
    throw engine::Error("QVTimerMgr.Init is not implemented");
}

void QVTimerMgr::UnInit() {
    throw engine::Error("QVTimerMgr.UnInit is not implemented");
}

float QVTimerMgr::RealTimeStamp() const {
    return engine::Clock::RealTime();
}

int32_t QVTimerMgr::ServerTimeInSecond() const {
    // With 1000 synchronised at real second 50, a call at 57.9 gives 1000 + 7 = 1007, since the
    // cast drops the fraction.
    return mServerTimeInSec + static_cast<int32_t>(RealTimeStamp() - mLastSyncTime);
}

int32_t QVTimerMgr::ServerTimeZone() const {
    return serverZone;
}

void QVTimerMgr::SetServerTimeZone(int32_t zone) {
    serverZone = zone;
}

void QVTimerMgr::SyncServerTime(Ref<Protocol::TimeStampSimple> netTimeData) {
    SyncServerTimeByInt(netTimeData->zone, netTimeData->time);
}

void QVTimerMgr::SyncServerTimeByInt(int32_t zone, int32_t time) {
    SetServerTimeZone(zone);
    mServerTimeInSec = time;
    // Must change together with the server's time: with an old mark, seconds already contained in
    // the new value would be added again.
    mLastSyncTime = RealTimeStamp();
}

DateTime QVTimerMgr::GetTime() {
    return Time = DateTime::Now();
}

DateTime QVTimerMgr::GetUTCTime() {
    return UTCTime = DateTime::UtcNow();
}

DateTime QVTimerMgr::GetDateTimeByTimeStamp(int64_t unixTimeStamp) const {
    return DateTime::UnixEpoch().ToLocal().AddSeconds(static_cast<double>(unixTimeStamp));
}

DateTime QVTimerMgr::GetDateTimeByTimeStamp(std::string_view stringStamp) const {
    if (auto parsed = DateTime::ParseExact(stringStamp, kStampPattern)) return *parsed;
    throw engine::FormatError(Format("\"{0}\" is no date and time of twelve digits", stringStamp));
}

DateTime QVTimerMgr::GetDateTimeInServerTime(int32_t second) const {
    return DateTime::FromUnixSeconds(second).AddHours(ServerTimeZone());
}

DateTime QVTimerMgr::ParseStringTime(std::string_view strTime, std::string_view pattern) {
    if (strTime.empty()) return DateTime::Max();
    try {
        if (auto parsed = DateTime::ParseExact(strTime, pattern)) return *parsed;
    } catch (const engine::FormatError&) {  // NOLINT(bugprone-empty-catch): answered below, as it says
        // A malformed pattern counts as a text that does not fit.
    }
    QVLog::Error("ParseStringTime Error!");
    return DateTime::Max();
}

bool QVTimerMgr::IfIsTime(std::string_view startTime, std::string_view endTime) const {
    const DateTime now = GetDateTimeByTimeStamp(ServerTimeInSecond());
    // An empty start has to be caught here, because `ParseStringTime` turns it into the latest
    // date and the period would never begin. For the end that same answer leaves the period open.
    // A start that does not fit therefore keeps the period shut, and such an end keeps it open.
    const DateTime start = startTime.empty() ? DateTime::Min() : ParseStringTime(startTime, kStampPattern);
    const DateTime end = ParseStringTime(endTime, kStampPattern);
    // For 10:00 to 11:00, 10:00 is inside and 11:00 is not, so adjoining periods never overlap.
    return start <= now && now < end;
}

bool QVTimerMgr::IfDTime(std::string_view startTime, std::string_view endTime) const {
    return IfIsTime(startTime, endTime);
}

int32_t QVTimerMgr::TickToSec(int64_t ticks) {
    return static_cast<int32_t>(ticks / TimeSpan::TicksPerSecond);
}

float QVTimerMgr::TickToSecFloat(int64_t ticks) {
    return static_cast<float>(ticks / TimeSpan::TicksPerSecond);
}

void QVTimerMgr::StartStopWatch() {
    sw.Restart();
}

int64_t QVTimerMgr::StopStopWatch() {
    sw.Stop();
    return sw.ElapsedMilliseconds();
}

}  // namespace QVClient

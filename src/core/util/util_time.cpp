/*
 * Converts and compares times by arithmetic on ticks. Timestamps count from the Unix epoch in
 * local time, so conversions in both directions have to go through LocalEpoch.
 */
#include <algorithm>

#include "core/util/util.h"
#include "engine/object/strings.h"

using engine::DateTime;

namespace {

DateTime LocalEpoch() {
    return DateTime::UnixEpoch().ToLocal();
}

}  // namespace

bool Util::IsSameDay(int64_t ticks1, int64_t ticks2) {
    return ticks1 / ONEDAY == ticks2 / ONEDAY;
}

bool Util::CheckMatchTimeInOneDay(int64_t startTime, int64_t endTime) {
    const int64_t now = DateTime::Now().Ticks() % ONEDAY;
    return startTime % ONEDAY <= now && now < endTime % ONEDAY;
}

void Util::GetCorrectDateTime(int32_t duration, int32_t delay, DateTime baseTime, DateTime& startTime,
                              DateTime& endTime) {
    if (duration < 1) return;
    // Minutes and seconds are dropped: a base of 14:35 with delay 1 and duration 7 starts at 14:00
    // the next day and ends seven days later.
    startTime = baseTime.Date().AddHours(baseTime.Hour()).AddDays(delay);
    endTime = startTime.AddDays(duration);
}

int64_t Util::ConvertDateTimeToInt(DateTime time) {
    return (time.Ticks() - LocalEpoch().Ticks()) / ONEMILLISECOND;
}

DateTime Util::ConvertStringToDateTime(std::string_view timeStamp) {
    // The four zeros multiply by ten thousand, from milliseconds to ticks: "15" becomes 150000.
    return LocalEpoch() + engine::TimeSpan(engine::Strings::ToInt64(std::string(timeStamp) + "0000"));
}

int64_t Util::GetUTCTime(DateTime time) {
    return (time.Ticks() - LocalEpoch().Ticks()) / ONESECONDS;
}

int32_t Util::GetCurFavorability(int32_t favorability, int64_t time1, int64_t time2, int32_t bufferDay,
                                 int32_t subFavorability) {
    const int64_t daysSince = std::max<int64_t>(0, DateTime::Now().Ticks() / ONEDAY - std::max(time1, time2) / ONEDAY);
    const int64_t daysOfLoss = std::max<int64_t>(0, daysSince - bufferDay);
    // With 100 points, 5 lost a day, 3 buffer days and the later time 10 days back, 7 days count
    // and 65 points remain.
    return static_cast<int32_t>(std::clamp<int64_t>(favorability - subFavorability * daysOfLoss, 1, INT32_MAX));
}

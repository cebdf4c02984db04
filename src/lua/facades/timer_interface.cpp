/*
 * Turns the server's Unix second into calendar answers through two readings: DeviceNow shows it on
 * the device's clock, ServerNow on the server's. The ends of day, week and month, the weekday and
 * the day count use the first, while CheckIsInTime and the chat text compare in the second. A
 * function that needs several parts of the current time takes one reading and works from it, so
 * the parts belong to the same moment.
 */
#include "lua/facades/timer_interface.h"

#include <cmath>

#include "core/app/qv_timer_mgr.h"
#include "core/log/qv_log.h"
#include "engine/object/format.h"
#include "engine/time/time_zone.h"
#include "tables/table_string.h"

namespace QVClient::LuaInterface {

using engine::DateTime;
using engine::TimeSpan;

namespace {

constexpr std::string_view kStampPattern = "yyyyMMddHVov";
// Ids in the string table: the first two texts serve as date patterns, the third as a format
// filled with the minutes.
constexpr int32_t kChatOtherDay = 2540;
constexpr int32_t kChatOtherHour = 2541;
constexpr int32_t kChatMinutesAgo = 2542;

DateTime DeviceNow() {
    const Ref<QVTimerMgr> timer = QVTimerMgr::Ins();
    return timer->GetDateTimeByTimeStamp(timer->ServerTimeInSecond());
}

DateTime ServerNow() {
    const Ref<QVTimerMgr> timer = QVTimerMgr::Ins();
    return timer->GetDateTimeInServerTime(timer->ServerTimeInSecond());
}

DateTime ParseStamp(std::string_view text) {
    return QVTimerMgr::ParseStringTime(text, kStampPattern);
}

/// Monday 1 to Sunday 7.
int32_t WeekDayOf(DateTime time) {
    // DayOfWeek counts from Sunday as 0, so Sunday alone is moved, to 7.
    const auto day = static_cast<int32_t>(time.DayOfWeek());
    return day == 0 ? 7 : day;
}

int32_t SecondsBetween(DateTime from, DateTime to) {
    // The division drops the part of a second, toward zero: 1.9 gives 1 and -1.9 gives -1.
    return static_cast<int32_t>((to - from).Ticks() / TimeSpan::TicksPerSecond);
}

/// A pattern from a script or the game data that is malformed gives the empty text.
std::string Written(DateTime time, std::string_view pattern) {
    try {
        return time.ToString(pattern);
    } catch (const std::exception& error) {
        QVLog::Error("Cannot write a date with the pattern \"{0}\": {1}", pattern, error.what());
        return "";
    }
}

}  // namespace

int32_t TimerInterface::GetServerTime() {
    return QVTimerMgr::Ins()->ServerTimeInSecond();
}

void TimerInterface::GetServerTimeYMDHMiSMs(int32_t& y, int32_t& m, int32_t& d, int32_t& h, int32_t& mi, int32_t& s,
                                            int32_t& ms) {
    const DateTime now = DeviceNow();
    y = now.Year();
    m = now.Month();
    d = now.Day();
    h = now.Hour();
    mi = now.Minute();
    s = now.Second();
    ms = 0;
}

int32_t TimerInterface::GetSnap2TodayEndTime() {
    const DateTime now = DeviceNow();
    // Lies between 1 and 86400: 22:00:00 gives 7200, and midnight itself gives a full day, not 0.
    return SecondsBetween(now, now.Date().AddDays(1));
}

int32_t TimerInterface::GetSnap2WeekEndTime() {
    const DateTime now = DeviceNow();
    // The day of the same reading: the clock may pass midnight between two.
    const DateTime monday = now.Date().AddDays(-(WeekDayOf(now) - 1));
    // Wednesday 12:00 is weekday 3, so monday lies two days back; seven days on from there leaves
    // 4.5 days, or 388800 seconds.
    return SecondsBetween(now, monday.AddDays(7));
}

int32_t TimerInterface::GetSnap2MonthEndTime() {
    const DateTime now = DeviceNow();
    const DateTime first(now.Year(), now.Month(), 1);
    // Ends one second before the next month, unlike the day and week counts: 30 April 23:00:00
    // gives 3599, and the month's last second gives 0.
    return SecondsBetween(now, first.AddMonths(1).AddSeconds(-1));
}

int32_t TimerInterface::GetWeekDay() {
    return WeekDayOf(DeviceNow());
}

bool TimerInterface::IsInTime(std::string_view start, std::string_view end) {
    return QVTimerMgr::Ins()->IfIsTime(start, end);
}

bool TimerInterface::IsInTimeLocal(std::string_view start, std::string_view end) {
    // The end itself still counts here, unlike in IsInTime. An empty end leaves the window open,
    // but an empty start also becomes the largest date-time, so it does not mean "no lower bound".
    return CheckIsInTime(ParseStamp(start), ParseStamp(end));
}

bool TimerInterface::IsInTodayTime(std::string_view start, std::string_view end) {
    const std::optional<DateTime> from = DateTime::Parse(start);
    const std::optional<DateTime> to = DateTime::Parse(end);
    // Two bare times both fall on today, so such a window has to begin and end within one day.
    return from && to && CheckIsInTime(*from, *to);
}

bool TimerInterface::CheckIsInTime(DateTime start, DateTime end) {
    // All three are taken for local readings, so the server's wall clock meets the window as wall-clock values.
    const DateTime now = ServerNow().ToUtc();
    return start.ToUtc() <= now && now <= end.ToUtc();
}

DateTime TimerInterface::GetLocalDateWithServerZone(DateTime localTime) {
    // Arithmetic stops at the ends of the calendar, so the largest date-time stays the largest.
    const TimeSpan base = engine::TimeZone::BaseOffset();
    // Takes the server's zone off and puts the device's on. With the device at +05:30 and the
    // server at 8, the shift is 5 - 8 hours plus 30 minutes, so 12:00 becomes 09:30.
    return localTime.AddHours(base.Hours() + base.Days() * 24 - QVTimerMgr::Ins()->ServerTimeZone())
        .AddMinutes(base.Minutes());
}

std::string TimerInterface::GetDateStringWithServerZone(std::string_view timeString, std::string_view format) {
    return Written(GetLocalDateWithServerZone(ParseStamp(timeString)), format);
}

std::string TimerInterface::GetTimeStringByStamp(int64_t timer, std::string_view format) {
    return Written(QVTimerMgr::Ins()->GetDateTimeByTimeStamp(timer), format);
}

std::string TimerInterface::GetMonthDayStringByTimeString(std::string_view timer) {
    return Written(ParseStamp(timer), "M");
}

std::string TimerInterface::GetDayHourStringByTimeString(std::string_view timer) {
    return Written(ParseStamp(timer), "t");
}

double TimerInterface::GetIntervalSecondsWithServer(std::string_view timer) {
    return static_cast<double>((ParseStamp(timer) - DeviceNow()).Ticks()) / TimeSpan::TicksPerSecond;
}

int32_t TimerInterface::GetSnapDaysFromNow(int32_t timer) {
    const DateTime then = QVTimerMgr::Ins()->GetDateTimeByTimeStamp(timer).Date();
    // Both sides are cut to midnight first, so 23:59 yesterday seen at 00:01 today counts as 1
    // day, not 0.
    return (DeviceNow().Date() - then).Days();
}

std::string TimerInterface::GetChatTimeShow(int32_t time) {
    const Ref<QVTimerMgr> timer = QVTimerMgr::Ins();
    const int32_t nowSeconds = timer->ServerTimeInSecond();
    const DateTime now = timer->GetDateTimeInServerTime(nowSeconds);
    const DateTime sent = timer->GetDateTimeInServerTime(time);
    if (now.Date() != sent.Date()) return Written(GetLocalDateWithServerZone(sent), TableString::Get(kChatOtherDay));
    // Compares the hour on the clock, not sixty minutes elapsed: a message of 10:58 read at 11:01
    // shows its time, not "3 minutes".
    if (now.Hour() != sent.Hour()) return Written(GetLocalDateWithServerZone(sent), TableString::Get(kChatOtherHour));
    const auto minutes = static_cast<int32_t>(std::ceil((static_cast<double>(nowSeconds) - time) / 60.0));
    try {
        // Minutes were rounded up, so 61 seconds show as 2; a message from this very second would
        // show 0 and is raised to 1.
        return Format(TableString::Get(kChatMinutesAgo), minutes == 0 ? 1 : minutes);
    } catch (const std::exception& error) {
        QVLog::Error("The minutes text of a chat message cannot be filled: {0}", error.what());
        return "";
    }
}

}  // namespace QVClient::LuaInterface

/*
 * Does the calendar arithmetic on a single count of ticks since the first day of year 1. Whole
 * days go to std::chrono to find year, month, day and weekday, and the remainder of the division
 * becomes a `TimeSpan` that yields the time of day. Parts are checked by `Exists` before they are
 * turned into ticks. Shifts by a span pass through the two operators, which limit the span first
 * and let the constructor from ticks clamp the result. The current time is taken in UTC and moved
 * by the offset that `TimeZone` reports.
 */
#include "engine/time/date_time.h"

#include <algorithm>
#include <chrono>

#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int32_t LastYear = 9999;
constexpr int32_t MonthsPerYear = 12;
constexpr chrono::sys_days FirstDay = chrono::year(1) / 1 / 1;

chrono::sys_days DayOf(int64_t ticks) {
    // The division rounds down only because the ticks of a `DateTime` are never negative.
    return FirstDay + chrono::days(ticks / TimeSpan::TicksPerDay);
}

/// No date is further from another than this, and a sum with it cannot overflow.
int64_t Bounded(TimeSpan span) {
    return std::clamp(span.Ticks(), -DateTime::MaxTicks, DateTime::MaxTicks);
}

}  // namespace

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    // This must precede the conversion, since chrono does not reject a day that its month lacks:
    // April 31 would quietly become May 1.
    if (!Exists(year, month, day, hour, minute, second)) {
        throw Error(
            Format("There is no {0}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}", year, month, day, hour, minute, second));
    }
    chrono::days days = chrono::sys_days(chrono::year(year) / month / day) - FirstDay;
    ticks = days.count() * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The detour through double loses nothing within the calendar, whose seconds stay far below
    // 2^53. Larger counts end at `Min` or `Max`.
    return UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::Now() {
    return UtcNow().ToLocal();
}

DateTime DateTime::UtcNow() {
    return DateTime(Clock::UtcTicks());
}

bool DateTime::IsLeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    constexpr int32_t Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 makes `Exists` refuse every day of such a month, and the check keeps the index below
    // inside the table.
    if (year < 1 || year > LastYear || month < 1 || month > MonthsPerYear) return 0;
    return Lengths[month - 1] + (month == 2 && IsLeapYear(year));
}

bool DateTime::Exists(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    return day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Both terms are at most about 3.2e18 in size, so the sum fits in 64 bits before the
    // constructor clamps it.
    return DateTime(ticks + Bounded(span));
}

DateTime DateTime::operator-(TimeSpan span) const {
    return DateTime(ticks - Bounded(span));
}

int64_t DateTime::UnixSeconds() const {
    return (ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

int64_t DateTime::UnixMilliseconds() const {
    return (ticks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}

int32_t DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(DayOf(ticks)).year());
}

int32_t DateTime::Month() const {
    return static_cast<unsigned>(chrono::year_month_day(DayOf(ticks)).month());
}

int32_t DateTime::Day() const {
    return static_cast<unsigned>(chrono::year_month_day(DayOf(ticks)).day());
}

Weekday DateTime::DayOfWeek() const {
    // Chrono counts from Sunday as 0, so the order of `Weekday` must stay as it is.
    return static_cast<Weekday>(chrono::weekday(DayOf(ticks)).c_encoding());
}

int32_t DateTime::Hour() const {
    return TimeOfDay().Hours();
}

int32_t DateTime::Minute() const {
    return TimeOfDay().Minutes();
}

int32_t DateTime::Second() const {
    return TimeOfDay().Seconds();
}

int32_t DateTime::Millisecond() const {
    return TimeOfDay().Milliseconds();
}

DateTime DateTime::Date() const {
    return *this - TimeOfDay();
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddMonths(int32_t months) const {
    // Counted in 64 bits so that no `months` can overflow. January 2024 plus 1 is 24,289, which
    // splits into year 2024 and month 2, and day 31 becomes 29.
    int64_t sinceYearZero = int64_t{Year()} * MonthsPerYear + Month() - 1 + months;
    auto year = static_cast<int32_t>(sinceYearZero / MonthsPerYear);
    auto month = static_cast<int32_t>(sinceYearZero % MonthsPerYear) + 1;
    // Both limits are tested before the constructor, which would throw for such a year.
    if (year < 1) return Min();
    if (year > LastYear) return Max();
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::AddDays(double days) const {
    return *this + TimeSpan::FromDays(days);
}

DateTime DateTime::AddHours(double hours) const {
    return *this + TimeSpan::FromHours(hours);
}

DateTime DateTime::AddMinutes(double minutes) const {
    return *this + TimeSpan::FromMinutes(minutes);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return *this + TimeSpan::FromSeconds(seconds);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return *this + TimeSpan::FromMilliseconds(milliseconds);
}

DateTime DateTime::ToLocal() const {
    // Nothing records which clock a reading belongs to, so a second call would add the offset
    // again.
    return *this + TimeZone::OffsetAt(*this);
}

DateTime DateTime::ToUtc() const {
    return *this - TimeZone::OffsetOfLocal(*this);
}

}  // namespace engine

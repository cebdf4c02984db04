// Dates and times of the Gregorian calendar, written and read the same way in every locale.
//
//   std::string folder = DateTime::Now().ToString("yyyy-MM-dd");
//   std::optional<DateTime> end = DateTime::ParseExact(text, "yyyy-MM-dd HH:mm:ss");
//
// In a pattern, a run of one letter is a field, and the run's length is its least number of digits:
//
//   y  year (y and yy: its last two digits)    H  hour 0-23     m  minute    f  fraction of a second
//   M  month (MMM and MMMM: its name)          h  hour 1-12     s  second    F  the same without trailing zeros
//   d  day (ddd and dddd: the weekday)         t  AM or PM      HVov  hour and minute, as HHmm
//
// Everything else, and whatever is in quotes or follows a backslash, stands for itself. A pattern of a single letter is
// a standard form: d and D a short and a long date, t and T a short and a long time, g, G, f and F both, M month and
// day, Y year and month, s and o sortable. For one field alone write "%d".

#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/time_span.h"

namespace engine {

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A reading of some clock, in ticks of 100 ns since 0001-01-01 00:00. Whether that clock shows UTC, the device's zone
/// or a server's is for the caller to know. Arithmetic stops at `Min` and `Max`, so those can stand for "open".
struct DateTime {
    static constexpr int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;
    /// The end of the year 9999.
    static constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : ticks(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
    /// Throws `Error` if there is no such date or time.
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0);

    static constexpr DateTime Min() { return {}; }
    static constexpr DateTime Max() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }
    static DateTime FromUnixSeconds(int64_t seconds);

    /// The wall clock in the device's zone. Any thread.
    static DateTime Now();
    static DateTime UtcNow();

    static bool IsLeapYear(int32_t year);
    /// 0 if there is no such month.
    static int32_t DaysInMonth(int32_t year, int32_t month);
    static bool Exists(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                       int32_t second = 0);

    /// None unless the whole text fits the pattern. Without a date it means today, and without a year this year.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    /// A date, a time of today or both, as people write them: "2024-01-31 14:05:09", "1/31/2024", "2:05 PM".
    static std::optional<DateTime> Parse(std::string_view text);

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const DateTime& other) const = default;

    constexpr int64_t Ticks() const { return ticks; }
    /// Since 1970-01-01 00:00 on the same clock, toward zero.
    int64_t UnixSeconds() const;
    int64_t UnixMilliseconds() const;

    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    Weekday DayOfWeek() const;
    int32_t Hour() const;
    int32_t Minute() const;
    int32_t Second() const;
    int32_t Millisecond() const;
    /// The midnight that began its day.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int32_t months) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    /// From UTC to the device's zone, and back (see `TimeZone`).
    DateTime ToLocal() const;
    DateTime ToUtc() const;

    /// The form G by default. Throws `FormatError` for a malformed pattern.
    std::string ToString(std::string_view pattern = {}) const;

private:
    int64_t ticks = 0;
};

}  // namespace engine

#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// A length of time in ticks of 100 ns. It may be negative.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}

    // To the nearest tick. What does not fit becomes the longest span.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr auto operator<=>(const TimeSpan& other) const = default;

    constexpr int64_t Ticks() const { return ticks; }

    // Its parts, as in "1 day, 2 hours and 3 minutes". Each has the sign of the whole.
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>(ticks / TicksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks / TicksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks / TicksPerSecond % 60); }
    constexpr int32_t Milliseconds() const { return static_cast<int32_t>(ticks / TicksPerMillisecond % 1000); }

    // The whole of it in one unit.
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    /// "02:03:04", with days and a fraction where there are any: "-1.02:03:04.5000000".
    std::string ToString() const;

private:
    int64_t ticks = 0;
};

}  // namespace engine

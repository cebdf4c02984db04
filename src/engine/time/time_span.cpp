/*
 * Converts between `TimeSpan` ticks and fractional counts of a unit, and writes a span as text.
 * The public conversions only choose the unit; the two helpers do the arithmetic.
 */
#include "engine/time/time_span.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/object/format.h"

namespace engine {
namespace {

// Whole units and the rest are converted apart, because a double cannot hold centuries to the tick.

TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
    double whole = std::trunc(count);
    // For days the limit is about 10.7 million. The lower bound is -INT64_MAX, not INT64_MIN, so
    // that it can still be negated.
    if (std::abs(whole) >= static_cast<double>(INT64_MAX / ticksPerUnit))
        return TimeSpan(count < 0 ? -INT64_MAX : INT64_MAX);
    // 1.5 seconds become 10,000,000 + 5,000,000 ticks. Truncation gives both parts the same sign,
    // so -1.5 works alike.
    return TimeSpan(Math::ToInt64(whole) * ticksPerUnit + Math::ToInt64(std::round((count - whole) * ticksPerUnit)));
}

double InUnits(int64_t ticks, int64_t ticksPerUnit) {
    return static_cast<double>(ticks / ticksPerUnit) + static_cast<double>(ticks % ticksPerUnit) / ticksPerUnit;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

double TimeSpan::TotalDays() const {
    return InUnits(ticks, TicksPerDay);
}

double TimeSpan::TotalHours() const {
    return InUnits(ticks, TicksPerHour);
}

double TimeSpan::TotalMinutes() const {
    return InUnits(ticks, TicksPerMinute);
}

double TimeSpan::TotalSeconds() const {
    return InUnits(ticks, TicksPerSecond);
}

double TimeSpan::TotalMilliseconds() const {
    return InUnits(ticks, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    std::string text = ticks < 0 ? "-" : "";
    if (Days() != 0) text += Format("{0}.", std::abs(Days()));
    // The sign is already written and each part carries it too, hence the absolute values: -1.5
    // seconds give "-00:00:01.5000000".
    text += Format("{0:D2}:{1:D2}:{2:D2}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    if (int64_t fraction = ticks % TicksPerSecond) text += Format(".{0:D7}", std::abs(fraction));
    return text;
}

}  // namespace engine

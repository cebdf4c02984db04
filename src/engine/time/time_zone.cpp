#include "engine/time/time_zone.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/object/reset.h"

namespace engine {
namespace {

constexpr int64_t NotFixed = INT64_MIN;
std::atomic<int64_t> fixedTicks = NotFixed;
const ResetHook dropFixedOffset{ResetStage::Engine, [] { fixedTicks = NotFixed; }};

/// Puts the environment's zone back as it was when this is dropped.
class ZoneVariable {
public:
    ZoneVariable() {
        if (const char* name = std::getenv("TZ")) original = name;
    }
    ~ZoneVariable() { Set(original); }

    void Set(const std::optional<std::string>& name) {
        name ? setenv("TZ", name->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> original;
};

Resettable<ZoneVariable> zoneVariable{ResetStage::Devices};

}  // namespace

TimeSpan TimeZone::OffsetAt(DateTime utc) {
    if (int64_t ticks = fixedTicks; ticks != NotFixed) return TimeSpan(ticks);
    std::time_t seconds = utc.UnixSeconds();
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return TimeSpan(parts.tm_gmtoff * TimeSpan::TicksPerSecond);
}

TimeSpan TimeZone::OffsetOfLocal(DateTime local) {
    // No zone is a day away from UTC, so these are the offsets on both sides of any change near this reading.
    auto [standard, summer] = std::minmax({OffsetAt(local.AddDays(-1)), OffsetAt(local.AddDays(1))});
    auto fits = [&](TimeSpan offset) { return OffsetAt(local - offset) == offset; };
    return fits(summer) && !fits(standard) ? summer : standard;
}

TimeSpan TimeZone::BaseOffset() {
    // One of the two is winter, in either hemisphere.
    int32_t year = DateTime::UtcNow().Year();
    return std::min(OffsetAt(DateTime(year, 1, 1)), OffsetAt(DateTime(year, 7, 1)));
}

void TimeZone::SetFixed(TimeSpan offset) {
    fixedTicks = offset.Ticks();
}

void TimeZone::SetNamed(std::string_view name) {
    fixedTicks = NotFixed;
    zoneVariable->Set(std::string(name));
}

}  // namespace engine

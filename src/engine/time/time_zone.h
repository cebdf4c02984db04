#pragma once

#include <string_view>

#include "engine/object/annotations.h"
#include "engine/time/date_time.h"

namespace engine {

/// The device's time zone. An offset is how far its clocks are ahead of UTC. Any thread may read it.
class TimeZone {
public:
    TimeZone() = delete;

    static TimeSpan OffsetAt(DateTime utc);
    /// A reading that a change of the clocks skips or repeats counts as standard time.
    static TimeSpan OffsetOfLocal(DateTime local);
    /// This year's offset without summer time.
    static TimeSpan BaseOffset();

    // These put the device into another zone until the next reset.
    NO_SCRIPT static void SetFixed(TimeSpan offset);
    /// By its name in the system's database, such as "Europe/Berlin". Only while no other thread runs, because it
    /// changes the environment.
    NO_SCRIPT static void SetNamed(std::string_view name);
};

}  // namespace engine

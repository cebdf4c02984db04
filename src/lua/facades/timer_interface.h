// The game server's clock as the scripts read it: now, the ends of the day, week and month, time windows, and date
// texts. Every answer is worked out from `QVTimerMgr` at the moment of the call. Time texts from the game data have the
// twelve digits of "yyyyMMddHVov"; an empty one stands for the largest date-time, as does an unreadable one, which is
// also logged.
//
//   local Timer = QVClient.LuaInterface.TimerInterface
//   if Timer.IsInTime(row.startTime, row.endTime) then ShowBanner(Timer.GetSnap2TodayEndTime()) end

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace QVClient::LuaInterface {

class TimerInterface {
public:
    TimerInterface() = delete;

    /// In Unix seconds.
    static int32_t GetServerTime();
    /// The device's view of the server clock; the millisecond is always 0.
    static void GetServerTimeYMDHMiSMs(int32_t& y, int32_t& m, int32_t& d, int32_t& h, int32_t& mi, int32_t& s,
                                       int32_t& ms);
    /// Seconds to the next midnight.
    static int32_t GetSnap2TodayEndTime();
    /// Seconds to the next Monday 00:00; on a Monday, the one a week later.
    static int32_t GetSnap2WeekEndTime();
    /// Seconds to 23:59:59 of the month's last day.
    static int32_t GetSnap2MonthEndTime();
    /// Monday 1 to Sunday 7.
    static int32_t GetWeekDay();

    /// start <= now < end. An empty start has no lower bound, an empty end no upper one.
    static bool IsInTime(std::string_view start, std::string_view end);
    /// `CheckIsInTime` of the two texts.
    static bool IsInTimeLocal(std::string_view start, std::string_view end);
    /// Free date or time texts (a time alone is today's); false when either cannot be read.
    static bool IsInTodayTime(std::string_view start, std::string_view end);
    /// start <= the server's wall clock <= end.
    static bool CheckIsInTime(engine::DateTime start, engine::DateTime end);

    /// A server wall-clock time on the device's standard clock.
    static engine::DateTime GetLocalDateWithServerZone(engine::DateTime localTime);
    static std::string GetDateStringWithServerZone(std::string_view timeString, std::string_view format);
    static std::string GetTimeStringByStamp(int64_t timer, std::string_view format);
    static std::string GetMonthDayStringByTimeString(std::string_view timer);
    static std::string GetDayHourStringByTimeString(std::string_view timer);
    /// Positive when the time lies ahead.
    static double GetIntervalSecondsWithServer(std::string_view timer);
    /// Calendar days from that day to today: 1 for yesterday, negative for a day to come.
    static int32_t GetSnapDaysFromNow(int32_t timer);
    /// "N minutes ago" within the hour, else the time with the pattern for the same day or another day.
    static std::string GetChatTimeShow(int32_t time);
};

}  // namespace QVClient::LuaInterface

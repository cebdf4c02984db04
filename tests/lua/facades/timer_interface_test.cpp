// The server clock as the scripts read it, at chosen moments of a fixed time zone.

#include "lua/facades/timer_interface.h"

#include "core/app/qv_timer_mgr.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::LuaInterface {
namespace {

using engine::DateTime, engine::TimeSpan;
using Timer = TimerInterface;

// Zone offsets are built from ticks, so hours and minutes can be added: 2 * kHour + 30 *
// TicksPerMinute is an offset of 2:30.
constexpr int64_t kHour = TimeSpan::TicksPerHour;

// Pins the local zone to UTC so that the results do not depend on the machine. Tests that need
// another zone set it themselves, and do so before SetNow if the time they pass is meant in that
// zone.
class TimerInterfaceTest : public testing_support::GameFixture {
protected:
    TimerInterfaceTest() { engine::TimeZone::SetFixed(TimeSpan(0)); }

    /// The server's clock reads this local time, with the server `zone` hours ahead of UTC.
    static void SetNow(DateTime local, int32_t zone = 0) {
        // The conversion uses the local zone in force at this moment. With the zone at 2:30, a
        // local 10:00 is stored as 07:30 UTC, and a later zone change does not move that instant.
        QVTimerMgr::Ins()->SyncServerTimeByInt(zone, static_cast<int32_t>(local.ToUtc().UnixSeconds()));
    }
};

TEST_F(TimerInterfaceTest, EndsOfDayWeekAndMonth) {
    struct Case {
        DateTime now;
        // Week days run from Monday as 1 to Sunday as 7. The day and the week end at the coming
        // midnight, but the month ends at its last second, which is why the month values are one
        // lower: at 23:59:59 on 30 June they are 1, 1 and 0.
        int32_t weekDay, toDayEnd, toWeekEnd, toMonthEnd;
    };
    const Case cases[] = {
        {DateTime(2024, 6, 30, 23, 59, 59), 7, 1, 1, 0},              // a Sunday, the month's last second
        {DateTime(2024, 7, 1), 1, 86400, 7 * 86400, 31 * 86400 - 1},  // a Monday, the month's first
        {DateTime(2024, 9, 1), 7, 86400, 86400, 30 * 86400 - 1},      // a 30-day month
        {DateTime(2024, 2, 28, 12), 3, 12 * 3600, 4 * 86400 + 12 * 3600, 86400 + 12 * 3600 - 1},
    };
    for (const Case& each : cases) {
        // Names the moment in a failure message, since all the cases share the same four
        // expectations.
        SCOPED_TRACE(each.now.ToString("yyyy-MM-dd HH:mm:ss"));
        SetNow(each.now);
        EXPECT_EQ(Timer::GetWeekDay(), each.weekDay);
        EXPECT_EQ(Timer::GetSnap2TodayEndTime(), each.toDayEnd);
        EXPECT_EQ(Timer::GetSnap2WeekEndTime(), each.toWeekEnd);
        EXPECT_EQ(Timer::GetSnap2MonthEndTime(), each.toMonthEnd);
    }
}

TEST_F(TimerInterfaceTest, WindowsOpenAndClosedAtTheirEnds) {
    SetNow(DateTime(2024, 1, 1, 13, 30));
    EXPECT_TRUE(Timer::IsInTime("", ""));
    // The start belongs to the window: 13:30 is inside one that opens at 13:30.
    EXPECT_TRUE(Timer::IsInTime("202401011330", "202401011400"));
    // The end does not belong to it: at 13:30 a window that closes at 13:30 is already over.
    EXPECT_FALSE(Timer::IsInTime("202401011300", "202401011330"));
    // The local variant counts its end as inside, so even a window of a single minute mark holds
    // that moment.
    EXPECT_TRUE(Timer::IsInTimeLocal("202401011330", "202401011330"));
    // Here an empty start does not mean an open one, unlike the two empty texts given to IsInTime
    // above.
    EXPECT_FALSE(Timer::IsInTimeLocal("", "202401011400"));
    EXPECT_TRUE(Timer::IsInTodayTime("2024-01-01 13:00", "2024-01-01 14:00"));
    EXPECT_FALSE(Timer::IsInTodayTime("2024-01-01 13:00", "later"));
    EXPECT_FALSE(Timer::IsInTime("soon", ""));
    EXPECT_TRUE(TakeError("ParseStringTime Error!"));

    // The window meets the server's wall clock, which runs two hours ahead here.
    SetNow(DateTime(2024, 1, 1, 13, 30), 2);
    // 13:30 UTC is 15:30 on the server's clock, so this window holds it, while the next one, built
    // around 13:30, does not.
    EXPECT_TRUE(Timer::CheckIsInTime(DateTime(2024, 1, 1, 15, 30), DateTime(2024, 1, 1, 15, 31)));
    EXPECT_FALSE(Timer::CheckIsInTime(DateTime(2024, 1, 1, 13, 0), DateTime(2024, 1, 1, 14, 0)));
}

TEST_F(TimerInterfaceTest, ZoneShiftsAndTexts) {
    engine::TimeZone::SetFixed(TimeSpan(2 * kHour + 30 * TimeSpan::TicksPerMinute));
    SetNow(DateTime(2024, 3, 5, 10), 8);
    // 18:00 at eight hours ahead is 10:00 UTC, and that is 12:30 at two and a half hours ahead: a
    // shift of minus 5:30.
    EXPECT_EQ(Timer::GetLocalDateWithServerZone(DateTime(2024, 3, 5, 18)), DateTime(2024, 3, 5, 12, 30));
    EXPECT_EQ(Timer::GetDateStringWithServerZone("202403051800", "yyyy-MM-dd HH:mm"), "2024-03-05 12:30");
    // The largest date-time, which an empty text stands for, stays within the calendar.
    EXPECT_EQ(Timer::GetLocalDateWithServerZone(DateTime::Max()), DateTime::Max().AddHours(-6).AddMinutes(30));
    engine::TimeZone::SetFixed(TimeSpan(10 * kHour));
    // Going from 8 to 10 hours ahead would add two hours and pass the end of the calendar, so the
    // result stops at the largest value.
    EXPECT_EQ(Timer::GetLocalDateWithServerZone(DateTime::Max()), DateTime::Max());
    // The same two hours fit at the lower end: one hour after the smallest value becomes three.
    EXPECT_EQ(Timer::GetLocalDateWithServerZone(DateTime::Min().AddHours(1)), DateTime::Min().AddHours(3));
    EXPECT_FALSE(Timer::GetDateStringWithServerZone("", "yyyy").empty());

    engine::TimeZone::SetFixed(TimeSpan(0));
    EXPECT_EQ(Timer::GetTimeStringByStamp(DateTime(2024, 3, 5, 7, 8, 9).UnixSeconds(), "HH:mm:ss"), "07:08:09");
    // A pattern that cannot be written gives an empty text and an error that quotes it, and does
    // not throw.
    EXPECT_EQ(Timer::GetTimeStringByStamp(0, "%"), "");
    EXPECT_TRUE(TakeError("Cannot write a date with the pattern \"%\""));
    // The clock was set at 10:00 of a zone two and a half hours ahead, which is 07:30 here.
    EXPECT_DOUBLE_EQ(Timer::GetIntervalSecondsWithServer("202403051001"), 2 * 3600 + 31 * 60);
    EXPECT_EQ(Timer::GetSnapDaysFromNow(static_cast<int32_t>(DateTime(2024, 3, 5, 1).UnixSeconds()) - 86400), 1);
    // Days ahead are negative, days past positive. Midnight of 7 March lies 40.5 hours after 07:30
    // on the 5th and counts as -2, not -1.
    EXPECT_EQ(Timer::GetSnapDaysFromNow(static_cast<int32_t>(DateTime(2024, 3, 7).UnixSeconds())), -2);
}

TEST_F(TimerInterfaceTest, ChatTimesSayMinutesWithinTheHourAndElseTheTime) {
    testing_support::InstallTables(
        {{"Strings",
          R"({ID = 2540, Text = "MM-dd HH:mm"}, {ID = 2541, Text = "HH:mm"}, {ID = 2542, Text = "{0} min"})"}});
    testing_support::LoadTables();
    const DateTime now(2024, 5, 20, 10, 30, 30);
    SetNow(now);
    // Turns an age in seconds into the time stamp that the facade expects, measured from the fixed
    // moment 10:30:30.
    const auto sent = [&](int32_t secondsAgo) {
        return Timer::GetChatTimeShow(static_cast<int32_t>(now.UnixSeconds()) - secondsAgo);
    };
    // Minutes are rounded up and start at one: 0 and 10 seconds both give 1, and 61 seconds give
    // 2.
    EXPECT_EQ(sent(0), "1 min");
    EXPECT_EQ(sent(10), "1 min");
    EXPECT_EQ(sent(61), "2 min");
    // 31 minutes before 10:30:30 is 09:59:30. That lies in the previous clock hour, and the time
    // is shown although less than sixty minutes have passed.
    EXPECT_EQ(sent(31 * 60), "09:59");
    // Same day number, hour and minute but a month earlier: the month must count too, or this
    // would pass for a message of today.
    EXPECT_EQ(Timer::GetChatTimeShow(static_cast<int32_t>(DateTime(2024, 4, 20, 10, 30).UnixSeconds())), "04-20 10:30");
}

// Goes through a real script, because several results at once are something only the Lua side can
// show.
class TimerInterfaceScriptTest : public testing_support::ScriptFixture {};

TEST_F(TimerInterfaceScriptTest, TheDateComesBackAsSevenResults) {
    BootSample();
    engine::TimeZone::SetFixed(TimeSpan(0));
    QVTimerMgr::Ins()->SyncServerTimeByInt(0, static_cast<int32_t>(DateTime(2024, 12, 31, 23, 58, 7).UnixSeconds()));
    // The numbers come without leading zeros, and the milliseconds are 0 because the clock was
    // synced in whole seconds.
    EXPECT_EQ(
        Lua<std::string>("return table.concat({QVClient.LuaInterface.TimerInterface.GetServerTimeYMDHMiSMs()}, ' ')"),
        "2024 12 31 23 58 7 0");
}

}  // namespace
}  // namespace QVClient::LuaInterface

/*
 * Checks calendar arithmetic, writing and reading of dates, and the change between local time and
 * UTC. The constructor fixes the clock and the zone, which decide what Now returns and what Parse
 * fills in for a missing date or year. Arithmetic stops at the earliest and latest dates instead
 * of overflowing. Writing with a bad pattern throws, whereas reading returns an empty result for a
 * bad text or pattern.
 */
#include "engine/time/date_time.h"

#include "engine/object/error.h"
#include "engine/time/clock.h"
#include "engine/time/time_zone.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/math_checks.h"

namespace engine {
namespace {

class DateTimeTest : public testing_support::CheckedFixture {
protected:
    /// It is 04:00 on 16 June 2024 here.
    DateTimeTest() {
        Clock::SetFixedFrameTime(1);
        // The clock is set in UTC, four hours before midnight, so with the offset of eight hours
        // the local date is already a day ahead. A mix-up of the two shows in the date.
        Clock::SetUtcTicks(DateTime(2024, 6, 15, 20).Ticks());
        TimeZone::SetFixed(TimeSpan::FromHours(8));
    }
};

TEST_F(DateTimeTest, KnowsTheCalendar) {
    DateTime time = DateTime::FromUnixSeconds(1'700'000'000);
    EXPECT_EQ(time, DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(time.Ticks(), 638'355'968'000'000'000);
    EXPECT_EQ(time.DayOfWeek(), Weekday::Tuesday);
    // A day that the new month lacks becomes that month's last day, here 29 February in a leap
    // year.
    EXPECT_EQ(DateTime(2024, 1, 31, 6).AddMonths(1), DateTime(2024, 2, 29, 6));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-2), DateTime(2023, 11, 30));
    // Seconds before 1970 round down to the earlier day and not towards zero.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).Date(), DateTime(1969, 12, 31));
    // 1900 is divisible by 100 but not by 400, so it has no 29 February.
    EXPECT_THROW(DateTime(1900, 2, 29), Error);
}

TEST_F(DateTimeTest, ArithmeticIsExactAndStopsAtTheEnds) {
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(1'700'000'000'123).UnixMilliseconds(), 1'700'000'000'123);
    EXPECT_EQ(DateTime::Max().ToString("o"), "9999-12-31T23:59:59.9999999");
    // The offset of eight hours would push these two past the ends of the range, so they stay
    // where they are.
    EXPECT_EQ(DateTime::Max().ToLocal(), DateTime::Max());
    EXPECT_EQ(DateTime::Min().ToUtc(), DateTime::Min());
    // So many seconds overflow once turned into ticks, so the limit has to be applied before that.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::Max());
    EXPECT_EQ(DateTime::Now().AddMonths(INT32_MIN), DateTime::Min());

    // The span is minus one day, 2 hours, 3 minutes and 4.5 seconds: 86400 + 7200 + 180 + 4.5 =
    // 93784.5. The sign stands once, in front of the whole text.
    TimeSpan span = DateTime(2024, 1, 1) - DateTime(2024, 1, 2, 2, 3, 4).AddSeconds(0.5);
    EXPECT_EQ(span.ToString(), "-1.02:03:04.5000000");
    EXPECT_EQ(span.TotalSeconds(), -93784.5);
}

TEST_F(DateTimeTest, WritesPatterns) {
    DateTime time = DateTime(2024, 3, 5, 14, 7, 9).AddMilliseconds(120);
    // In the patterns f keeps trailing zeros and F drops them. A single letter names a ready-made
    // format, so "M" gives month and day; the percent sign makes "%d" the plain day number
    // instead.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd-HH-mm-ss", "2024-03-05-14-07-09"},
        {"[MM/dd HH:mm:ss]", "[03/05 14:07:09]"},
        {"yy年M月d日 h:m tt", "24年3月5日 2:7 PM"},
        {"ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
        {"s.fff s.FFF", "9.120 9.12"},
        {"'day' d\\h", "day 5h"},
        {"yyyyMMddHVov", "202403051407"},
        {"%d", "5"},
        {"M", "March 05"},
        {"t", "14:07"},
        {"", "03/05/2024 14:07:09"},
    };
    for (auto [pattern, text] : cases) EXPECT_EQ(time.ToString(pattern), text);
    // Midnight is 12 on the twelve-hour clock, and FFF with nothing to show takes its point away
    // too.
    EXPECT_EQ(Format("at {0:hh:mm:ss.FFF tt}", time.Date()), "at 12:00:00 AM");
    // A lone unknown letter, an open quote, a backslash with nothing after it, and eight fraction
    // digits where a tick allows seven.
    for (const char* pattern : {"x", "'open", "HH\\", "ffffffff"}) EXPECT_THROW(time.ToString(pattern), FormatError);
}

TEST_F(DateTimeTest, ReadsExactlyWhatThePatternSays) {
    EXPECT_EQ(DateTime::ParseExact("202401011530", "yyyyMMddHVov"), DateTime(2024, 1, 1, 15, 30));
    // Names are matched without regard to case, 97 is read as 1997, and 12 AM becomes hour 0.
    EXPECT_EQ(DateTime::ParseExact("fri 3 JAN 97 12 AM", "ddd d MMM yy h tt"), DateTime(1997, 1, 3));
    EXPECT_EQ(DateTime::ParseExact(DateTime::Max().ToString("o"), "o"), DateTime::Max());
    // The length has to match exactly, and numbers that fit the pattern but name no real date or
    // time are refused: 30 February, hour 24, month 13, year 0.
    for (const char* text : {"", "20240101153", "2024010115300", " 202401011530", "202402301530", "202401012400",
                             "202413011530", "000001011530", "2024010115-1"}) {
        EXPECT_FALSE(DateTime::ParseExact(text, "yyyyMMddHHmm")) << text;
    }
    // That day was a Friday. A weekday in the text is checked against the date and not skipped.
    EXPECT_FALSE(DateTime::ParseExact("Mon 1997-01-03", "ddd yyyy-MM-dd"));
    EXPECT_FALSE(DateTime::ParseExact("1", "'open"));
}

TEST_F(DateTimeTest, ReadsWhatPeopleWrite) {
    // A time alone takes the local date, 16 June, and not the UTC one, the 15th. A date without a
    // year takes the current year, and with slashes the month comes before the day.
    const std::pair<const char*, DateTime> cases[] = {
        {"20:30", {2024, 6, 16, 20, 30}},
        {" 8:05:09  pm ", {2024, 6, 16, 20, 5, 9}},
        {"2023-1-31", {2023, 1, 31}},
        {"2023/01/31 14:05", {2023, 1, 31, 14, 5}},
        {"2023-01-31T14:05:09.5", DateTime(2023, 1, 31, 14, 5, 9).AddSeconds(0.5)},
        {"01/31/2023 14:05:09", {2023, 1, 31, 14, 5, 9}},
        {"2023年1月31日", {2023, 1, 31}},
        {"January 31, 2023 2 PM", {2023, 1, 31, 14}},
        {"1/31", {2024, 1, 31}},
    };
    for (auto [text, time] : cases) EXPECT_EQ(DateTime::Parse(text), time) << text;
    // A bare number could be an hour or a day, and 14:00 AM contradicts itself, so both are
    // refused.
    for (const char* text : {"", "soon", "12", "24:00", "12:30:155", "2023-02-29", "14:00 AM"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST_F(DateTimeTest, ZonesFollowSummerTime) {
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 16, 4));
    TimeZone::SetNamed("Europe/Berlin");
    // In June the zone is two hours ahead of UTC. BaseOffset leaves summer time out and stays at
    // one hour.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 6, 15, 22));
    EXPECT_EQ(TimeZone::BaseOffset(), TimeSpan::FromHours(1));

    // The clocks skipped 02:00 to 03:00 on the first of these days, and repeated that hour on the second.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30).ToUtc(), DateTime(2024, 3, 31, 0, 30));
    // A time that never showed on the clocks is read with the winter offset: 2:30 less one hour is
    // 1:30, the same moment as 3:30 in summer time.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30).ToUtc(), DateTime(2024, 3, 31, 1, 30));
    EXPECT_EQ(DateTime(2024, 3, 31, 3, 30).ToUtc(), DateTime(2024, 3, 31, 1, 30));
    // This time came twice. The second, in winter time, is taken; the first would be 0:30 in UTC.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30).ToUtc(), DateTime(2024, 10, 27, 1, 30));

    TimeZone::SetNamed("Australia/Adelaide");
    EXPECT_EQ(TimeZone::BaseOffset(), TimeSpan::FromHours(9.5));
}

}  // namespace
}  // namespace engine

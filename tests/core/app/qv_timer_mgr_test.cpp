/*
 * Checks how the server clock runs on between synchronisations and how it judges time windows
 * given as text, with time moved by hand.
 */
#include "core/app/qv_timer_mgr.h"

#include "engine/object/error.h"
#include "engine/time/time_zone.h"
#include "support/game/game_fixture.h"

namespace QVClient {
namespace {

using engine::DateTime;
using QVTimerMgrTest = testing_support::GameFixture;

TEST_F(QVTimerMgrTest, ServerTimeRunsOnInRealTime) {
    Ref<QVTimerMgr> clock = QVTimerMgr::Ins();
    engine::Clock::Advance(10);
    EXPECT_EQ(clock->ServerTimeInSecond(), 10);
    clock->SyncServerTimeByInt(8, 1'700'000'000);
    // The fraction is cut off: 5.9 seconds after the sync count as 5.
    engine::Clock::Advance(5.9);
    EXPECT_EQ(clock->ServerTimeInSecond(), 1'700'000'005);
    EXPECT_EQ(clock->GetDateTimeInServerTime(0), DateTime(1970, 1, 1, 8));
    // Ten million ticks make a second, so this is -1.5 seconds, cut towards zero.
    EXPECT_EQ(QVTimerMgr::TickToSecFloat(-15'000'000), -1);
}

TEST_F(QVTimerMgrTest, WindowsAreJudgedInTheDevicesZone) {
    Ref<QVTimerMgr> clock = QVTimerMgr::Ins();
    engine::TimeZone::SetFixed(engine::TimeSpan(2 * engine::TimeSpan::TicksPerHour));
    // 13:30 UTC is 15:30 in the device's zone of two hours; the server's zone of 8 plays no part.
    clock->SyncServerTimeByInt(8, static_cast<int32_t>(DateTime(2024, 1, 1, 13, 30).UnixSeconds()));
    // The start is inclusive and the end exclusive, as the cases at 15:30 show. An unreadable
    // start closes the window, an unreadable end leaves it open, and either logs one error.
    const struct {
        const char *start, *end;
        bool inside;
    } cases[] = {
        {"202401011530", "202401011531", true},
        {"202401011531", "", false},
        {"", "202401011530", false},
        {"", "", true},
        {"", "soon", true},
        {"soon", "", false},
    };
    for (auto [start, end, inside] : cases) EXPECT_EQ(clock->IfIsTime(start, end), inside) << start << '-' << end;
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "ParseStringTime Error!"));
    EXPECT_THROW(clock->GetDateTimeByTimeStamp("soon"), engine::FormatError);
}

}  // namespace
}  // namespace QVClient

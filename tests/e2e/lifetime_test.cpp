// What a session leaves behind: logging in and out again and again keeps no more objects alive, and no more of the
// scripts' memory, than the first few times did. Free objects in the pools are counted apart, since a pool keeps what
// it was given back.

#include <map>
#include <string>

#include "support/game/census.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

class LifetimeTest : public PlayerFixture {
protected:
    /// Logs the stored account in and out again, from the login window back to it.
    void LogInAndOut(int times) {
        for (int i = 0; i < times; ++i) {
            Click(Window()->sdkEnterBtn);
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
            ASSERT_NO_FATAL_FAILURE(LogOut());
        }
    }

    /// Counts after a full collection of the scripts' garbage, once the objects that Lua held have been let go.
    Census Count() {
        Step(5);
        return TakeCensus();
    }

    /// Logs in and out so many times, counting after each, and keeps the count with the most Lua memory. One reading
    /// can fall a table's growth (1,792 bytes) low when the servers' answers and the socket's close come in another
    /// order against the frames; the next cycle reads as before. Memory that a session leaves behind raises the peak.
    Census PeakOf(int times) {
        Census peak;
        for (int i = 0; i < times && !HasFatalFailure(); ++i) {
            LogInAndOut(1);
            const Census census = Count();
            if (census.luaBytes >= peak.luaBytes) peak = census;
        }
        return peak;
    }
};

TEST_F(LifetimeTest, TwentyLoginsAndLogoutsLeaveNoMoreAliveThanFive) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_NO_FATAL_FAILURE(LogOut());
    ASSERT_NO_FATAL_FAILURE(LogInAndOut(1));
    const Census afterFive = PeakOf(3);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_NO_FATAL_FAILURE(LogInAndOut(12));
    const Census afterTwenty = PeakOf(3);
    ASSERT_FALSE(HasFatalFailure());
    std::cout << "After five: " << afterFive << "\nAfter twenty: " << afterTwenty << '\n';

    for (const auto& [name, count] : afterTwenty.alive) {
        const auto before = afterFive.alive.find(name);
        const int grown = count - (before == afterFive.alive.end() ? 0 : before->second);
        EXPECT_LE(grown, 0) << name << ": " << count << " alive";
    }
    EXPECT_LE(afterTwenty.sceneObjects, afterFive.sceneObjects);
    EXPECT_LE(afterTwenty.components, afterFive.components);
    EXPECT_LE(afterTwenty.objects, afterFive.objects);
    EXPECT_LE(afterTwenty.luaBytes, afterFive.luaBytes);
}

}  // namespace
}  // namespace testing_support

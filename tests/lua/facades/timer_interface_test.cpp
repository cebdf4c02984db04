#include "lua/facades/timer_interface.h"

#include "support/game/script_fixture.h"

namespace QVClient::LuaInterface {
namespace {

class TimerInterfaceTest : public testing_support::ScriptFixture {};

TEST_F(TimerInterfaceTest, Placeholder) {
    EXPECT_GE(TimerInterface::GetWeekDay(), 1);
}

}  // namespace
}  // namespace QVClient::LuaInterface

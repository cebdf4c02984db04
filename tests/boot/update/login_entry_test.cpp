#include "boot/update/updater/login_entry.h"

#include "support/game/script_fixture.h"

namespace ZR::Framework {
namespace {

using LoginEntryTest = testing_support::ScriptFixture;

TEST_F(LoginEntryTest, ALoginSceneHandsOverToTheScriptsLoginProcedureOnceItStarts) {
    BootScript({}, kHearingEventer);
    const Ref<LoginEntry> entry = Spawn<LoginEntry>();
    EXPECT_EQ(Heard(), "");
    Step();
    EXPECT_EQ(Heard(), "ChangeProcedure{Login,0}");
    Step(3);
    EXPECT_EQ(Heard(), "");
}

}  // namespace
}  // namespace ZR::Framework
